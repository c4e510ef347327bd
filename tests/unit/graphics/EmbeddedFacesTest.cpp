// The FreeType engine drawing faces it is handed as bytes, with no fontconfig and no file
// to open: what an engine does where the faces travel inside the program.

#include <gtest/gtest.h>

#include <array>
#include <fstream>
#include <iterator>
#include <map>
#include <stdexcept>

#include "toolkit/graphics/Canvas.h"
#include "toolkit/graphics/freetype/FaceSource.h"
#include "toolkit/graphics/freetype/FreeTypeEngine.h"

namespace tk::gfx {
namespace {

constexpr const char* kMsSansSerif = "/usr/share/wine/fonts/ms_sans_serif.ttf";
constexpr const char* kDejaVuSans = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

std::shared_ptr<const std::vector<unsigned char>> readBytes(const char* path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) throw std::runtime_error(std::string("cannot read ") + path);
    return std::make_shared<const std::vector<unsigned char>>(std::istreambuf_iterator<char>(file),
                                                              std::istreambuf_iterator<char>());
}

// Faces by family, in memory; DejaVu Sans for any other family. Their names are no files, so
// only the bytes can draw.
class InMemoryFaces final : public FaceSource {
public:
    explicit InMemoryFaces(std::map<std::string, std::shared_ptr<const std::vector<unsigned char>>> faces)
        : faces_(std::move(faces)) {}
    FaceFile find(const FontSpec& fontSpec) override {
        auto face = faces_.find(fontSpec.name);
        if (face == faces_.end()) face = faces_.find("DejaVu Sans");
        if (face == faces_.end()) throw std::runtime_error("no face in memory for " + fontSpec.name);
        return {"in memory: " + face->first, 0, face->second};
    }

private:
    std::map<std::string, std::shared_ptr<const std::vector<unsigned char>>> faces_;
};

std::unique_ptr<FreeTypeEngine> engineInMemory() {
    return std::make_unique<FreeTypeEngine>(std::make_unique<InMemoryFaces>(
        std::map<std::string, std::shared_ptr<const std::vector<unsigned char>>>{
            {"MS Sans Serif", readBytes(kMsSansSerif)}, {"DejaVu Sans", readBytes(kDejaVuSans)}}));
}

Canvas white(Size size) {
    Canvas canvas(size);
    canvas.fillRect({0, 0, size.width, size.height}, 0xFFFFFF);
    return canvas;
}

Canvas drawn(FontEngine& engine, const FontSpec& fontSpec) {
    Canvas canvas = white({120, 30});
    canvas.drawText({2, 2}, "Avanza ---> \xE8", *engine.open(fontSpec), 0x000000);
    return canvas;
}

int differingPixels(const Canvas& a, const Canvas& b) {
    int differing = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) differing += a.pixel(x, y) != b.pixel(x, y);
    return differing;
}

// The same face from memory and from its file, through fontconfig: the same pixels, the
// raster strikes of the classic face included.
TEST(EmbeddedFaces, DrawAsTheSameFacesFoundOnTheSystem) {
    const std::unique_ptr<FreeTypeEngine> inMemory = engineInMemory();
    FreeTypeEngine onSystem;
    const std::array fontSpecs{
        FontSpec{"MS Sans Serif", -11}, FontSpec{"MS Sans Serif", -14}, FontSpec{"DejaVu Sans", -13},
        FontSpec{"No Such Family", -11},  // the stand-in
    };
    for (const FontSpec& fontSpec : fontSpecs) {
        SCOPED_TRACE(fontSpec.name + " " + std::to_string(fontSpec.height));
        const auto font = inMemory->open(fontSpec);
        EXPECT_EQ(font->family(), onSystem.open(fontSpec)->family());
        const Canvas memory = drawn(*inMemory, fontSpec);
        EXPECT_GT(differingPixels(memory, white(memory.size())), 0) << "nothing drawn";
        EXPECT_EQ(differingPixels(memory, drawn(onSystem, fontSpec)), 0);
    }
}

// The bytes live as long as a font drawn from them, not a moment less or longer.
TEST(EmbeddedFaces, AFontKeepsItsBytesAfterTheEngineHasGone) {
    auto bytes = readBytes(kDejaVuSans);
    const std::weak_ptr<const std::vector<unsigned char>> watch = bytes;
    auto engine = std::make_unique<FreeTypeEngine>(std::make_unique<InMemoryFaces>(
        std::map<std::string, std::shared_ptr<const std::vector<unsigned char>>>{
            {"DejaVu Sans", std::move(bytes)}}));
    auto font = engine->open({"DejaVu Sans", -13});
    engine.reset();
    ASSERT_FALSE(watch.expired());
    Canvas canvas = white({60, 20});
    canvas.drawText({1, 1}, "Carta", *font, 0x000000);
    EXPECT_GT(differingPixels(canvas, white(canvas.size())), 0);
    font.reset();
    EXPECT_TRUE(watch.expired());
}

TEST(EmbeddedFaces, BytesThatAreNoFontGiveAnErrorNamingTheFace) {
    auto notAFont =
        std::make_shared<const std::vector<unsigned char>>(std::vector<unsigned char>{'B', 'M', 0, 1});
    FreeTypeEngine engine(std::make_unique<InMemoryFaces>(
        std::map<std::string, std::shared_ptr<const std::vector<unsigned char>>>{{"DejaVu Sans", notAFont}}));
    try {
        engine.open({"DejaVu Sans", -13});
        FAIL() << "no error";
    } catch (const std::runtime_error& error) {
        EXPECT_NE(std::string(error.what()).find("in memory: DejaVu Sans"), std::string::npos)
            << error.what();
    }
}

}  // namespace
}  // namespace tk::gfx
