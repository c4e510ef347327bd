/*
 * Reads the /proc/self/exe link into a buffer that doubles until the path fits.
 */
#include "toolkit/platform/posix/ExecutablePath.h"

#include <unistd.h>

#include <cerrno>

namespace tk::platform::posix {

std::string runningExecutablePath() {
    std::string path(256, '\0');
    for (;; path.resize(path.size() * 2)) {
        const ssize_t n = readlink("/proc/self/exe", path.data(), path.size());
        if (n <= 0) return program_invocation_name ? program_invocation_name : "";
        // readlink cuts silently, so a full buffer may be truncated: 256 bytes read into 256 means
        // another try with 512.
        if (static_cast<std::size_t>(n) < path.size()) {
            path.resize(static_cast<std::size_t>(n));
            return path;
        }
    }
}

}  // namespace tk::platform::posix
