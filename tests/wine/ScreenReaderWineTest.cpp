// Corvalina.exe as a Windows screen reader meets it: read_the_trick.exe, another program of
// the Wine session, reads the window through MSAA and presses the buttons until the trick
// has ended (ReadTheTrick.cpp has the checks). The program ends as it does for a person.

#include <iostream>
#include <string>

#include "tests/wine/CorvalinaUnderWine.h"

namespace wine {
namespace {

using CorvalinaReadByAScreenReader = CorvalinaUnderWine;

TEST_F(CorvalinaReadByAScreenReader, ReadsEachPageAndPlaysTheTrickToItsEndThroughMsaa) {
    start();
    ASSERT_TRUE(waitForPage(e2e::titlePage()));
    std::string output;
    const int code = session().run({READ_THE_TRICK_EXE, std::to_string(mainWindow().handle)}, &output);
    std::cout << output;
    EXPECT_EQ(code, 0) << output;
    EXPECT_EQ(waitForExit(), 0);
}

}  // namespace
}  // namespace wine
