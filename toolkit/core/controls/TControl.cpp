/*
 * Keeps a control's state in step with its parent and reports what must be repainted as areas of
 * that parent. Font and colour follow the parent while parentFont_ and parentColor_ are set; a
 * change made on the control itself clears the flag. Without a parent, the setters just store
 * their values and nothing is invalidated.
 */
#include "toolkit/core/controls/TControl.h"

#include "toolkit/core/application/TApplication.h"
#include "toolkit/core/controls/TWinControl.h"
#include "toolkit/core/form/TForm.h"

namespace tk {

namespace {

// Forms belong to the application and controls to their form: fonts come from the
// application at the top of the owner chain.
gfx::FontCache* fontCacheOf(TComponent* owner) {
    for (TComponent* c = owner; c; c = c->Owner())
        if (auto* app = dynamic_cast<TApplication*>(c)) return &app->fonts();
    return nullptr;
}

}  // namespace

TControl::TControl(TComponent* owner) : TComponent(owner), font_(fontCacheOf(owner)) {
    // Any change made through Font() lands here and ends the following of the parent's font.
    font_.OnChange = [this] {
        parentFont_ = false;
        fontChanged();
    };
}

TControl::~TControl() {
    font_.OnChange = nullptr;
    SetParent(nullptr);
}

void TControl::SetParent(TWinControl* parent) {
    if (parent == parent_) return;
    if (parent_) {
        // Must come before parent_ changes, because Invalidate reaches the old parent through it.
        Invalidate();
        parent_->removeControl(*this);
    }
    parent_ = parent;
    if (parent_) {
        parent_->insertControl(*this);
        if (parentFont_) parentFontChanged(parent_->Font());
        if (parentColor_) parentColorChanged(parent_->Color());
        Invalidate();
    }
}

TForm* TControl::form() const {
    const TControl* c = this;
    while (c->parent_) c = c->parent_;
    // The top of the parent chain counts only if it is a form; a form without a parent returns
    // itself.
    return dynamic_cast<TForm*>(const_cast<TControl*>(c));
}

void TControl::SetBounds(gfx::Rect bounds) {
    if (bounds == bounds_) return;
    // Marks the old box and, after the change, the new one: moving from left 10 to left 50
    // repaints both places.
    Invalidate();
    bounds_ = bounds;
    Invalidate();
    if (parent_) parent_->childBoundsChanged(*this);
}

void TControl::SetVisible(bool visible) {
    if (visible == visible_) return;
    visible_ = visible;
    if (parent_) {
        // Calls the parent directly, since Invalidate ignores a hidden control and hiding must
        // repaint the area left behind.
        parent_->invalidateArea(bounds_);
        parent_->childVisibilityChanged(*this);
    }
    visibilityChanged();
}

void TControl::SetEnabled(bool enabled) {
    if (enabled == enabled_) return;
    enabled_ = enabled;
    Invalidate();
    if (parent_) parent_->childVisibilityChanged(*this);
}

void TControl::SetParentFont(bool on) {
    parentFont_ = on;
    if (on && parent_) parentFontChanged(parent_->Font());
}

void TControl::SetColor(TColor color) {
    // Cleared even when the colour stays the same, so that explicitly setting the parent's current
    // colour still stops the control from following later changes.
    parentColor_ = false;
    if (color == color_) return;
    color_ = color;
    colorChanged();
}

void TControl::SetParentColor(bool on) {
    parentColor_ = on;
    if (on && parent_) parentColorChanged(parent_->Color());
}

void TControl::SetCaption(std::string caption) {
    if (caption == caption_) return;
    caption_ = std::move(caption);
    captionChanged();
}

void TControl::Click() {
    if (OnClick) OnClick(this);
}

void TControl::Invalidate() const {
    if (parent_ && visible_) parent_->invalidateArea(bounds_);
}

void TControl::parentFontChanged(const TFont& parentFont) {
    if (!parentFont_) return;
    font_.Assign(parentFont);
    parentFont_ = true;  // Assign reports a change, which would otherwise clear it
}

void TControl::parentColorChanged(TColor parentColor) {
    if (!parentColor_ || parentColor == color_) return;
    color_ = parentColor;
    colorChanged();
}

}  // namespace tk
