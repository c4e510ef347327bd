// The window font's runs, pixel for pixel, against one stored set of pictures that every
// build's font engine must draw alike: what FreeType draws on Linux, GDI draws on Windows.
// A failure prints the run as drawn, in the file's own form.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "toolkit/graphics/FontCache.h"
#include "toolkit/graphics/FontEngine.h"
#include "toolkit/unicode/Win1252.h"

namespace tk::gfx {
namespace {

// One run of the file: `run <height> <text in UTF-8>`, `ink <left> <top> <width> <height>
// <advance>`, then the rows, '#' for full coverage and '.' for none.
struct StoredRun {
    int height = 0;
    std::string text;  // UTF-8
    std::string drawn;
};

std::string describe(const TextCoverage& ink, int advance) {
    std::ostringstream out;
    out << "ink " << ink.left << ' ' << ink.top << ' ' << ink.width << ' ' << ink.height << ' ' << advance
        << '\n';
    for (int y = 0; y < ink.height; ++y) {
        for (int x = 0; x < ink.width; ++x) {
            const auto level = ink.coverage[static_cast<std::size_t>(y * ink.width + x)];
            out << (level == 255 ? '#' : level == 0 ? '.' : '?');
        }
        out << '\n';
    }
    return out.str();
}

std::vector<StoredRun> readStoredRuns() {
    const std::string path = CORVALINA_GRAPHICS_TEST_DATA "/window-font-runs.txt";
    std::ifstream in(path);
    if (!in) throw std::runtime_error("cannot open " + path);
    std::vector<StoredRun> runs;
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("run ", 0) == 0) {
            std::istringstream fields(line.substr(4));
            StoredRun run;
            fields >> run.height;
            fields.get();
            std::getline(fields, run.text);
            runs.push_back(run);
        } else if (line.empty() || line.rfind("# ", 0) == 0) {
            continue;
        } else if (runs.empty()) {
            throw std::runtime_error(path + ": a picture row before the first run");
        } else {
            runs.back().drawn += line + '\n';
        }
    }
    return runs;
}

TEST(WindowFontPixels, EveryBuildDrawsTheStoredRuns) {
    const std::vector<StoredRun> runs = readStoredRuns();
    ASSERT_FALSE(runs.empty());
    FontCache fonts(openDefaultFontEngine());
    for (const StoredRun& run : runs) {
        const auto font = fonts.get({"MS Sans Serif", run.height});
        const std::string win1252 = unicode::utf8ToWin1252(run.text);
        EXPECT_EQ(describe(font->coverage(win1252), font->textWidth(win1252)), run.drawn)
            << "run " << run.height << ' ' << run.text;
    }
}

}  // namespace
}  // namespace tk::gfx
