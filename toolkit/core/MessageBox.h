#pragma once

#include <string>

namespace tk {

class TApplication;

// A modal box built by the toolkit: the text word-wrapped to at most half the desktop's
// width, one "OK" button centred under it that is both default and cancel, just large
// enough, fixed size, centred on the desktop. Returns when it closes.
int showMessageBox(TApplication& application, const std::string& caption, const std::string& text);

}  // namespace tk
