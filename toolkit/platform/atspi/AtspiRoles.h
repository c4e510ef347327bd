#pragma once

// The core's roles and states in AT-SPI's numbers and names.

#include <array>
#include <cstdint>
#include <utility>

#include "toolkit/platform/Accessibility.h"

namespace tk::platform::atspi {

inline constexpr std::uint32_t kApplicationRole = 75;

inline std::uint32_t roleNumber(AccessibleRole role) {
    switch (role) {
        case AccessibleRole::Window:
            return 23;  // frame
        case AccessibleRole::Dialog:
            return 16;
        case AccessibleRole::PushButton:
            return 43;
        case AccessibleRole::Label:
            return 29;
        case AccessibleRole::Text:
            return 61;
        case AccessibleRole::Image:
            return 27;
    }
    return 67;  // unknown
}

inline const char* roleName(AccessibleRole role) {
    switch (role) {
        case AccessibleRole::Window:
            return "frame";
        case AccessibleRole::Dialog:
            return "dialog";
        case AccessibleRole::PushButton:
            return "push button";
        case AccessibleRole::Label:
            return "label";
        case AccessibleRole::Text:
            return "text";
        case AccessibleRole::Image:
            return "image";
    }
    return "unknown";
}

// Each core state with the AT-SPI states it stands for (number, name as events spell it).
struct StateMeaning {
    AccessibleState state;
    std::uint32_t number;
    const char* name;
};

inline constexpr std::array kStateMeanings{
    StateMeaning{Active, 1, "active"},         StateMeaning{Editable, 7, "editable"},
    StateMeaning{Enabled, 8, "enabled"},       StateMeaning{Enabled, 24, "sensitive"},
    StateMeaning{Focusable, 11, "focusable"},  StateMeaning{Focused, 12, "focused"},
    StateMeaning{Modal, 16, "modal"},          StateMeaning{MultiLine, 17, "multi-line"},
    StateMeaning{Visible, 25, "showing"},      StateMeaning{Visible, 30, "visible"},
    StateMeaning{IsDefault, 39, "is-default"},
};

// The two 32-bit words of AT-SPI's state set.
inline std::array<std::uint32_t, 2> stateBits(const AccessibleNode& node) {
    std::array<std::uint32_t, 2> bits{0, 0};
    for (const StateMeaning& s : kStateMeanings)
        if (node.has(s.state)) bits[s.number / 32] |= 1u << (s.number % 32);
    // A text box that cannot be edited says so; its text can be selected either way.
    if (node.text) {
        if (!node.has(Editable)) bits[43 / 32] |= 1u << (43 % 32);
        bits[38 / 32] |= 1u << (38 % 32);
    }
    return bits;
}

}  // namespace tk::platform::atspi
