// The cache between the program and a font engine: one font per FontSpec, per cache.

#include <gtest/gtest.h>

#include "FakeFont.h"
#include "toolkit/graphics/FontCache.h"

namespace tk::gfx {
namespace {

using test::FakeFontEngine;

TEST(FontCache, EqualSpecsAreOpenedOnceAndEachCacheKeepsItsOwn) {
    const auto engine = std::make_shared<FakeFontEngine>();
    FontCache first(engine), second(engine);
    FontSpec bold{"MS Sans Serif", -11};
    bold.bold = true;

    const auto font = first.get({"MS Sans Serif", -11});
    EXPECT_EQ(first.get({"MS Sans Serif", -11}), font);
    EXPECT_NE(first.get(bold), font);
    EXPECT_EQ(engine->opened.size(), 2u);

    // A cache made afresh (a test's, another application's) shares nothing with the first.
    EXPECT_NE(second.get({"MS Sans Serif", -11}), font);
    EXPECT_EQ(engine->opened.size(), 3u);
}

}  // namespace
}  // namespace tk::gfx
