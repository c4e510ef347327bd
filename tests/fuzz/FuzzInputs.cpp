/*
 * Feeds one fuzz input to the layout reader, the form builder or a picture decoder, and sorts what
 * comes back. A LayoutError or DecodeError that a function expects is swallowed once expectMessage
 * has approved its text, and a decoded picture has to pass expectWholeImage. A result that breaks
 * a rule is thrown as FuzzFinding, which none of the handlers here catch, so it reaches the
 * caller.
 */
#include "tests/fuzz/FuzzInputs.h"

#include <array>
#include <string>
#include <string_view>

#include "toolkit/core/application/TApplication.h"
#include "toolkit/core/binding/LayoutBinder.h"
#include "toolkit/core/layout/LayoutBinary.h"
#include "toolkit/core/layout/LayoutError.h"
#include "toolkit/core/layout/PictureValue.h"
#include "toolkit/graphics/codecs/BmpDecoder.h"
#include "toolkit/graphics/codecs/DecodeError.h"
#include "toolkit/graphics/codecs/IcoDecoder.h"
#include "toolkit/graphics/freetype/FreeTypeEngine.h"
#include "toolkit/platform/headless/HeadlessPlatform.h"
#include "ui/Unit1.h"

namespace corvalina::fuzz {

namespace {

void expectMessage(const std::exception& error, std::string_view prefix) {
    const std::string_view message = error.what();
    // The message must go on after the prefix: "stored layout: " with nothing behind it is a
    // finding too.
    if (message.size() <= prefix.size() || !message.starts_with(prefix))
        throw FuzzFinding("an error without a clear message: \"" + std::string(message) + "\"");
}

void expectWholeImage(const tk::gfx::Image& image, std::string_view format) {
    // The signs are checked first, so the casts see only positive numbers, and the product is
    // taken in size_t because it could overflow an int. A 3x2 image must hold exactly 6 pixels.
    if (image.width <= 0 || image.height <= 0 ||
        image.pixels.size() != static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height))
        throw FuzzFinding(std::string(format) + " decoder returned " + std::to_string(image.width) + "x" +
                          std::to_string(image.height) + " with " + std::to_string(image.pixels.size()) +
                          " pixels");
}

// Every Picture.Data value of the layout, decoded as the window does when it first shows.
void decodePictures(const tk::layout::ObjectNode& node) {
    for (const tk::layout::Property& property : node.properties)
        if (property.name == "Picture.Data")
            expectWholeImage(
                tk::gfx::decodeBmp(tk::layout::bmpFileOfPictureValue(property.value.asBinary(), node.name)),
                "BMP");
    // Children are visited after the node's own pictures, and the first error ends the walk.
    for (const tk::layout::ObjectNode& child : node.children) decodePictures(child);
}

}  // namespace

void readStoredLayout(std::span<const std::uint8_t> input) {
    tk::layout::ObjectNode root;
    try {
        root = tk::layout::readLayoutBinary(input);
    } catch (const tk::layout::LayoutError& error) {
        expectMessage(error, "stored layout: ");
        // A clear refusal ends the run here, as there is no layout to write back or check.
        return;
    }
    // What the reader accepts, the writer stores again and the reader reads back the same.
    std::vector<std::uint8_t> written;
    try {
        written = tk::layout::writeLayoutBinary(root);
    } catch (const tk::layout::LayoutError& error) {
        throw FuzzFinding(std::string("the writer refuses a layout the reader accepted: ") + error.what());
    }
    // This second read stands outside any try block, so a LayoutError about the writer's own bytes
    // leaves the function instead of passing as a clear error.
    if (!(tk::layout::readLayoutBinary(written) == root))
        throw FuzzFinding("a layout written again reads back different");
    tk::platform::headless::HeadlessPlatform platform;
    tk::TApplication app(platform, std::make_shared<tk::gfx::FreeTypeEngine>(), tk::ResourceTable());
    try {
        tk::checkLayout(root, Unit1::TForm1::bindings(), app);
        // Pictures are decoded only once checkLayout has let the layout through; an error from
        // either step is held to the prefix of its own type.
        decodePictures(root);
    } catch (const tk::layout::LayoutError& error) {
        expectMessage(error, "stored layout: ");
    } catch (const tk::gfx::DecodeError& error) {
        expectMessage(error, "BMP: ");
    }
}

void buildWindowFromLayout(std::span<const std::uint8_t> input,
                           std::shared_ptr<tk::gfx::FontEngine> fontEngine) {
    // The platform and the resource array are declared before the application that is given them,
    // so they are destroyed after it.
    tk::platform::headless::HeadlessPlatform platform;
    const std::array resources{tk::Resource{"TFORM1", input}};
    tk::TApplication app(platform, std::move(fontEngine), tk::ResourceTable(resources));
    try {
        app.CreateForm(Unit1::Form1);
        tk::TForm& form = *app.MainForm();
        form.Show();
        app.processMessages();
        // Controls the layout hides are shown as well, and the messages are processed a second
        // time so that what this sets off runs too.
        for (tk::TControl* control : form.Controls()) control->Show();
        app.processMessages();
    } catch (const tk::layout::LayoutError& error) {
        expectMessage(error, "stored layout: ");
    } catch (const tk::gfx::DecodeError& error) {
        expectMessage(error, "BMP: ");
    }
    // Form1 is a global that would outlive this input's application. Both handlers fall through to
    // here, so it is cleared after a clear error as well.
    Unit1::Form1 = nullptr;
}

namespace {

// A picture file read as the program reads its own: a whole image, or a clear error that names
// the format.
template <tk::gfx::Image (*decode)(std::span<const std::uint8_t>)>
void readPicture(std::span<const std::uint8_t> input, std::string_view format) {
    try {
        // The image check sits inside the try block, yet its FuzzFinding is no DecodeError and so
        // passes the handler.
        expectWholeImage(decode(input), format);
    } catch (const tk::gfx::DecodeError& error) {
        expectMessage(error, std::string(format) + ": ");
    }
}

}  // namespace

void readBmp(std::span<const std::uint8_t> input) {
    readPicture<tk::gfx::decodeBmp>(input, "BMP");
}

void readIco(std::span<const std::uint8_t> input) {
    // The name also sets the prefix: an error from this decoder has to begin with "ICO: ".
    readPicture<tk::gfx::decodeIco>(input, "ICO");
}

}  // namespace corvalina::fuzz
