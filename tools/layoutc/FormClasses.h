#pragma once

#include <string_view>

#include "toolkit/core/binding/FormBindings.h"

namespace layoutc {

// The program's form classes whose layouts this compiler checks; null for another name.
const tk::FormBindings* findFormClass(std::string_view className);

}  // namespace layoutc
