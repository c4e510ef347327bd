// layoutc: turns a window's text layout into its stored layout, embedded in the program as a byte array.
//
//   layoutc <input.layout> <picture-dir> <output.cpp> <function-name>
//
// Pictures named as {TBitmap 'cards.bmp'} are read from <picture-dir>. Any fault is reported on stderr
// as "file:line:column: message" with exit code 1, so that the build stops there.

#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "toolkit/core/application/TApplication.h"
#include "toolkit/core/binding/LayoutBinder.h"
#include "toolkit/core/layout/LayoutBinary.h"
#include "toolkit/core/layout/LayoutError.h"
#include "toolkit/core/layout/LayoutText.h"
#include "toolkit/platform/headless/HeadlessPlatform.h"
#include "tools/layoutc/EmbeddedSource.h"
#include "tools/layoutc/FormClasses.h"
#include "tools/layoutc/NoFonts.h"

namespace {

struct Arguments {
    std::filesystem::path input;
    std::filesystem::path pictureDir;
    std::filesystem::path output;
    std::string functionName;
};

std::vector<std::uint8_t> readBinaryFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot open " + path.string());
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) throw std::runtime_error("cannot read " + path.string());
    return bytes;
}

std::string readTextFile(const std::filesystem::path& path) {
    const std::vector<std::uint8_t> bytes = readBinaryFile(path);
    return std::string(bytes.begin(), bytes.end());
}

void writeTextFile(const std::filesystem::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    out.close();
    if (!out) throw std::runtime_error("cannot write " + path.string());
}

tk::layout::ObjectNode parseLayoutFile(const Arguments& args) {
    const tk::layout::PictureLoader loadPicture = [&args](std::string_view fileName) {
        return readBinaryFile(args.pictureDir / std::filesystem::path(fileName));
    };
    return tk::layout::parseLayoutText(readTextFile(args.input), args.input.string(), loadPicture);
}

void writeEmbeddedLayout(const Arguments& args, const tk::layout::ObjectNode& root) {
    const std::vector<std::uint8_t> stored = tk::layout::writeLayoutBinary(root);
    writeTextFile(args.output,
                  layoutc::embeddedSource(stored, args.functionName, args.input.filename().string()));
}

int run(const Arguments& args) {
    const tk::layout::ObjectNode root = parseLayoutFile(args);
    // A misspelt class, property, field or handler name, or a value a property cannot take, stops the
    // build before any output exists.
    const tk::FormBindings* form = layoutc::findFormClass(root.className);
    if (!form) throw tk::layout::LayoutError("unknown form class " + root.className);
    // The values are tried on a throwaway form, which needs an application; it never opens a window.
    tk::platform::headless::HeadlessPlatform noScreen;
    tk::TApplication application(noScreen, std::make_shared<layoutc::NoFonts>(), tk::ResourceTable());
    try {
        tk::checkLayout(root, *form, application);
    } catch (const tk::layout::LayoutError& error) {
        throw tk::layout::LayoutError(args.input.string() + ": " + error.what());
    }
    writeEmbeddedLayout(args, root);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 5) {
        std::cerr << "usage: layoutc <input.layout> <picture-dir> <output.cpp> <function-name>\n";
        return 1;
    }
    const Arguments args{argv[1], argv[2], argv[3], argv[4]};
    if (!layoutc::isQualifiedFunctionName(args.functionName)) {
        std::cerr << "layoutc: '" << args.functionName << "' is not a C++ function name\n";
        return 1;
    }
    try {
        return run(args);
    } catch (const tk::layout::LayoutError& error) {
        // Parse errors already start with "file:line:column:".
        std::cerr << error.what() << '\n';
    } catch (const std::exception& error) {
        std::cerr << "layoutc: " << error.what() << '\n';
    }
    return 1;
}
