// Where a form goes on the screen. The form only says what it wants; the window's backend
// carries it out as far as its window system lets a program place windows, and tells the
// outer box back as far as it knows it.

#include "toolkit/core/form/TForm.h"

namespace tk {

std::optional<platform::Placement> TForm::placementIntent() const {
    // The toolkit's boxes sit in the middle of the screen, not of the window that opened them.
    if (isDialog_) return platform::Placement::centredOnDesktop();
    switch (position_) {
        case TPosition::poDesktopCenter:
        case TPosition::poScreenCenter:
            return platform::Placement::centredOnDesktop();
        case TPosition::poDesigned:
            return platform::Placement::atPoint({Left(), Top()});
        case TPosition::poDefault:
            return std::nullopt;  // wherever the window system puts new windows
    }
    return std::nullopt;
}

void TForm::place() {
    if (const auto intent = placementIntent()) window_->place(*intent);
    takeBoundsFromWindow(ClientSize());
}

void TForm::takeBoundsFromWindow(gfx::Size clientBefore) {
    if (const auto outer = window_->outerBounds()) {
        SetBounds(*outer);
        return;
    }
    // Never told where the window is nor how large its frame: Left and Top stay as designed,
    // and the outer size changes by as much as the client did.
    const gfx::Size client = window_->clientSize();
    SetBounds({Left(), Top(), Width() + client.width - clientBefore.width,
               Height() + client.height - clientBefore.height});
}

void TForm::frameChanged() {
    if (!window_) return;
    // A frame learnt late: a dialog is centred again with it, other windows keep their place.
    if (isDialog_ && shownOnce_)
        place();
    else
        takeBoundsFromWindow(ClientSize());
}

}  // namespace tk
