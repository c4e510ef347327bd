#include "ui/Resources.h"

#include <array>

#include "ui/StoredLayout.h"

namespace Unit1 {
// The program icon, embedded from assets/corvalina.ico at build time.
std::span<const std::uint8_t> mainIcon();
}  // namespace Unit1

namespace Unit1 {

tk::ResourceTable programResources() {
    static const std::array kResources{tk::Resource{"TFORM1", storedLayout()}, tk::Resource{"MAINICON", mainIcon()}};
    return tk::ResourceTable(kResources);
}

}  // namespace Unit1
