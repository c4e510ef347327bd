#pragma once

// The page's accessibility.js as the AccessiblePage of one window: coordinates go over in the
// window's outer device pixels, as everything browser.js places.

#include "toolkit/graphics/Geometry.h"
#include "toolkit/platform/browser/PageAccessibility.h"

namespace tk::platform::browser {

class AccessibilityScript final : public AccessiblePage {
public:
    // `clientOrigin`: where the client area starts inside the window's frame.
    AccessibilityScript(unsigned window, gfx::Point clientOrigin) : window_(window), origin_(clientOrigin) {}

    void describeWindow(const AccessibleNode& window) override;
    void describe(const AccessibleNode& control) override;
    void remove(AccessibleId control) override;
    void order(const std::vector<AccessibleId>& controls) override;
    void focus(AccessibleId control) override;
    void announce(const std::string& utf8) override;

private:
    unsigned window_;
    gfx::Point origin_;
};

}  // namespace tk::platform::browser
