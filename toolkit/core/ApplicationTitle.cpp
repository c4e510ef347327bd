#include "toolkit/core/ApplicationTitle.h"

#include "toolkit/graphics/Win1252.h"

namespace tk {

std::string defaultApplicationTitle(std::string_view executablePath) {
    // The original platform hands the path over in a buffer of 255 characters.
    constexpr std::size_t kMaxPath = 255;
    std::string path = gfx::utf8ToWin1252(executablePath);
    if (path.size() > kMaxPath) path.resize(kMaxPath);

    std::string name = path.substr(path.find_last_of('/') + 1);
    if (const auto stop = name.find('.'); stop != std::string::npos) name.resize(stop);
    for (std::size_t i = 1; i < name.size(); ++i)
        name[i] = static_cast<char>(gfx::win1252ToLower(static_cast<unsigned char>(name[i])));
    return name;
}

}  // namespace tk
