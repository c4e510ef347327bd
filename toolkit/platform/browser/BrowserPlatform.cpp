/*
 * Runs the program's windows as canvases on a web page. The platform keeps the windows in a list
 * from bottom to top and knows the one active window; each window turns page input into events for
 * its sink, and drawing into calls to the page. Input comes in outer coordinates, is tested
 * against the frame and reaches the core in client coordinates, while drawing goes the other way,
 * shifted by the frame's insets. Windows ask the platform for activation, and it calls setActive
 * on those concerned. A window registers in its constructor and leaves in its destructor, so the
 * platform must outlive its windows.
 */
#include "toolkit/platform/browser/BrowserPlatform.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <stdexcept>
#include <utility>

#include "toolkit/platform/browser/AccessibilityScript.h"
#include "toolkit/platform/browser/PageWindows.h"

namespace tk::platform::browser {
namespace {

// Set by the platform's constructor and cleared by its destructor; it owns nothing.
BrowserPlatform* theCurrent = nullptr;

unsigned pageId(WindowId id) {
    return static_cast<unsigned>(id);
}

// A ratio of 1 is 96 pixels per inch, so 1.5 gives 144. The result stays between 48 and 768, which
// also keeps densityChanged from dividing by zero.
int densityOf(double devicePixelRatio) {
    return std::clamp(static_cast<int>(std::lround(96.0 * devicePixelRatio)), 48, 96 * 8);
}

enum PointerKind { Press = 0, Move = 1, Release = 2 };

// The DOM numbers the middle button 1 and the right one 2. Every other value counts as Left,
// including the -1 that a pointer move carries.
MouseButton buttonOf(int domButton) {
    return domButton == 1 ? MouseButton::Middle : domButton == 2 ? MouseButton::Right : MouseButton::Left;
}

}  // namespace

// ---- the window ----

BrowserWindow::BrowserWindow(BrowserPlatform& platform, const WindowOptions& options, EventSink& events)
    : platform_(platform),
      options_(options),
      events_(events),
      pixelsPerInch_(platform.pixelsPerInch()),
      frame_(options.icon, options.dialog),
      caption_(options.caption) {
    // insets() needs the frame and the density, both initialised by now. An ordinary window is
    // given its outer box, so its client is what the frame leaves, at least zero; a dialog is
    // given its client size and the frame goes around it.
    const FrameInsets m = insets();
    if (options.dialog) {
        client_ = options.dialogClientSize;
    } else {
        client_ = {std::max(0, options.outerBounds.width - m.width()),
                   std::max(0, options.outerBounds.height - m.height())};
        position_ = {options.outerBounds.left, options.outerBounds.top};
    }
    // Never followed: windows are found by id, so that an owner gone is simply not found.
    if (options.transientFor) owner_ = static_cast<const BrowserWindow*>(options.transientFor)->id();
    // The copied options stay for the window's whole life, so their pointers to the caller's
    // objects are cleared once used.
    options_.transientFor = nullptr;
    options_.icon = nullptr;
    tkb_create(pageId(id()), options.dialog ? 1 : 0);
    tkb_setBox(pageId(id()), position_.x, position_.y, outer().width, outer().height);
    if (!options.dialog) tkb_setPageTitle(options.applicationTitle.c_str());
    // Registered last, when the window is complete. It is on top of the list but still hidden, so
    // activation cannot pass to it before show().
    platform_.added(*this);
}

BrowserWindow::~BrowserWindow() {
    // Leaves the list before its canvas goes, so that the activation passed on cannot come back to
    // this window.
    platform_.removed(*this);
    tkb_destroy(pageId(id()));
}

void BrowserWindow::setCaption(const std::string& utf8) {
    caption_ = utf8;
    if (visible_) paintFrame();
}

void BrowserWindow::moveTo(gfx::Point outerTopLeft) {
    position_ = outerTopLeft;
    tkb_setBox(pageId(id()), position_.x, position_.y, outer().width, outer().height);
}

void BrowserWindow::place(const Placement& intent) {
    std::optional<gfx::Rect> owner;
    if (intent.kind == Placement::Kind::CentredOnOwner && owner_)
        if (const BrowserWindow* other = platform_.window(*owner_)) owner = other->outerBounds();
    // When placedAt gives no position, the window stays where it is.
    if (const auto at = placedAt(intent, outer(), platform_.desktopSize(), owner)) moveTo(*at);
}

void BrowserWindow::show() {
    if (visible_) return;
    // Set before painting and before activate(), because setActive repaints the frame only for a
    // visible window. The frame is painted before the page shows the canvas, so that it does not
    // appear bare.
    visible_ = true;
    paintFrame();
    tkb_setVisible(pageId(id()), 1);
    platform_.raise(*this);
    activate(true);
}

void BrowserWindow::hide() {
    if (!visible_) return;
    // Cleared first, so the deactivation that follows pushes its event without painting. The held
    // press is forgotten too, and a release that comes later is ignored.
    visible_ = false;
    tkb_setVisible(pageId(id()), 0);
    pressedOn_.reset();
    platform_.passActivationOn(*this);
}

void BrowserWindow::setOuterBounds(gfx::Rect outer) {
    const FrameInsets m = insets();
    client_ = {std::max(0, outer.width - m.width()), std::max(0, outer.height - m.height())};
    position_ = {outer.left, outer.top};
    // Forgets what the canvas showed, so the next present() is planned from nothing instead of
    // relying on pixels from before the resize.
    shown_ = {};
    // The parameter hides the method, hence `this->`. The box is computed back from the client
    // size, which was kept from going below zero, so it can be larger than the one asked for.
    tkb_setBox(pageId(id()), position_.x, position_.y, this->outer().width, this->outer().height);
    if (visible_) paintFrame();
    push(ClientResized{client_});
}

void BrowserWindow::present(const gfx::Canvas& canvas, gfx::Rect area, const CanvasPlacement& placement) {
    // The page's canvas keeps what it shows, so the parts come straight from the core's canvas.
    const PresentPlan plan = planPresent(shown_, {client_, canvas.size(), area, placement, background_});
    // The plan speaks of client positions but the page's canvas includes the frame: with a left
    // inset of 4, client x 10 lands at 14.
    const FrameInsets m = insets();
    for (const CanvasPlacement::Part& part : plan.screen.copies)
        putPixels(canvas, part.canvas, {m.left + part.client.x, m.top + part.client.y});
    for (const gfx::Rect& fill : plan.screen.fills) fillClient(fill);
    shown_ = plan.shown;
}

void BrowserWindow::putPixels(const gfx::Canvas& from, gfx::Rect area, gfx::Point to) {
    // Clipped to the source canvas, so that no row is read past its end.
    area = area.intersected({0, 0, from.width(), from.height()});
    if (area.empty()) return;
    // Four bytes a pixel, so 100 by 50 takes 20000. The cast comes first so that the product is
    // not computed in int, and the buffer is a member so that its storage is reused.
    rgba_.resize(static_cast<std::size_t>(area.width) * area.height * 4);
    std::uint8_t* out = rgba_.data();
    for (int y = area.top; y < area.bottom(); ++y) {
        const gfx::Pixel* row = from.pixels() + static_cast<std::size_t>(y) * from.width();
        for (int x = area.left; x < area.right(); ++x) {
            // Red is in bits 16 to 23, green in 8 to 15 and blue in 0 to 7. The top byte is
            // ignored and alpha is always full: 0x00336699 goes out as 33 66 99 FF.
            const gfx::Pixel p = row[x];
            *out++ = static_cast<std::uint8_t>(p >> 16);
            *out++ = static_cast<std::uint8_t>(p >> 8);
            *out++ = static_cast<std::uint8_t>(p);
            *out++ = 0xFF;
        }
    }
    tkb_putPixels(pageId(id()), rgba_.data(), area.width, area.height, to.x, to.y);
}

void BrowserWindow::fillClient(gfx::Rect area) {
    const FrameInsets m = insets();
    tkb_fill(pageId(id()), m.left + area.left, m.top + area.top, area.width, area.height,
             background_.value_or(0));
}

namespace {

// The frame's pixels onto the window's canvas on the page.
class PageFrameSurface final : public FrameSurface {
public:
    explicit PageFrameSurface(BrowserWindow& window) : window_(window) {}
    // The frame already draws in outer coordinates, which are the canvas's own, so nothing is
    // shifted here.
    void fill(gfx::Rect area, gfx::Rgb colour) override {
        tkb_fill(pageId(window_.id()), area.left, area.top, area.width, area.height, colour);
    }
    void put(const gfx::Canvas& pixels, gfx::Point at) override {
        window_.putPixels(pixels, {0, 0, pixels.width(), pixels.height()}, at);
    }

private:
    BrowserWindow& window_;
};

}  // namespace

void BrowserWindow::paintFrame() {
    PageFrameSurface surface(*this);
    frame_.paint(surface, outer(), pixelsPerInch_, {caption_, active_, closePressed_},
                 platform_.captionFont(pixelsPerInch_));
}

void BrowserWindow::requestClipboardText() {
    tkb_readClipboard(pageId(id()));
}

void BrowserWindow::clipboardAnswered(std::optional<std::string> utf8) {
    push(ClipboardTextArrived{std::move(utf8)});
}

bool BrowserWindow::servesAccessibility() const {
    return platform_.servesReaders();
}

void BrowserWindow::publishAccessibility(const AccessibleTree& tree,
                                         const std::vector<AccessibleChange>& changes) {
    const FrameInsets m = insets();
    AccessibilityScript page(pageId(id()), {m.left, m.top});
    accessibility_.publish(tree, changes, page);
}

void BrowserWindow::readerAction(const AccessibleAction& action) {
    // A reader's input is input: a hidden or disabled window takes none.
    if (visible_ && inputEnabled_) push(action);
}

// Follows one press until its release. pressedOn_ holds the part where it began, and later moves
// and the release belong to that part wherever the pointer is, so a drag out of the client still
// reports, even at negative positions. With insets of 4 and 23, outer (10, 30) becomes client (6,
// 7).
void BrowserWindow::pointer(int kind, gfx::Point at, int button, unsigned modifiers, std::uint32_t time) {
    if (!visible_) return;
    const FrameInsets m = insets();
    const auto mouse = [&](auto event) {
        event.position = {at.x - m.left, at.y - m.top};
        event.button = buttonOf(button);
        event.modifiers = modifiers;
        event.time = time;
        return event;
    };
    if (kind == Press) {
        if (pressedOn_) return;  // a second button while one is held
        // A disabled window is raised too, but not activated. Activation comes before the press is
        // reported, so the core hears Activated ahead of MousePressed.
        platform_.raise(*this);
        if (inputEnabled_) activate(true);
        pressedOn_ = frame_.hit(at, outer(), pixelsPerInch_);
        switch (*pressedOn_) {
            case ClassicFrame::Part::Client:
                if (inputEnabled_)
                    push(mouse(MousePressed{}));
                else
                    pressedOn_.reset();
                break;
            case ClassicFrame::Part::Caption:
                grab_ = at;
                break;
            case ClassicFrame::Part::CloseButton:
                closePressed_ = true;
                paintFrame();
                break;
            case ClassicFrame::Part::Border:
                // Nothing follows a press on the border, so it is forgotten at once and the Border
                // case further down only completes the switch.
                pressedOn_.reset();
                break;
        }
        return;
    }
    if (!pressedOn_) return;  // moves with no button held report nothing
    const bool overClose = frame_.hit(at, outer(), pixelsPerInch_) == ClassicFrame::Part::CloseButton;
    switch (*pressedOn_) {
        case ClassicFrame::Part::Client:
            if (kind == Move)
                push(mouse(MouseMoved{}));
            else
                push(mouse(MouseReleased{}));
            break;
        case ClassicFrame::Part::Caption:
            // `at` is relative to the window, which moves along, so its distance from the grab is
            // what is left to travel. A window at (100, 100) grabbed at (50, 10), with the pointer
            // now at (57, 8), goes to (107, 98).
            moveTo({position_.x + at.x - grab_.x, position_.y + at.y - grab_.y});
            break;
        case ClassicFrame::Part::CloseButton:
            // The button looks pressed only while held with the pointer over it, and is repainted
            // only on a change. Releasing elsewhere closes nothing.
            if (closePressed_ != (overClose && kind == Move)) {
                closePressed_ = overClose && kind == Move;
                paintFrame();
            }
            if (kind == Release && overClose) push(CloseRequested{});
            break;
        case ClassicFrame::Part::Border:
            break;
    }
    if (kind == Release) pressedOn_.reset();
}

void BrowserWindow::key(bool pressed, const KeyEvent& key) {
    if (!visible_ || !inputEnabled_) return;
    if (pressed)
        push(KeyPressed{key});
    else
        push(KeyReleased{key});
}

// Only a request: the platform decides and answers through setActive. A deactivation counts only
// from the window that is active now, so a late one cannot take the activation from its successor.
void BrowserWindow::activate(bool active) {
    if (active)
        platform_.activate(this);
    else if (platform_.activeWindow() == this)
        platform_.activate(nullptr);
}

void BrowserWindow::setActive(bool active) {
    active_ = active;
    if (visible_) paintFrame();
    if (active)
        push(Activated{});
    else
        push(Deactivated{});
}

void BrowserWindow::densityChanged(int pixelsPerInch) {
    if (pixelsPerInch == pixelsPerInch_) return;
    // The client as the core will lay it out at the new density, the frame at its own new
    // size, around the same centre: the box a window system proposes.
    const gfx::Size client{client_.width * pixelsPerInch / pixelsPerInch_,
                           client_.height * pixelsPerInch / pixelsPerInch_};
    // Taken before pixelsPerInch_ changes, since outer() depends on it.
    const gfx::Point centre{position_.x + outer().width / 2, position_.y + outer().height / 2};
    pixelsPerInch_ = pixelsPerInch;
    const gfx::Size box = frame_.outer(client, pixelsPerInch);
    // Only a proposal: client_ and the page's box keep their old values until setOuterBounds is
    // called. A client 300 wide going from 96 to 144 is proposed at 450, plus the frame.
    push(DensityChanged{pixelsPerInch, gfx::Rect{centre.x - box.width / 2, centre.y - box.height / 2,
                                                 box.width, box.height}});
}

// ---- the platform ----

BrowserPlatform::BrowserPlatform(std::shared_ptr<gfx::FontEngine> fonts)
    : fonts_(std::move(fonts)), pixelsPerInch_(densityOf(tkb_devicePixelRatio())) {
    // The page hands over allocated memory that must be freed here, after the copy into pageName_.
    const std::unique_ptr<char, decltype(&std::free)> name(tkb_pageName(), &std::free);
    pageName_ = name.get();
    // Checked before theCurrent is set. A constructor that throws runs no destructor, so the first
    // platform stays current.
    if (theCurrent) throw std::logic_error("a page holds one browser platform at a time");
    theCurrent = this;
}

BrowserPlatform::~BrowserPlatform() {
    theCurrent = nullptr;
}

BrowserPlatform* BrowserPlatform::current() {
    return theCurrent;
}

std::optional<gfx::Size> BrowserPlatform::desktopSize() const {
    return gfx::Size{tkb_desktopWidth(), tkb_desktopHeight()};
}

std::unique_ptr<Window> BrowserPlatform::createWindow(const WindowOptions& options, EventSink& events) {
    return std::make_unique<BrowserWindow>(*this, options, events);
}

void BrowserPlatform::waitForEvents(std::optional<std::chrono::milliseconds>) {
    throw std::logic_error("a web page cannot wait for events: its host steps the program with pump()");
}

void BrowserPlatform::setClipboardText(const std::string& utf8) {
    tkb_writeClipboard(utf8.c_str());
}

BrowserWindow* BrowserPlatform::window(WindowId id) const {
    for (BrowserWindow* w : windows_)
        if (w->id() == id) return w;
    return nullptr;
}

void BrowserPlatform::activate(BrowserWindow* window) {
    if (active_ == window) return;
    // active_ changes before either window is told, so both see the new state, and the old
    // window's Deactivated comes before the new one's Activated.
    if (BrowserWindow* previous = std::exchange(active_, window)) previous->setActive(false);
    if (window) window->setActive(true);
}

void BrowserPlatform::setDevicePixelRatio(double ratio) {
    pixelsPerInch_ = densityOf(ratio);
    for (BrowserWindow* w : windows_) w->densityChanged(pixelsPerInch_);
}

const gfx::Font& BrowserPlatform::captionFont(int pixelsPerInch) {
    // A density asked for the first time gets an empty entry, filled below. Entries are not
    // removed, so the reference lasts as long as the platform.
    auto& font = captionFonts_[pixelsPerInch];
    if (!font) font = fonts_->open(captionFontSpec(pixelsPerInch));
    return *font;
}

void BrowserPlatform::added(BrowserWindow& window) {
    windows_.push_back(&window);
}

void BrowserPlatform::removed(BrowserWindow& window) {
    std::erase(windows_, &window);
    // A window going reports nothing more, not even its deactivation; the activation passes on.
    if (active_ != &window) return;
    // Cleared first, so that activate() finds no previous window and does not call into the one
    // being destroyed.
    active_ = nullptr;
    activateTopmostBut(nullptr);
}

void BrowserPlatform::raise(BrowserWindow& window) {
    // Moving it to the end makes it the topmost; the page is told as well, to keep its stacking
    // the same.
    std::erase(windows_, &window);
    windows_.push_back(&window);
    tkb_raise(pageId(window.id()));
}

void BrowserPlatform::passActivationOn(BrowserWindow& from) {
    if (active_ == &from) activateTopmostBut(&from);
}

// To the topmost other window still shown, as a window manager gives the activation back.
void BrowserPlatform::activateTopmostBut(const BrowserWindow* except) {
    for (auto it = windows_.rbegin(); it != windows_.rend(); ++it)
        if (*it != except && (*it)->visible()) return activate(*it);
    activate(nullptr);
}

}  // namespace tk::platform::browser
