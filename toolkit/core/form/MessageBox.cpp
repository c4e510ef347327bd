#include "toolkit/core/form/MessageBox.h"

#include <algorithm>
#include <cmath>

#include "toolkit/core/application/TApplication.h"
#include "toolkit/core/controls/TButton.h"
#include "toolkit/core/controls/TLabel.h"
#include "toolkit/core/form/DensityScaling.h"
#include "toolkit/core/form/TForm.h"
#include "toolkit/core/text/TextWrap.h"

namespace tk {

namespace {

// Measures of the classic message box at 96 dots per inch; they grow with the font.
constexpr int kMargin = 12;
constexpr int kGap = 14;
constexpr int kButtonWidth = 75;
constexpr int kButtonHeight = 23;
constexpr int kMessageFontHeight = -11;

int scaled(int value, int fontHeight) {
    return static_cast<int>(std::lround(value * fontHeight / 13.0));
}

// The text wraps at half the screen's width. A window system that keeps the screen's size
// from its clients gets half of a 1024-pixel-wide screen at 96 dots per inch, grown with the
// density: the smallest screen the box was made for, so the box fits wherever it goes.
constexpr int kHalfOfUnknownScreen = 512;

int wrapWidth(const platform::Platform& platform) {
    if (const auto desktop = platform.desktopSize()) return std::max(1, desktop->width / 2);
    return std::max(1, static_cast<int>(std::lround(kHalfOfUnknownScreen * platform.pixelsPerInch() / 96.0)));
}

}  // namespace

TForm& buildMessageBox(TApplication& application, const std::string& caption, const std::string& text) {
    TForm& box = application.create<TForm>();
    box.SetCaption(caption);
    // The box opens at its owner's density, which may no longer be the one the program started at.
    const int platformPpi = application.platform().pixelsPerInch();
    const TForm* owner = application.MainForm();
    const int ppi = owner && owner != &box ? owner->windowPixelsPerInch() : platformPpi;
    if (const auto system = application.platform().messageFont()) {
        box.Font().SetName(system->name);
        box.Font().SetHeight(roundedRatio(static_cast<long long>(system->height) * ppi, platformPpi));
        box.Font().SetStyle((system->bold ? unsigned(FontStyle::Bold) : 0u) |
                            (system->italic ? unsigned(FontStyle::Italic) : 0u));
    } else {
        box.Font().SetHeight(roundedRatio(static_cast<long long>(kMessageFontHeight) * ppi, 96));
    }
    const gfx::Font& face = box.Font().face();
    const int unit = face.height();

    const int maxTextWidth = wrapWidth(application.platform());
    int textWidth = 0;
    const auto lines = wrapLine(text, face, maxTextWidth);
    for (const WrappedLine& line : lines)
        textWidth =
            std::max(textWidth, face.textWidth(std::string_view(text).substr(line.start, line.length)));
    const int textHeight = static_cast<int>(lines.size()) * unit;

    const int margin = scaled(kMargin, unit);
    const gfx::Size button{scaled(kButtonWidth, unit), scaled(kButtonHeight, unit)};
    const gfx::Size client{std::max(textWidth, button.width) + 2 * margin,
                           margin + textHeight + scaled(kGap, unit) + button.height + margin};

    auto& label = box.create<TLabel>();
    label.SetParent(&box);
    label.SetWordWrap(true);
    label.SetCaption(text);
    label.SetBounds({margin, margin, std::max(textWidth, 1), textHeight});
    label.Loaded();

    auto& ok = box.create<TButton>();
    ok.SetParent(&box);
    ok.SetCaption("OK");
    ok.SetBounds({(client.width - button.width) / 2, client.height - margin - button.height, button.width,
                  button.height});
    ok.SetTabOrder(0);
    ok.SetDefault(true);
    ok.SetCancel(true);
    ok.SetModalResult(mrOk);

    // The box describes itself as built, so that a later density change fits it as a layout.
    box.SetPixelsPerInch(ppi);
    box.SetTextHeight(unit);
    box.scaleToDensity(ppi);
    box.makeDialog(client);
    return box;
}

}  // namespace tk
