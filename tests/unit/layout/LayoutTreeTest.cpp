/*
 * Checks that reading a value as the wrong kind throws a LayoutError naming both kinds, and that
 * equality of trees ignores source locations.
 */
#include <gtest/gtest.h>

#include <string>

#include "tests/unit/layout/LayoutPrinting.h"
#include "toolkit/core/layout/LayoutError.h"
#include "toolkit/core/layout/LayoutTree.h"

namespace tk::layout {
namespace {

TEST(LayoutTree, ReadingAValueAsAnotherKindNamesBothKinds) {
    try {
        (void)Value::string("192").asInteger();
        FAIL() << "a string was read as an integer";
    } catch (const LayoutError& error) {
        EXPECT_EQ(std::string(error.what()), "expected an integer value, found a string");
    }
    // An identifier spelled True is still no boolean, and an empty set is no empty string list:
    // nothing is converted.
    EXPECT_THROW((void)Value::identifier("True").asBoolean(), LayoutError);
    EXPECT_THROW((void)Value::set({}).asStringList(), LayoutError);
}

TEST(LayoutTree, SourceLocationsTakeNoPartInComparisons) {
    const ObjectNode fromText{"TA", "A", {{"Left", Value::integer(1), {2, 3}}}, {}, {1, 1}};
    const ObjectNode fromBinary{"TA", "A", {{"Left", Value::integer(1)}}, {}};
    EXPECT_EQ(fromText, fromBinary);
}

}  // namespace
}  // namespace tk::layout
