// Corvalina: a card trick of apparent mind reading. The entry opens the display, then
// performs the four start-up steps; everything else happens in the main window.

#include <cstdio>
#include <memory>
#include <string>
#include <unistd.h>

#include "toolkit/core/TApplication.h"
#include "toolkit/graphics/freetype/FreeTypeEngine.h"
#include "toolkit/platform/x11/X11Platform.h"
#include "ui/Resources.h"
#include "ui/Unit1.h"

namespace {

std::string executablePath(const char* argv0) {
    std::string path(4096, '\0');
    const ssize_t n = readlink("/proc/self/exe", path.data(), path.size());
    if (n <= 0) return argv0 ? argv0 : "";
    path.resize(static_cast<std::size_t>(n));
    return path;
}

}  // namespace

int main(int, char** argv) {
    try {
        const std::unique_ptr<tk::platform::Platform> platform = tk::platform::openX11Platform();
        tk::TApplication Application(*platform, std::make_shared<tk::gfx::FreeTypeEngine>(),
                                     executablePath(argv[0]), Unit1::programResources());
        return tk::runGuarded(Application, [&] {
            Application.Initialize();
            Application.CreateForm(Unit1::Form1);
            Application.Run();
        });
    } catch (const std::exception& error) {
        // stdio rather than iostreams: the streams' locale machinery alone costs half a
        // megabyte of resident memory at start-up.
        std::fprintf(stderr, "Corvalina: %s\n", error.what());
        return 1;
    }
}
