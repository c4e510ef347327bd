// How long a keystroke takes, from the key entering the event queue to the repainted text
// box on the (headless) screen, in a box the size of Memo1 holding a megabyte of text with
// the caret in the middle; and how much memory the text costs once pasted.
//
// Targets: each keystroke under 2 ms median; the pasted text held in under 4 times its size.
// Exit code 1 when a target is missed.

#include <malloc.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "toolkit/core/application/TApplication.h"
#include "toolkit/core/controls/TMemo.h"
#include "toolkit/core/form/TForm.h"
#include "toolkit/graphics/FontEngine.h"
#include "toolkit/platform/headless/HeadlessPlatform.h"

namespace {

using Clock = std::chrono::steady_clock;
using tk::platform::Key;
using tk::platform::headless::HeadlessPlatform;

constexpr std::size_t kTextBytes = 1 << 20;
constexpr int kRepeats = 300;
constexpr double kTargetMedianMs = 2.0;
constexpr double kTargetMemoryRatio = 4.0;

// Prose in lines of 40 to 400 bytes, LF-separated as on the clipboard; or one paragraph.
std::string megabyteOfText(bool oneParagraph) {
    const std::vector<std::string> words{
        "la",    "volpe", "marrone", "salta", "sopra",  "il",       "cane",     "pigro", "e",          "poi",
        "torna", "verso", "casa",    "carta", "scegli", "pensiero", "\xC3\xA8", "molto", "importante."};
    std::string text;
    unsigned seed = 12345;
    std::size_t lineLength = 0, lineTarget = 120;
    while (text.size() < kTextBytes) {
        seed = seed * 1103515245u + 12345u;
        text += words[(seed >> 16) % words.size()];
        lineLength += 6;
        if (!oneParagraph && lineLength >= lineTarget) {
            text += '\n';
            lineLength = 0;
            lineTarget = 40 + (seed >> 8) % 360;
        } else {
            text += ' ';
        }
    }
    return text;
}

std::size_t heapInUse() {
    return mallinfo2().uordblks;
}

struct Result {
    const char* name;
    double medianMs;
    double p95Ms;
};

class Bench {
public:
    explicit Bench(bool oneParagraph) : oneParagraph_(oneParagraph) {
        platform_.setExecutablePath("/usr/local/bin/memo_keystroke_bench");
        app_ = std::make_unique<tk::TApplication>(platform_, tk::gfx::openDefaultFontEngine(),
                                                  tk::ResourceTable{});
        form_ = &app_->create<tk::TForm>();
        form_->SetBounds({0, 0, 544, 375});
        memo_ = &form_->create<tk::TMemo>();
        memo_->SetParent(form_);
        memo_->SetBorderStyle(tk::TBorderStyle::bsNone);
        memo_->SetBounds({139, 64, 273, 73});
        form_->Show();
        memo_->SetFocus();
        settle();
    }

    // Pastes the megabyte; returns the heap it took, per byte of text in the box.
    double paste() {
        platform_.setClipboardText(megabyteOfText(oneParagraph_));
        const std::size_t before = heapInUse();
        platform_.pressKey(Key::V, tk::platform::Ctrl);
        settle();
        const std::size_t after = heapInUse();
        return static_cast<double>(after - before) / static_cast<double>(memo_->document().size());
    }

    Result time(const char* name, Key key, unsigned modifiers, const std::string& typed, bool backToMiddle) {
        std::vector<double> ms;
        for (int i = 0; i < kRepeats; ++i) {
            if (backToMiddle || i == 0) {
                memo_->SetSelStart(memo_->document().size() / 2);
                settle();
            }
            const auto start = Clock::now();
            platform_.pressKey(key, modifiers, typed);
            settle();
            ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
        }
        std::sort(ms.begin(), ms.end());
        return {name, ms[ms.size() / 2], ms[ms.size() * 95 / 100]};
    }

    std::size_t rows() const { return memo_->document().layout().rowCount(); }

private:
    // Takes every queued event and paints, as the event loop does between waits.
    void settle() {
        while (platform_.pendingEvents() > 0) app_->processMessages();
        app_->processMessages();
    }

    bool oneParagraph_;
    HeadlessPlatform platform_;
    std::unique_ptr<tk::TApplication> app_;
    tk::TForm* form_ = nullptr;
    tk::TMemo* memo_ = nullptr;
};

bool runScenario(const char* title, bool oneParagraph) {
    Bench bench(oneParagraph);
    const double memoryRatio = bench.paste();
    std::printf("%s: %zu displayed rows in a 273 x 73 box\n", title, bench.rows());
    bool met = memoryRatio < kTargetMemoryRatio;
    std::printf("  memory after the paste: %.2f x the text (target < %.1f)%s\n", memoryRatio,
                kTargetMemoryRatio, met ? "" : "  MISSED");
    const std::vector<Result> results{
        bench.time("type a character", Key::None, 0, "x", false),
        bench.time("Backspace", Key::Backspace, 0, {}, false),
        bench.time("Enter", Key::Enter, 0, {}, false),
        bench.time("Ctrl+End", Key::End, tk::platform::Ctrl, {}, true),
    };
    for (const Result& r : results) {
        const bool ok = r.medianMs < kTargetMedianMs;
        met = met && ok;
        std::printf("  %-18s median %.3f ms, 95th percentile %.3f ms (target median < %.1f ms)%s\n", r.name,
                    r.medianMs, r.p95Ms, kTargetMedianMs, ok ? "" : "  MISSED");
    }
    return met;
}

}  // namespace

int main() {
    const bool lines = runScenario("1 MB of prose in lines", false);
    const bool paragraph = runScenario("1 MB in one paragraph", true);
    return lines && paragraph ? 0 : 1;
}
