#pragma once

#include <optional>

#include "toolkit/core/controls/TControl.h"
#include "toolkit/core/layout/LayoutTree.h"
#include "toolkit/graphics/Image.h"

namespace tk {

// Draws its picture unscaled with the picture's top-left at the box's top-left, as an
// opaque copy; the rest of the box is left to the form's background. Takes no input.
class TImage : public TControl {
public:
    static constexpr std::string_view ClassName = "TImage";

    explicit TImage(TComponent* owner);

    // The picture as a BMP file. Its headers are checked at once; its pixels are decoded
    // when the control is first shown, so a hidden picture costs no memory. Borrowed bytes
    // must outlive the control, as the program's embedded layout does.
    void SetPictureFile(layout::BinaryBytes file);
    void SetPicture(gfx::Image picture);
    // The decoded picture; empty until the control has been shown.
    const std::optional<gfx::Image>& Picture() const { return picture_; }

    void Loaded() override;
    void paint(gfx::Canvas& canvas) const override;

protected:
    void visibilityChanged() override;

private:
    void decodeIfShown();

    bool loaded_ = false;  // a layout sets Visible after the picture
    std::optional<layout::BinaryBytes> file_;
    std::optional<gfx::Image> picture_;
};

}  // namespace tk
