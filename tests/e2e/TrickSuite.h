#pragma once

// The trick as a person performs it, written once and played on every system a driver knows:
// by mouse and by keyboard, closed on every page, at more than one density. A test program
// instantiates it for its driver with INSTANTIATE_TRICK_SUITE.

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "tests/e2e/ProgramDriver.h"

namespace e2e {

using MakeDriver = std::unique_ptr<ProgramDriver> (*)();

template <typename Driver>
std::unique_ptr<ProgramDriver> makeDriver() {
    return std::make_unique<Driver>();
}

class TrickFixture {
protected:
    explicit TrickFixture(MakeDriver make) : program_(make()) {}
    ProgramDriver& program() { return *program_; }

private:
    std::unique_ptr<ProgramDriver> program_;
};

class TheTrick : public ::testing::TestWithParam<MakeDriver>, protected TrickFixture {
protected:
    TheTrick() : TrickFixture(GetParam()) {}
};

struct ClosingCase {
    MakeDriver make;
    int advances;
    bool messageOpen;
    Closing how;
};

class TheTrickClosed : public ::testing::TestWithParam<ClosingCase>, protected TrickFixture {
protected:
    TheTrickClosed() : TrickFixture(GetParam().make) {}
};

struct DensityCase {
    MakeDriver make;
    int dotsPerInch;
};

class TheTrickAtDensity : public ::testing::TestWithParam<DensityCase>, protected TrickFixture {
protected:
    TheTrickAtDensity() : TrickFixture(GetParam().make) {}
};

// Every page, and the first and the last with the information box open, each closed in every
// way the driver's system has.
template <typename Driver>
std::vector<ClosingCase> closingCases() {
    struct Moment {
        int advances;
        bool messageOpen;
    };
    std::vector<ClosingCase> cases;
    for (const Moment moment : {Moment{0, false}, Moment{1, false}, Moment{2, false}, Moment{3, false},
                                Moment{0, true}, Moment{3, true}})
        for (const Closing how : Driver::waysToClose(moment.messageOpen))
            cases.push_back({makeDriver<Driver>, moment.advances, moment.messageOpen, how});
    return cases;
}

std::vector<DensityCase> densityCases(MakeDriver make);

void PrintTo(const ClosingCase& closing, std::ostream* out);
void PrintTo(const DensityCase& density, std::ostream* out);
std::string closingCaseName(const ::testing::TestParamInfo<ClosingCase>& info);
std::string densityCaseName(const ::testing::TestParamInfo<DensityCase>& info);

}  // namespace e2e

// The whole suite for one driver, its tests named `system`/TheTrick...
#define INSTANTIATE_TRICK_SUITE(system, Driver)                                                          \
    INSTANTIATE_TEST_SUITE_P(system, TheTrick, ::testing::Values(&::e2e::makeDriver<Driver>));           \
    INSTANTIATE_TEST_SUITE_P(system, TheTrickClosed, ::testing::ValuesIn(::e2e::closingCases<Driver>()), \
                             ::e2e::closingCaseName);                                                    \
    INSTANTIATE_TEST_SUITE_P(system, TheTrickAtDensity,                                                  \
                             ::testing::ValuesIn(::e2e::densityCases(&::e2e::makeDriver<Driver>)),       \
                             ::e2e::densityCaseName)
