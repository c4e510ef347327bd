/*
 * Holds a picture either as BMP bytes waiting to be decoded or as decoded pixels, and draws it
 * once the pixels exist. Loading and visibility changes both lead to the same decoding step.
 */
#include "toolkit/core/controls/TImage.h"

#include "toolkit/graphics/codecs/BmpDecoder.h"

namespace tk {

TImage::TImage(TComponent* owner) : TControl(owner) {}

void TImage::SetPictureFile(layout::BinaryBytes file) {
    // Runs before any member changes, so a throw here leaves the old picture in place.
    gfx::readBmpHeader(file.bytes());
    file_ = std::move(file);
    picture_.reset();
    decodeIfShown();
    Invalidate();
}

void TImage::SetPicture(gfx::Image picture) {
    file_.reset();
    picture_ = std::move(picture);
    Invalidate();
}

void TImage::Loaded() {
    loaded_ = true;
    decodeIfShown();
}

void TImage::visibilityChanged() { decodeIfShown(); }

void TImage::decodeIfShown() {
    if (!loaded_ || !Visible() || !file_ || picture_) return;
    picture_ = gfx::decodeBmp(file_->bytes());
    file_.reset();
}

void TImage::paint(gfx::Canvas& canvas) const {
    if (picture_) canvas.drawImage({0, 0}, *picture_);
}

}  // namespace tk
