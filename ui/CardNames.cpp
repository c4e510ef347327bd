#include "ui/CardNames.h"

#include <string>

#include "toolkit/core/application/TApplication.h"
#include "ui/Unit1.h"

namespace Unit1 {

namespace {

// "Re di cuori\nFante di fiori\n" → "Re di cuori, Fante di fiori": one name that reads the
// row aloud, left to right.
std::string rowName(std::span<const std::uint8_t> lines) {
    std::string name;
    std::string line;
    for (const std::uint8_t byte : lines) {
        if (byte != '\n') {
            line += static_cast<char>(byte);
            continue;
        }
        if (!line.empty()) name += (name.empty() ? "" : ", ") + line;
        line.clear();
    }
    return name;
}

void nameFrom(const tk::ResourceTable& resources, const char* resource, tk::TImage& image) {
    if (const auto lines = resources.find(resource)) image.setAccessibleName(rowName(*lines));
}

}  // namespace

void nameCardPictures(TForm1& form) {
    const tk::ResourceTable& resources = form.Application().resources();
    nameFrom(resources, "CARDSSIX", *form.Image1);
    nameFrom(resources, "CARDSFIVE", *form.Image2);
}

}  // namespace Unit1
