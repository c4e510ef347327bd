/*
 * Checks that a colour lookup throws std::invalid_argument for the undefined indexes 25 and 29 and
 * for a negative one, while accepting the last gradient caption colour.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "toolkit/graphics/SystemColors.h"

namespace tk::gfx {
namespace {

TEST(SystemColors, IndexesTheWindowSystemLeavesUndefinedAreRefused) {
    EXPECT_NO_THROW(systemColor(SystemColor::GradientInactiveCaption));
    EXPECT_THROW(systemColor(static_cast<SystemColor>(25)), std::invalid_argument);
    EXPECT_THROW(systemColor(static_cast<SystemColor>(29)), std::invalid_argument);
    EXPECT_THROW(systemColor(static_cast<SystemColor>(-1)), std::invalid_argument);
}

}  // namespace
}  // namespace tk::gfx
