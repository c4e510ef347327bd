#include "ui/Resources.h"

#include <array>

#include "ui/StoredLayout.h"

namespace Unit1 {
// The program icon, embedded from assets/corvalina.ico at build time.
std::span<const std::uint8_t> mainIcon();
// The cards of the two pictures as a screen reader names them, from assets/*.names.
std::span<const std::uint8_t> sixCardNames();
std::span<const std::uint8_t> fiveCardNames();
}  // namespace Unit1

namespace Unit1 {

tk::ResourceTable programResources() {
    static const std::array kResources{
        tk::Resource{"TFORM1", storedLayout()}, tk::Resource{"MAINICON", mainIcon()},
        tk::Resource{"CARDSSIX", sixCardNames()}, tk::Resource{"CARDSFIVE", fiveCardNames()}};
    return tk::ResourceTable(kResources);
}

}  // namespace Unit1
