#pragma once

// The resources the program carries inside its executable: the main window's stored
// layout (TFORM1) and the icon (MAINICON).

#include "toolkit/core/application/ResourceTable.h"

namespace Unit1 {

tk::ResourceTable programResources();

}  // namespace Unit1
