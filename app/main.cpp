// Corvalina: a card trick of apparent mind reading. The entry opens the window system,
// then performs the four start-up steps; everything else happens in the main window.

#include <cstdio>
#include <memory>

#include "app/StandardDescriptors.h"
#include "toolkit/core/TApplication.h"
#include "toolkit/graphics/FontEngine.h"
#include "toolkit/platform/Platform.h"
#include "ui/Resources.h"
#include "ui/Unit1.h"

int main() {
    openClosedStandardDescriptors();
    try {
        const std::unique_ptr<tk::platform::Platform> platform = tk::platform::openDefaultPlatform();
        tk::TApplication Application(*platform, tk::gfx::openDefaultFontEngine(), Unit1::programResources());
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
