/*
 * Line breaks are settled in one pass over the bytes, and the clipboard functions chain that with
 * the code page conversion: pasted text is converted before its breaks become CR LF, copied text
 * loses its CRs before it is converted.
 */
#include "toolkit/core/text/TextConversions.h"

#include <algorithm>

#include "toolkit/unicode/Win1252.h"

namespace tk::text {

std::string withCrLf(std::string_view text) {
    std::string out;
    out.reserve(text.size() + text.size() / 32);
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\r') {
            // Skipping the LF makes a pair count once: "a\r\n\nb" comes out with two breaks, not
            // three.
            if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
            out += "\r\n";
        } else if (c == '\n') {
            out += "\r\n";
        } else {
            out += c;
        }
    }
    return out;
}

std::string withLf(std::string_view crLfText) {
    std::string out;
    out.reserve(crLfText.size());
    for (std::size_t i = 0; i < crLfText.size(); ++i)
        if (!(crLfText[i] == '\r' && i + 1 < crLfText.size() && crLfText[i + 1] == '\n')) out += crLfText[i];
    return out;
}

std::string fromClipboard(std::string_view utf8) {
    return withCrLf(unicode::utf8ToWin1252(utf8));
}

std::string toClipboard(std::string_view win1252) {
    return unicode::win1252ToUtf8(withLf(win1252));
}

std::string fromKeyboard(std::string_view utf8) {
    std::string text = unicode::utf8ToWin1252(utf8);
    std::erase_if(text, [](char c) {
        // Where char is signed, 0xE9 would be negative, compare below 0x20 and be erased as a
        // control character.
        const auto byte = static_cast<unsigned char>(c);
        return byte < 0x20 || byte == 0x7F;
    });
    return text;
}

}  // namespace tk::text
