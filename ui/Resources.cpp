#include "ui/Resources.h"

#include <array>

#include "ui/StoredLayout.h"

namespace Unit1 {

tk::ResourceTable programResources() {
    static const std::array kResources{tk::Resource{"TFORM1", storedLayout()}};
    return tk::ResourceTable(kResources);
}

}  // namespace Unit1
