#pragma once

// What a key press in a web page means to the core: the page hands over the DOM's names for
// it (KeyboardEvent.key and .code) and this gives the key and the text it types, by the same
// rules as the keysym-speaking backends.

#include <string_view>

#include "toolkit/platform/Event.h"

namespace tk::platform::browser {

// `key` is KeyboardEvent.key ("a", "è", "Enter", "ArrowLeft", "Dead", ...), `code` the
// physical key ("KeyC"): Ctrl+C copies under a layout whose C key types another letter.
KeyEvent keyFromDom(std::string_view key, std::string_view code, unsigned modifiers);

}  // namespace tk::platform::browser
