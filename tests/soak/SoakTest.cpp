// A long random soak of the whole program on the headless platform. The seed is random
// unless CORVALINA_SOAK_SEED gives one; CORVALINA_SOAK_ACTIONS sets the budget.

#include <gtest/gtest.h>

#include <cstdlib>
#include <iostream>
#include <random>
#include <string>

#include "tests/soak/TrickSoak.h"

namespace corvalina::soak {
namespace {

constexpr long kDefaultActions = 100'000;

// The value of an environment variable as a number, or `fallback` when it is unset.
std::uint64_t numberFromEnvironment(const char* name, std::uint64_t fallback) {
    const char* text = std::getenv(name);
    if (!text || !*text) return fallback;
    std::size_t used = 0;
    const std::uint64_t value = std::stoull(text, &used);
    if (used != std::string(text).size())
        throw std::invalid_argument(std::string(name) + " is not a number: " + text);
    return value;
}

TEST(TrickSoak, RandomInputNeverBreaksTheTrick) {
    const std::uint64_t seed = numberFromEnvironment("CORVALINA_SOAK_SEED", std::random_device{}());
    const auto actions = static_cast<long>(numberFromEnvironment("CORVALINA_SOAK_ACTIONS", kDefaultActions));
    std::cout << "soak: seed " << seed << ", " << actions << " actions" << std::endl;

    SoakTally tally;
    try {
        tally = TrickSoak(seed, actions).run();
    } catch (const SoakFailure& failure) {
        FAIL() << failure.what() << "\nrepeat with CORVALINA_SOAK_SEED=" << seed
               << " CORVALINA_SOAK_ACTIONS=" << actions;
    }
    std::cout << "soak: " << tally.actions << " actions over " << tally.runs << " runs; "
              << tally.endsByFourthPress << " ended by the fourth press, " << tally.endsByClose
              << " by a close request; " << tally.messagesShown << " information messages; page 3 reached "
              << tally.page3Reached << " times; text edited in " << tally.runsThatEditedText << " runs"
              << std::endl;
    // A soak that never gets through the trick or never opens the message tests little.
    if (actions >= 10'000) {
        EXPECT_GT(tally.endsByFourthPress, 0) << "seed " << seed;
        EXPECT_GT(tally.messagesShown, 0) << "seed " << seed;
        EXPECT_GT(tally.runsThatEditedText, 0) << "seed " << seed;
    }
}

}  // namespace
}  // namespace corvalina::soak
