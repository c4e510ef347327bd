#pragma once

#include "toolkit/core/controls/TControl.h"

namespace tk {

// A caption drawn opaquely on the form's surface. With AutoSize the box takes the size
// of the text once the layout is read and after every change of text or font.
class TLabel : public TControl {
public:
    static constexpr std::string_view ClassName = "TLabel";

    explicit TLabel(TComponent* owner);

    bool AutoSize() const { return autoSize_; }
    void SetAutoSize(bool on);
    bool Transparent() const { return transparent_; }
    void SetTransparent(bool on);
    // Wrapped labels keep their width and grow downwards.
    bool WordWrap() const { return wordWrap_; }
    void SetWordWrap(bool on);

    void Loaded() override;
    // Takes the size of the text when AutoSize is on.
    void AdjustBounds();
    void paint(gfx::Canvas& canvas) const override;

protected:
    void fontChanged() override;
    void captionChanged() override;

private:
    bool autoSize_ = true;
    bool transparent_ = false;
    bool wordWrap_ = false;
    bool loaded_ = false;
};

}  // namespace tk
