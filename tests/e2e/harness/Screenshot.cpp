/*
 * Counts colours in, cuts out and saves pictures held as rows of 0xRRGGBB pixels. The PNG writer
 * needs no image or compression library: it turns the pixels into filtered rows, wraps them in a
 * zlib stream of stored blocks and packs that into checksummed chunks. The whole file is built in
 * memory and written at once.
 */
#include "tests/e2e/harness/Screenshot.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <set>
#include <stdexcept>

namespace e2e {
namespace {

std::uint32_t crc32(const std::string& bytes) {
    // The table is built on the first call and holds the effect of eight one-bit steps for each
    // byte value, so the loop below takes a byte at a time.
    static const auto table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t n = 0; n < 256; ++n) {
            std::uint32_t c = n;
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    std::uint32_t c = 0xFFFFFFFFu;
    for (const char b : bytes) c = table[(c ^ static_cast<unsigned char>(b)) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

void putBigEndian(std::string& out, std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<char>((v >> shift) & 0xFF));
}

// The length counts the data alone, while the checksum covers the type and the data but not the
// length.
void putChunk(std::string& out, const char* type, const std::string& data) {
    putBigEndian(out, static_cast<std::uint32_t>(data.size()));
    const std::string body = std::string(type) + data;
    out += body;
    putBigEndian(out, crc32(body));
}

std::string storedZlib(const std::string& raw) {
    std::string z{'\x78', '\x01'};
    // The two running sums of Adler-32, which closes a zlib stream; the first starts at 1, so an
    // empty input gives the checksum 1.
    std::uint32_t a = 1, b = 0;
    for (const char c : raw) {
        a = (a + static_cast<unsigned char>(c)) % 65521;
        b = (b + a) % 65521;
    }
    // A stored block's length has 16 bits, so 65536 bytes become a final block of 1 after one of
    // 65535. Empty input still enters once, because the stream needs a final block.
    for (std::size_t at = 0; at < raw.size() || at == 0; at += 65535) {
        const std::size_t length = std::min<std::size_t>(65535, raw.size() - at);
        const bool last = at + length >= raw.size();
        z.push_back(last ? '\x01' : '\x00');
        z.push_back(static_cast<char>(length & 0xFF));
        z.push_back(static_cast<char>(length >> 8));
        // The length is repeated with its bits inverted: 65535 is written FF FF 00 00, low byte
        // first.
        z.push_back(static_cast<char>(~length & 0xFF));
        z.push_back(static_cast<char>((~length >> 8) & 0xFF));
        z.append(raw, at, length);
        if (raw.empty()) break;
    }
    putBigEndian(z, (b << 16) | a);
    return z;
}

}  // namespace

int Screenshot::coloursIn(Box box) const {
    std::set<std::uint32_t> colours;
    // A box from 90 with width 20 on a picture 100 wide stops at column 100. A box wholly outside
    // counts 0 colours.
    const int right = std::min(width, box.left + box.width), bottom = std::min(height, box.top + box.height);
    for (int y = std::max(0, box.top); y < bottom; ++y)
        for (int x = std::max(0, box.left); x < right; ++x) colours.insert(at(x, y));
    return static_cast<int>(colours.size());
}

Screenshot Screenshot::crop(Box box) const {
    // Unlike coloursIn, this does not clip: the box must lie within the picture, since at() checks
    // no bounds.
    Screenshot out{box.width, box.height, {}};
    for (int y = box.top; y < box.top + box.height; ++y)
        for (int x = box.left; x < box.left + box.width; ++x) out.pixels.push_back(at(x, y));
    return out;
}

void writePng(const std::string& path, const Screenshot& picture) {
    std::string raw;
    raw.reserve(static_cast<std::size_t>(picture.height) * (1 + 3 * static_cast<std::size_t>(picture.width)));
    for (int y = 0; y < picture.height; ++y) {
        raw.push_back('\0');  // filter: none
        for (int x = 0; x < picture.width; ++x) {
            const std::uint32_t p = picture.at(x, y);
            raw.push_back(static_cast<char>((p >> 16) & 0xFF));
            raw.push_back(static_cast<char>((p >> 8) & 0xFF));
            raw.push_back(static_cast<char>(p & 0xFF));
        }
    }
    std::string header;
    putBigEndian(header, static_cast<std::uint32_t>(picture.width));
    putBigEndian(header, static_cast<std::uint32_t>(picture.height));
    header += std::string{'\x08', '\x02', '\x00', '\x00', '\x00'};  // 8-bit RGB, no interlace
    std::string png = "\x89PNG\r\n\x1a\n";
    putChunk(png, "IHDR", header);
    putChunk(png, "IDAT", storedZlib(raw));
    putChunk(png, "IEND", {});
    std::ofstream file(path, std::ios::binary);
    file.write(png.data(), static_cast<std::streamsize>(png.size()));
    // A file that could not be opened is reported here too, as the write to it leaves the stream
    // failed.
    if (!file) throw std::runtime_error("cannot write " + path);
}

}  // namespace e2e
