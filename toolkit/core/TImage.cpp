/*
 * Holds an optional picture, asks for repainting when it is replaced, and draws nothing without
 * one.
 */
#include "toolkit/core/TImage.h"

namespace tk {

TImage::TImage(TComponent* owner) : TControl(owner) {}

void TImage::SetPicture(gfx::Image picture) {
    picture_ = std::move(picture);
    Invalidate();
}

void TImage::paint(gfx::Canvas& canvas) const {
    if (picture_) canvas.drawImage({0, 0}, *picture_);
}

}  // namespace tk
