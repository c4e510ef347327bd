#pragma once

// The CLIPBOARD selection. Copying takes ownership and keeps the text to answer other
// programs' requests (TARGETS, UTF8_STRING, STRING); pasting asks the owner for UTF8_STRING,
// then STRING, and waits a bounded time for the answer. The selection is held by a small
// input-only window of its own, made on first use.

#include <optional>
#include <string>

#include "toolkit/platform/x11/Connection.h"
#include "toolkit/platform/x11/Xlib.h"

namespace tk::platform::x11 {

class Clipboard {
public:
    explicit Clipboard(Connection& connection) : connection_(connection) {}
    ~Clipboard();
    Clipboard(const Clipboard&) = delete;
    Clipboard& operator=(const Clipboard&) = delete;

    void setText(const std::string& utf8);
    std::optional<std::string> text();

    // True when `event` was for the clipboard's window (it is then handled).
    bool handle(const XEvent& event);

private:
    ::Window window();
    void answer(const XSelectionRequestEvent& request);
    bool writeTarget(::Window requestor, Atom property, Atom target);
    std::optional<std::string> convert(Atom target);

    Connection& connection_;
    ::Window window_ = None;
    std::optional<std::string> owned_;  // our text while we own the selection
};

}  // namespace tk::platform::x11
