#pragma once

#include <stdexcept>

namespace tk::layout {

// Any fault in a layout, text or stored: the message says what was wrong and where.
class LayoutError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace tk::layout
