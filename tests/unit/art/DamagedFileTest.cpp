// Each decoder fed damaged copies of a small good file of its own format: every damage ends in
// a DecodeError that names the format and the field at fault, never in a half-read picture.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <span>
#include <string>
#include <vector>

#include "DecodeErrorText.h"
#include "HandMadeFiles.h"
#include "toolkit/graphics/codecs/BmpDecoder.h"
#include "toolkit/graphics/codecs/IcoDecoder.h"

namespace art_test {
namespace {

// One way to spoil a good file. The name becomes part of a test's name, so it must be alphanumeric
// and unique within its list; Empty can stand in both lists because they are instantiated
// separately.
struct Damage {
    const char* name;
    std::function<void(Bytes&)> apply;
    const char* message;  // a part of the error's message, after the format's name
};

// wellFormed returns a new file on each call, so a damage never carries over to another test.
struct Decoder {
    const char* name;
    const char* prefix;  // every error's message starts with it
    Bytes (*wellFormed)();
    tk::gfx::Image (*decode)(std::span<const std::uint8_t>);
};

const Decoder kBmp{"Bmp", "BMP: ", threeByTwoBmp, tk::gfx::decodeBmp};
const Decoder kIco{"Ico", "ICO: ", fourByTwoIco, tk::gfx::decodeIco};

// Shortens the file and makes the size field at offset 2 agree, so that the decoder gets past that
// field to the missing pixels. FileCutShort only resizes, and is stopped by the size field. The
// size must be at least 6 for the field to fit.
void cutTo(Bytes& b, std::size_t size) {
    b.resize(size);
    put(b, 2, static_cast<std::uint32_t>(size), 4);
}

// The good file has 78 bytes: 54 of headers and 2 rows of 3 pixels, each row 9 bytes padded to 12.
// An entry expects the message of one particular check, so it must leave the fields checked
// earlier in agreement. In ColourTablePastPixelOffset two colours of 4 bytes move the earliest
// place for pixels from 54 to 62.
const std::vector<Damage> kBmpDamages{
    Damage{"Empty", [](Bytes& b) { b.clear(); }, "signature is not \"BM\""},
    Damage{"WrongSignature", [](Bytes& b) { b[1] = 'A'; }, "signature is not \"BM\""},
    Damage{"TruncatedHeader", [](Bytes& b) { b.resize(30); }, "30 bytes, fewer than the 54 bytes"},
    Damage{"FileSizeFieldTooBig", [](Bytes& b) { put(b, 2, 130, 4); },
           "file size field says 130 but 78 bytes follow"},
    Damage{"FileCutShort", [](Bytes& b) { b.resize(70); }, "file size field says 78 but 70 bytes follow"},
    Damage{"PixelsCutShort", [](Bytes& b) { cutTo(b, 70); },
           "pixel data needs 24 bytes from offset 54 but 16 bytes follow"},
    Damage{"PixelDataSizeField", [](Bytes& b) { put(b, 34, 30, 4); },
           "pixel data size field says 30 but 2 rows of 3 pixels take 24 bytes"},
    Damage{"Reserved", [](Bytes& b) { put(b, 8, 7, 2); }, "reserved field at offset 8 says 7"},
    Damage{"CoreHeader", [](Bytes& b) { put(b, 14, 12, 4); }, "information header size field says 12"},
    Damage{"ZeroWidth", [](Bytes& b) { put(b, 18, 0, 4); }, "width field says 0"},
    Damage{"NegativeWidth", [](Bytes& b) { put(b, 18, static_cast<std::uint32_t>(-3), 4); },
           "width field says -3"},
    Damage{"ZeroHeight", [](Bytes& b) { put(b, 22, 0, 4); }, "height field says 0"},
    Damage{"AbsurdWidth", [](Bytes& b) { put(b, 18, 1'000'000, 4); }, "width field says 1000000"},
    Damage{"AbsurdHeight", [](Bytes& b) { put(b, 22, static_cast<std::uint32_t>(-2'000'000'000), 4); },
           "height field says -2000000000"},
    Damage{"LargestSizeInATinyFile",
           [](Bytes& b) {
               // 16384 rows of 16384 pixels of 3 bytes make the 805306368 bytes of the message.
               put(b, 18, tk::gfx::kMaxBmpDimension, 4);
               put(b, 22, tk::gfx::kMaxBmpDimension, 4);
               // Left at 24, this field would contradict the new dimensions and could be reported
               // instead; 0 is accepted.
               put(b, 34, 0, 4);
           },
           "pixel data needs 805306368 bytes"},
    Damage{"TwoPlanes", [](Bytes& b) { put(b, 26, 2, 2); }, "colour planes field says 2"},
    Damage{"EightBits", [](Bytes& b) { put(b, 28, 8, 2); }, "bits per pixel field says 8"},
    Damage{"Compressed", [](Bytes& b) { put(b, 30, 1, 4); }, "compression field says 1"},
    Damage{"ImportantColoursWithoutTable", [](Bytes& b) { put(b, 50, 4, 4); },
           "important colours field says 4 but colours used says 0"},
    Damage{"ColourTablePastPixelOffset", [](Bytes& b) { put(b, 46, 2, 4); },
           "pixel data offset field says 54, outside 62"},
    Damage{"PixelOffsetInsideHeaders", [](Bytes& b) { put(b, 10, 20, 4); },
           "pixel data offset field says 20"},
    Damage{"PixelOffsetPastTheEnd", [](Bytes& b) { put(b, 10, 5000, 4); },
           "pixel data offset field says 5000"},
};

// The good file has 142 bytes: a 6-byte header, one 16-byte directory entry and, from offset 22,
// an image of 120: 40 of header, 16 colours of 4 bytes, then 2 rows of pixels and 2 of mask at 4
// bytes each. The 136 bytes after the file header have room for 8 whole entries; in a file cut to
// 12 bytes, the 6 left have room for none.
const std::vector<Damage> kIcoDamages{
    Damage{"Empty", [](Bytes& b) { b.clear(); }, "file ends at byte 0 inside the reserved field"},
    Damage{"NotAnIcon", [](Bytes& b) { b[0] = 'B'; }, "reserved field at offset 0 is not 0"},
    Damage{"Cursor", [](Bytes& b) { put(b, 2, 2, 2); }, "type field says 2, expected 1"},
    Damage{"NoImages", [](Bytes& b) { put(b, 4, 0, 2); }, "image count field says 0"},
    Damage{"DirectoryPastTheEnd", [](Bytes& b) { put(b, 4, 20, 2); },
           "image count field says 20 but the file has room for 8 directory entries"},
    Damage{"CutInsideTheDirectory", [](Bytes& b) { b.resize(12); },
           "the file has room for 0 directory entries"},
    Damage{"ImagePastTheEnd", [](Bytes& b) { put(b, 14, 1000, 4); },
           "image 1 takes 1000 bytes from offset 22 but the file has 142 bytes"},
    Damage{"OffsetPastTheEnd", [](Bytes& b) { put(b, 18, 4000, 4); }, "from offset 4000"},
    Damage{"Png",
           [](Bytes& b) {
               // These two bytes of the PNG signature also spoil the header size field, so the
               // expected message needs PNG to be recognised before that field is judged.
               b[kIcoImageAt] = 0x89;
               b[kIcoImageAt + 1] = 'P';
           },
           "image 1 is PNG-compressed"},
    Damage{"ImageSmallerThanItsHeader", [](Bytes& b) { put(b, 14, 30, 4); },
           "image 1 has 30 bytes, fewer than"},
    Damage{"HeaderSize", [](Bytes& b) { put(b, kIcoImageAt, 12, 4); },
           "information header size field says 12"},
    Damage{"WidthDisagrees", [](Bytes& b) { put(b, kIcoImageAt + 4, 5, 4); },
           "width field says 5 but the directory says 4"},
    Damage{"HeightNotDoubled", [](Bytes& b) { put(b, kIcoImageAt + 8, 2, 4); },
           "height field says 2 but the directory's height 2 needs 4"},
    Damage{"Planes", [](Bytes& b) { put(b, kIcoImageAt + 12, 3, 2); }, "colour planes field says 3"},
    Damage{"TrueColour",
           [](Bytes& b) {
               // The directory and the image header change together; otherwise the error could be
               // the disagreement that DepthDisagrees expects.
               put(b, 12, 24, 2);
               put(b, kIcoImageAt + 14, 24, 2);
           },
           "bits per pixel field says 24; only 1, 4 and 8"},
    Damage{"DepthDisagrees", [](Bytes& b) { put(b, kIcoImageAt + 14, 8, 2); },
           "bits per pixel field says 8 but the directory says 4"},
    Damage{"Compressed", [](Bytes& b) { put(b, kIcoImageAt + 16, 2, 4); }, "compression field says 2"},
    Damage{"TooManyColours", [](Bytes& b) { put(b, kIcoImageAt + 32, 17, 4); },
           "colours used field says 17 but 4 bits per pixel allow 16"},
    Damage{"MaskCut", [](Bytes& b) { put(b, 14, 116, 4); },
           "need 120 bytes but the directory gives the image 116"},
    Damage{"ColourOutsideTheTable",
           [](Bytes& b) {
               // Ten colours: the rows move up by 24 bytes; the top row's first pixel is colour 12.
               put(b, kIcoImageAt + 32, 10, 4);
               // After the 40-byte header, ten colours take 40 bytes instead of 64, so the rows
               // begin at offset 102.
               const std::size_t rows = kIcoImageAt + 40 + 40;
               // Clears what is left of the old table and rows, so that every other pixel is
               // colour 0 and only the one set below falls outside the table.
               std::fill(b.begin() + static_cast<std::ptrdiff_t>(rows), b.end(), 0);
               // Rows are stored bottom first, 4 bytes each, so the top row starts at rows + 4;
               // the high half of its first byte is pixel 0, and 0xC is 12.
               b[rows + 4] = 0xC0;
           },
           "pixel 0,0 uses colour 12 of a 10-colour table"},
};

// Points to a decoder and into a damage list, which live at namespace scope; a temporary list
// passed to damagedFiles would leave the pointers dangling.
struct DamagedFile {
    const Decoder* decoder;
    const Damage* damage;
};

void PrintTo(const DamagedFile& file, std::ostream* out) {
    *out << file.decoder->name << " " << file.damage->name;
}

std::vector<DamagedFile> damagedFiles(const Decoder& decoder, const std::vector<Damage>& damages) {
    std::vector<DamagedFile> files;
    for (const Damage& damage : damages) files.push_back({&decoder, &damage});
    return files;
}

class DamagedFileTest : public ::testing::TestWithParam<DamagedFile> {};

TEST_P(DamagedFileTest, IsRejectedWithTheFieldNamed) {
    const Decoder& decoder = *GetParam().decoder;
    Bytes bytes = decoder.wellFormed();
    GetParam().damage->apply(bytes);
    const std::string message = decodeErrorOf(decoder.decode, bytes);
    // A search backwards from position 0 can match only at the start, so this tests the prefix.
    EXPECT_EQ(message.rfind(decoder.prefix, 0), 0u) << message;
    EXPECT_NE(message.find(GetParam().damage->message), std::string::npos) << message;
}

std::string damagedFileName(const ::testing::TestParamInfo<DamagedFile>& file) {
    return file.param.damage->name;
}

INSTANTIATE_TEST_SUITE_P(Bmp, DamagedFileTest, ::testing::ValuesIn(damagedFiles(kBmp, kBmpDamages)),
                         damagedFileName);
INSTANTIATE_TEST_SUITE_P(Ico, DamagedFileTest, ::testing::ValuesIn(damagedFiles(kIco, kIcoDamages)),
                         damagedFileName);

// Without this GoogleTest would print the parameter as an address.
void PrintTo(const Decoder* decoder, std::ostream* out) {
    *out << decoder->name;
}

class CutFileTest : public ::testing::TestWithParam<const Decoder*> {};

// A download or a copy that stopped early: every length short of the whole file, down to the
// first byte, is a damaged file of its format.
TEST_P(CutFileTest, EveryShorterCopyIsRejectedNamingTheFormat) {
    const Decoder& decoder = *GetParam();
    const Bytes whole = decoder.wellFormed();
    // If the whole file did not decode, the rejections below would prove nothing about cutting.
    ASSERT_NO_THROW(decoder.decode(whole));
    // Starts at 1 because the damage lists have the empty file. Only the prefix is checked, as the
    // fault changes with the length: a BMP cut to 30 bytes fails on its headers, one cut to 70 on
    // its size field.
    for (std::size_t size = 1; size < whole.size(); ++size) {
        const std::string message = decodeErrorOf(decoder.decode, std::span(whole).first(size));
        EXPECT_EQ(message.rfind(decoder.prefix, 0), 0u) << "cut to " << size << " bytes: " << message;
    }
}

INSTANTIATE_TEST_SUITE_P(Decoders, CutFileTest, ::testing::Values(&kBmp, &kIco),
                         [](const ::testing::TestParamInfo<const Decoder*>& decoder) {
                             return std::string(decoder.param->name);
                         });

}  // namespace
}  // namespace art_test
