#pragma once

#include <string>

namespace tk {

class TApplication;
class TForm;

// A message box built by the toolkit, owned by the application and not yet shown: the text
// word-wrapped to at most half the desktop's width, one "OK" button centred under it that is
// both default and cancel, just large enough, fixed size, centred on the desktop.
TForm& buildMessageBox(TApplication& application, const std::string& caption, const std::string& text);

}  // namespace tk
