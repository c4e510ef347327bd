#pragma once

#include <optional>

#include "toolkit/core/TControl.h"
#include "toolkit/graphics/Image.h"

namespace tk {

// Draws its picture unscaled with the picture's top-left at the box's top-left, as an
// opaque copy; the rest of the box is left to the form's background. Takes no input.
class TImage : public TControl {
public:
    static constexpr std::string_view ClassName = "TImage";

    explicit TImage(TComponent* owner);

    const std::optional<gfx::Image>& Picture() const { return picture_; }
    void SetPicture(gfx::Image picture);

    void paint(gfx::Canvas& canvas) const override;

private:
    std::optional<gfx::Image> picture_;
};

}  // namespace tk
