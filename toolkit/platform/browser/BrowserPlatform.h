#pragma once

// The window system of a web page. The page is the desktop: each window is a canvas on it,
// in device pixels, with a frame the backend draws itself (ClassicFrame) and moves when its
// caption is dragged. The page's script (browser.js and the page's host) hands input over
// through the functions of BrowserInput.h, which push the events; nothing here ever waits,
// since a browser's main thread must not: the host steps the program with
// TApplication::pump after each input and when the wake-up it returned has come. Screen
// readers find each window's controls as elements over its canvas (PageAccessibility.h).

#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "toolkit/graphics/FontEngine.h"
#include "toolkit/platform/Platform.h"
#include "toolkit/platform/PresentPlan.h"
#include "toolkit/platform/browser/PageAccessibility.h"
#include "toolkit/platform/frame/ClassicFrame.h"

namespace tk::platform::browser {

class BrowserPlatform;

class BrowserWindow final : public Window {
public:
    BrowserWindow(BrowserPlatform& platform, const WindowOptions& options, EventSink& events);
    ~BrowserWindow() override;

    void setCaption(const std::string& utf8) override;
    void moveTo(gfx::Point outerTopLeft) override;
    void place(const Placement& intent) override;
    std::optional<gfx::Rect> outerBounds() const override {
        return gfx::Rect{position_.x, position_.y, outer().width, outer().height};
    }
    gfx::Size clientSize() const override { return client_; }
    void show() override;
    void hide() override;
    void setInputEnabled(bool on) override { inputEnabled_ = on; }
    using Window::present;
    void present(const gfx::Canvas& canvas, gfx::Rect area, const CanvasPlacement& placement) override;
    void requestClipboardText() override;
    void setBackground(gfx::Rgb colour) override { background_ = colour; }
    std::optional<int> pixelsPerInch() const override { return pixelsPerInch_; }
    void setOuterBounds(gfx::Rect outer) override;
    bool servesAccessibility() const override;
    void publishAccessibility(const AccessibleTree& tree,
                              const std::vector<AccessibleChange>& changes) override;

    // Input from the page, in the window's outer coordinates.
    void pointer(int kind, gfx::Point at, int button, unsigned modifiers, std::uint32_t time);
    void key(bool pressed, const KeyEvent& key);
    void activate(bool active);
    // The platform's word on activation: the frame shows it and the core hears of it.
    void setActive(bool active);
    void densityChanged(int pixelsPerInch);
    void clipboardAnswered(std::optional<std::string> utf8);
    // A screen reader's action on one of the window's controls.
    void readerAction(const AccessibleAction& action);

    // Copies `area` of `from` onto the window's canvas at `to` (outer coordinates).
    void putPixels(const gfx::Canvas& from, gfx::Rect area, gfx::Point to);

    WindowId id() const { return options_.id; }
    // The caption its frame shows, UTF-8.
    const std::string& caption() const { return caption_; }
    bool visible() const { return visible_; }
    bool dialog() const { return options_.dialog; }

private:
    FrameInsets insets() const { return frame_.insets(pixelsPerInch_); }
    gfx::Size outer() const { return frame_.outer(client_, pixelsPerInch_); }
    void push(EventData data) { events_.push({options_.id, std::move(data)}); }
    void paintFrame();
    void fillClient(gfx::Rect area);

    BrowserPlatform& platform_;
    WindowOptions options_;
    std::optional<WindowId> owner_;  // a box's owner (transientFor)
    EventSink& events_;
    int pixelsPerInch_;
    ClassicFrame frame_;
    gfx::Size client_;
    gfx::Point position_;
    std::string caption_;  // UTF-8
    bool visible_ = false;
    bool active_ = false;
    bool inputEnabled_ = true;
    std::optional<gfx::Rgb> background_;
    ShownFrame shown_;
    // The press the window follows until its release: into the client, on the caption (a
    // move, `grab` inside the frame), or on the close button.
    std::optional<ClassicFrame::Part> pressedOn_;
    gfx::Point grab_;
    bool closePressed_ = false;
    std::vector<std::uint8_t> rgba_;  // staging for the page's RGBA pixels
    PageAccessibility accessibility_;
};

class BrowserPlatform final : public Platform {
public:
    // `fonts` draws the windows' captions.
    explicit BrowserPlatform(std::shared_ptr<gfx::FontEngine> fonts);
    ~BrowserPlatform() override;

    // The page's own name stands in for the executable's: the HTML file's, or the folder's
    // for an index page ("/Corvalina/" is "/Corvalina").
    std::string executablePath() const override { return pageName_; }
    std::optional<gfx::Size> desktopSize() const override;
    int pixelsPerInch() const override { return pixelsPerInch_; }
    std::unique_ptr<Window> createWindow(const WindowOptions& options, EventSink& events) override;
    // A page never waits: the host steps the program instead.
    void waitForEvents(std::optional<std::chrono::milliseconds> timeout) override;
    void setClipboardText(const std::string& utf8) override;

    // The one platform the page's input goes to, while it exists.
    static BrowserPlatform* current();
    BrowserWindow* window(WindowId id) const;
    // The window that takes the keys: the active one.
    BrowserWindow* activeWindow() const { return active_; }
    void activate(BrowserWindow* window);
    void setDevicePixelRatio(double ratio);
    // A page cannot tell whether a screen reader reads it, so it serves one from when the host
    // says (once the window is first drawn, so that the first drawing waits for nothing).
    void serveReaders() { servesReaders_ = true; }
    bool servesReaders() const { return servesReaders_; }

    // Bookkeeping of the windows: stacking and activation.
    void added(BrowserWindow& window);
    void removed(BrowserWindow& window);
    void raise(BrowserWindow& window);
    void passActivationOn(BrowserWindow& from);
    // The caption bars' font at a density, opened once.
    const gfx::Font& captionFont(int pixelsPerInch);

private:
    void activateTopmostBut(const BrowserWindow* except);

    std::shared_ptr<gfx::FontEngine> fonts_;
    std::string pageName_;
    int pixelsPerInch_ = 96;
    std::vector<BrowserWindow*> windows_;  // bottom to top
    BrowserWindow* active_ = nullptr;
    bool servesReaders_ = false;
    std::unordered_map<int, std::shared_ptr<const gfx::Font>> captionFonts_;
};

}  // namespace tk::platform::browser
