// Corvalina: a card trick of apparent mind reading. The entry opens the window system,
// then performs the four start-up steps; everything else happens in the main window.

#include <cstdio>
#include <cstdlib>
#include <memory>

#if !defined(_WIN32)
#include "app/StandardDescriptors.h"
#endif
#include "toolkit/core/application/TApplication.h"
#include "toolkit/graphics/FontEngine.h"
#include "toolkit/platform/PlatformRegistry.h"
#include "ui/Resources.h"
#include "ui/Unit1.h"

namespace {

// The name of the program's desktop entry, app/corvalina.desktop.
constexpr const char* kApplicationId = "corvalina";

// The window system the user forces by name, else the build's own choice.
constexpr const char* kPlatformVariable = "CORVALINA_PLATFORM";

std::unique_ptr<tk::platform::Platform> openPlatform() {
    const char* forced = std::getenv(kPlatformVariable);
    return tk::platform::openPlatform(forced ? forced : "", kPlatformVariable);
}

}  // namespace

int main() {
#if !defined(_WIN32)
    // Windows hands a program its window system as handles, never as the lowest free
    // descriptor, so a closed standard handle there takes nothing of the program's.
    openClosedStandardDescriptors();
#endif
    try {
        const std::unique_ptr<tk::platform::Platform> platform = openPlatform();
        tk::TApplication Application(*platform, tk::gfx::openDefaultFontEngine(), Unit1::programResources());
        Application.setApplicationId(kApplicationId);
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
