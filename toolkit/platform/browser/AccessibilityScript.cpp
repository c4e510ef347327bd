/*
 * Hands a window's accessible tree to the page's script through C functions. Each method turns its
 * arguments into plain numbers and pointers and makes one call; all but the announcement send
 * window_ along, which tells the script whose node is meant. Controls are placed by adding origin_
 * to their bounds.
 */
#include "toolkit/platform/browser/AccessibilityScript.h"

#include <cstdint>

extern "C" {
// C linkage keeps these names unmangled. The strings and arrays belong to the caller, so whatever
// is needed after the call has to be copied during it.
void tkb_readerWindow(unsigned id, int role, const char* name, const char* description, unsigned states);
void tkb_readerNode(unsigned id, unsigned node, int role, const char* name, const char* text, int x, int y,
                    int width, int height, unsigned states);
void tkb_readerRemove(unsigned id, unsigned node);
void tkb_readerOrder(unsigned id, const std::uint32_t* nodes, int count);
void tkb_readerFocus(unsigned id, unsigned node);
void tkb_readerAnnounce(const char* utf8);
}

namespace tk::platform::browser {

// accessibility.js names the roles and states by these numbers.
static_assert(static_cast<int>(AccessibleRole::Dialog) == 1 &&
              static_cast<int>(AccessibleRole::PushButton) == 2 &&
              static_cast<int>(AccessibleRole::Label) == 3 && static_cast<int>(AccessibleRole::Text) == 4 &&
              static_cast<int>(AccessibleRole::Image) == 5);
// States cross as one number of combined bits: an enabled, editable control has 8 + 32 = 40 among
// them.
static_assert(IsDefault == 4 && Enabled == 8 && Editable == 32 && MultiLine == 64 && Active == 128);

void AccessibilityScript::describeWindow(const AccessibleNode& window) {
    tkb_readerWindow(window_, static_cast<int>(window.role), window.name.c_str(), window.description.c_str(),
                     window.states);
}

// Null text means that the control has none, while an empty text box sends "". With origin_ at
// (20, 30), a control at (5, 7) is sent as (25, 37).
void AccessibilityScript::describe(const AccessibleNode& control) {
    tkb_readerNode(window_, control.id, static_cast<int>(control.role), control.name.c_str(),
                   control.text ? control.text->text.c_str() : nullptr, origin_.x + control.bounds.left,
                   origin_.y + control.bounds.top, control.bounds.width, control.bounds.height,
                   control.states);
}

void AccessibilityScript::remove(AccessibleId control) {
    tkb_readerRemove(window_, control);
}

void AccessibilityScript::order(const std::vector<AccessibleId>& controls) {
    // The ids are passed in place as an array of 32-bit numbers, so their size has to match.
    static_assert(sizeof(AccessibleId) == sizeof(std::uint32_t));
    tkb_readerOrder(window_, controls.data(), static_cast<int>(controls.size()));
}

void AccessibilityScript::focus(AccessibleId control) {
    tkb_readerFocus(window_, control);
}

void AccessibilityScript::announce(const std::string& utf8) {
    tkb_readerAnnounce(utf8.c_str());
}

}  // namespace tk::platform::browser
