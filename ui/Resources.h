#pragma once

// The resources the program carries inside its executable: the main window's stored
// layout (TFORM1), the icon (MAINICON) and the names of the cards its pictures show
// (CARDSSIX, CARDSFIVE).

#include "toolkit/core/application/ResourceTable.h"

namespace Unit1 {

tk::ResourceTable programResources();

}  // namespace Unit1
