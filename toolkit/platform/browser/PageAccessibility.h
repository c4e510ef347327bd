#pragma once

// A window's description as a screen reader finds it on a web page: an element for each
// control over its pixels, updated only where the core says something changed, and a polite
// announcement of what comes into view as the window's content changes (a page of the program
// turning), which the elements' own changes would not make a reader say.

#include <string>
#include <vector>

#include "toolkit/platform/Accessibility.h"

namespace tk::platform::browser {

// What the page does with the description: accessibility.js in a browser.
class AccessiblePage {
public:
    virtual ~AccessiblePage() = default;
    // The window itself (nodes[0]): its role, caption, message and states.
    virtual void describeWindow(const AccessibleNode& window) = 0;
    // A control's element, made or brought up to date.
    virtual void describe(const AccessibleNode& control) = 0;
    virtual void remove(AccessibleId control) = 0;
    // The controls' reading order (each of them described before).
    virtual void order(const std::vector<AccessibleId>& controls) = 0;
    // The control the window's keyboard focus is on; 0: the window itself.
    virtual void focus(AccessibleId control) = 0;
    virtual void announce(const std::string& utf8) = 0;
};

class PageAccessibility {
public:
    // Brings the page from the last description to `tree`.
    void publish(const AccessibleTree& tree, const std::vector<AccessibleChange>& changes,
                 AccessiblePage& page);

private:
    AccessibleTree shown_;
};

}  // namespace tk::platform::browser
