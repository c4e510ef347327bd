#pragma once

// What a shell command printed on standard output (the compositors' own tools: weston-debug,
// swaymsg, grim).

#include <string>

namespace e2e {

std::string commandOutput(const std::string& command);

}  // namespace e2e
