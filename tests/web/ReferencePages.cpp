// The Linux build's pictures of the trick's four pages, for the browser tests to compare the
// page's with: the program on the in-memory window system with the system's faces, each
// page's client area written as a binary PPM.
//   web_reference_pages <folder> <pixels-per-inch> <border> <top>
// writes page1.ppm ... page4.ppm, the window's frame as the page draws it at that density
// (each side's border, and the top's border and caption bar together).

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>

#include "toolkit/core/application/TApplication.h"
#include "toolkit/core/controls/TButton.h"
#include "toolkit/graphics/FontEngine.h"
#include "toolkit/platform/headless/HeadlessPlatform.h"
#include "ui/Resources.h"
#include "ui/Unit1.h"

namespace {

using tk::platform::headless::HeadlessPlatform;
using tk::platform::headless::HeadlessWindow;

void writePpm(const tk::gfx::Canvas& screen, const std::string& path) {
    std::ofstream out(path, std::ios::binary);
    out << "P6\n" << screen.width() << ' ' << screen.height() << "\n255\n";
    for (int y = 0; y < screen.height(); ++y)
        for (int x = 0; x < screen.width(); ++x) {
            const tk::gfx::Rgb p = screen.pixel(x, y);
            const char rgb[3] = {static_cast<char>(p >> 16), static_cast<char>(p >> 8), static_cast<char>(p)};
            out.write(rgb, 3);
        }
    if (!out) throw std::runtime_error("cannot write " + path);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 5) {
        std::fprintf(stderr, "usage: web_reference_pages <folder> <pixels-per-inch> <border> <top>\n");
        return 2;
    }
    try {
        HeadlessPlatform platform({1920, 1080}, std::atoi(argv[2]));
        const int border = std::atoi(argv[3]);
        platform.setFrameExtents({border, border, std::atoi(argv[4]), border});
        tk::TApplication app(platform, tk::gfx::openDefaultFontEngine(), Unit1::programResources());
        app.Initialize();
        app.CreateForm(Unit1::Form1);
        app.Start();
        auto& window = *static_cast<HeadlessWindow*>(Unit1::Form1->window());
        const auto settle = [&] {
            while (platform.pendingEvents() > 0) app.handleMessage();
            app.processMessages();
        };
        const auto click = [&](const tk::TControl& control) {
            const tk::gfx::Rect box = control.BoundsRect();
            platform.click(&window, {box.left + box.width / 2, box.top + box.height / 2});
            settle();
        };
        settle();
        const std::string folder = argv[1];
        writePpm(window.screen(), folder + "/page1.ppm");
        click(*Unit1::Form1->Button2);
        writePpm(window.screen(), folder + "/page2.ppm");
        click(*Unit1::Form1->Button1);
        writePpm(window.screen(), folder + "/page3.ppm");
        click(*Unit1::Form1->Button1);
        writePpm(window.screen(), folder + "/page4.ppm");
        return 0;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "web_reference_pages: %s\n", error.what());
        return 1;
    }
}
