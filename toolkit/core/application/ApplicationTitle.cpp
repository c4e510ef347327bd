/*
 * Turns an executable path into a title by converting, truncating, trimming and lower-casing it in
 * that order.
 */
#include "toolkit/core/application/ApplicationTitle.h"

#include "toolkit/unicode/Win1252.h"

namespace tk {

std::string_view fileNameOf(std::string_view path, char separator) {
    const std::size_t last = path.find_last_of(separator);
    return last == std::string_view::npos ? path : path.substr(last + 1);
}

std::string defaultApplicationTitle(std::string_view executablePath, char separator) {
    // The original platform hands the path over in a buffer of 255 characters.
    constexpr std::size_t kMaxPath = 255;
    // Converting first makes the limit count Windows-1252 bytes, so the cut cannot split a UTF-8
    // sequence.
    std::string path = unicode::utf8ToWin1252(executablePath);
    if (path.size() > kMaxPath) path.resize(kMaxPath);

    std::string name(fileNameOf(path, separator));
    // With '/' as separator, "/opt/MyTool.v2" gives "Mytool"; a name that starts with a full stop
    // gives an empty title.
    if (const auto stop = name.find('.'); stop != std::string::npos) name.resize(stop);
    for (std::size_t i = 1; i < name.size(); ++i)
        name[i] = static_cast<char>(unicode::win1252ToLower(static_cast<unsigned char>(name[i])));
    return name;
}

}  // namespace tk
