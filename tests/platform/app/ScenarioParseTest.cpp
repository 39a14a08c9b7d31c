/*
 * Feeds short scripts to eng::parseScenario and checks which numbers it accepts. The first test
 * puts one bad line at a time into an otherwise good script and expects a false return and an
 * error string giving file, line and reason. The second parses values at or near the ends of their
 * ranges and reads them back from the commands of the filled Scenario. No script is run, so
 * neither test needs a world or an engine.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/app/Scenario.h"

namespace {

// Numbers are checked when the script is read, so a bad one stops the script before anything runs
// (the runner exits 2) instead of hanging, doing nothing or storing a wrapped value.
TEST(ScenarioParse, NumbersOutsideTheirRangesStopTheScriptAtItsLine) {
    struct Case {
        const char* line;
        // Matched anywhere in the message, so some cases give only its beginning and leave the
        // range out.
        const char* reason;
    };
    const std::vector<Case> cases = {
        {"timescale 1e30", "timescale wants a number 0 .. 100"},
        {"timescale -1", "timescale wants a number"},
        {"timescale nan", "timescale wants a number"},
        {"frames 1e300", "frames wants a whole number 0 .. 1000000"},
        {"frames 3000000000", "frames wants a whole number"},
        {"frames 2.5", "frames wants a whole number"},
        {"frames -1", "frames wants a whole number"},
        {"frames 10x", "frames wants a whole number"},
        {"seconds inf", "seconds wants a number"},
        {"seconds 1e9", "seconds wants a number"},
        {"until Box.Transform.position.y > 1 within 1e300", "within wants seconds"},
        {"pref set Coin 99999999999", "pref set wants a whole number -2147483648 .. 2147483647"},
        {"pref set Coin 1.5", "pref set wants a whole number"},
        {"pref set-float Speed 1e40", "pref set-float wants a finite number"},
        {"pref set-float Speed nan", "pref set-float wants a finite number"},
        {"pref put Coin 1", "pref wants: set KEY INT"},
        {"host ring Main", "host wants: reward KEY"},
        {"dump world out.json", "dump wants prefs FILE or scene FILE"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        eng::Scenario s;
        std::string error;
        // The bad line comes third, after a good command and a blank line, so the expected
        // "t.scn:3: " also shows that blank lines are counted.
        EXPECT_FALSE(eng::parseScenario(std::string("log start\n\n") + c.line + "\nframes 1\n", "t.scn", s, error));
        EXPECT_EQ(error.rfind("t.scn:3: ", 0), 0u) << error;
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
}

TEST(ScenarioParse, NumbersAtTheEdgesOfTheirRangesAreKept) {
    eng::Scenario s;
    std::string error;
    ASSERT_TRUE(eng::parseScenario("frames 1000000\nseconds 0.25\ntimescale 100\npref set Coin 2147483647\n"
                                   "pref set Debt -2147483648\npref set-float Speed -2.5\n"
                                   "until Box.Transform.position.y > 1 within 1.5\n",
                                   "t.scn", s, error))
        << error;
    // Each command here keeps its value in the same double, which holds both 32-bit limits
    // exactly. For until that value is the 1.5 after within, not the 1 it compares with.
    std::vector<double> numbers;
    for (const auto& c : s.commands) numbers.push_back(c.number);
    EXPECT_EQ(numbers, (std::vector<double>{1000000, 0.25, 100, 2147483647.0, -2147483648.0, -2.5, 1.5}));
}

}  // namespace
