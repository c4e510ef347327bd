// cardart: writes the card pictures and the program icon.
//
//   cardart OUTPUT_DIR [--preview SCALE]
//
// writes cards-six.bmp, cards-five.bmp, the cards each shows as a screen reader names them
// (cards-six.names, cards-five.names: UTF-8, one a line, left to right), corvalina.ico, corvalina.png and the icon twice and four
// times as large (corvalina-64.png, corvalina-128.png, for software centres) into OUTPUT_DIR; the
// files in assets/ are its output. --preview also writes the two pictures enlarged as PNG files for
// looking at the artwork.
#include <cstdint>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "tools/cardart/BmpWriter.h"
#include "tools/cardart/CardNames.h"
#include "tools/cardart/CardPainter.h"
#include "tools/cardart/IcoWriter.h"
#include "tools/cardart/IconArt.h"
#include "tools/cardart/PngWriter.h"

namespace {

void writeFile(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out) throw std::runtime_error("cannot write " + path.string());
}

int run(const std::vector<std::string>& args) {
    if (args.size() != 1 && !(args.size() == 3 && args[1] == "--preview")) {
        std::cerr << "usage: cardart OUTPUT_DIR [--preview SCALE]\n";
        return 2;
    }
    const std::filesystem::path dir = args[0];
    std::filesystem::create_directories(dir);
    const int previewScale = args.size() == 3 ? std::stoi(args[2]) : 0;

    for (const cardart::PictureLayout& layout : {cardart::sixCardLayout(), cardart::fiveCardLayout()}) {
        const cardart::Image picture = cardart::paintPicture(layout);
        writeFile(dir / layout.fileName, cardart::encodeBmp(picture));
        const std::string names = cardart::spokenNames(layout);
        writeFile(dir / std::filesystem::path(layout.fileName).replace_extension(".names"),
                  std::vector<std::uint8_t>(names.begin(), names.end()));
        if (previewScale > 0) {
            writeFile(dir / std::filesystem::path(layout.fileName).replace_extension(".preview.png"),
                      cardart::encodeEnlargedPng(picture, previewScale));
        }
    }
    const cardart::IndexedIcon icon = cardart::drawIcon();
    writeFile(dir / "corvalina.ico", cardart::encodeIco(icon));
    writeFile(dir / "corvalina.png", cardart::encodePng(cardart::iconToArgb(icon)));
    for (const int scale : {2, 4}) {
        const std::string name = "corvalina-" + std::to_string(scale * cardart::IndexedIcon::kSize) + ".png";
        writeFile(dir / name, cardart::encodePng(cardart::iconToArgb(icon, scale)));
    }
    if (previewScale > 0) {
        cardart::Image opaque = cardart::iconToArgb(icon);
        for (cardart::Pixel& p : opaque.pixels) p = (p >> 24) != 0 ? p & 0xFFFFFF : 0xFF00FF;
        writeFile(dir / "corvalina.preview.png", cardart::encodeEnlargedPng(opaque, previewScale * 2));
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    try {
        return run(std::vector<std::string>(argv + 1, argv + argc));
    } catch (const std::exception& e) {
        std::cerr << "cardart: " << e.what() << '\n';
        return 1;
    }
}
