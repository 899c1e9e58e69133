// The command line's numbers: each option takes its range, says it in --help, and a value
// outside it (or no number at all) is a usage error that names the option and the range.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "support/RunProgram.h"

namespace pc {
namespace {

// Everything one call of parseCommandLine leaves behind: its return code, whether the program is
// to end at once, the text it printed and the options it filled in.
struct Parsed {
    int code = 0;
    bool exitNow = false;
    std::string err, out;
    Options options;
};

// Runs the parser inside the test process with both output streams captured. The program name goes
// in before the pointers are collected, because a later insert could move the strings and leave
// argv pointing at freed memory. The list is taken by value since the parser gets writable
// characters.
Parsed parse(std::vector<std::string> args) {
    args.insert(args.begin(), "puppy-care");
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    Parsed p;
    testing::internal::CaptureStderr();
    testing::internal::CaptureStdout();
    p.code = parseCommandLine(int(argv.size()), argv.data(), p.options, p.exitNow);
    p.out = testing::internal::GetCapturedStdout();
    p.err = testing::internal::GetCapturedStderr();
    return p;
}

TEST(CommandLineTest, NumbersOutsideTheirRangeAreUsageErrorsNamingOptionAndRange) {
    struct Case { const char* option; const char* value; const char* range; };
    // Most bounds are tried one step outside: 2147483648 is INT_MAX + 1, 18446744073709551616 is
    // 2^64, and 31536001 is one second more than 365 days of 86400. "1e3" and "+1" would name
    // numbers within the range, yet are refused for how they are written.
    const Case cases[] = {
        {"--frames", "0", "from 1 to 2147483647"}, {"--frames", "2147483648", "from 1 to 2147483647"},
        {"--frames", "99999999999999999999", "from 1 to 2147483647"}, {"--frames", "abc", "from 1 to 2147483647"},
        {"--frames", "-1", "from 1 to 2147483647"}, {"--frames", "1.5", "from 1 to 2147483647"},
        {"--frames", "1e3", "from 1 to 2147483647"}, {"--frames", "", "from 1 to 2147483647"},
        {"--seconds", "0", "above 0 up to 31536000"}, {"--seconds", "31536001", "above 0 up to 31536000"},
        {"--seconds", "abc", "above 0 up to 31536000"}, {"--seconds", "1e300", "above 0 up to 31536000"},
        {"--seed", "18446744073709551616", "from 0 to 18446744073709551615"},
        {"--seed", "99999999999999999999", "from 0 to 18446744073709551615"},
        {"--seed", "-1", "from 0 to 18446744073709551615"}, {"--seed", "+1", "from 0 to 18446744073709551615"},
        {"--loops", "0", "from 1 to 1000000"}, {"--loops", "1000001", "from 1 to 1000000"},
        {"--loops", "abc", "from 1 to 1000000"},
        {"--screenshot-at", "-1", "from 0 up to 31536000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.option) + " " + c.value);
        // --loops goes with --autoplay and --screenshot-at with --screenshot, so both partners are
        // given in every case to leave the value as the one thing to complain about.
        auto p = parse({"--autoplay", "--screenshot", "x.png", c.option, c.value});
        EXPECT_EQ(p.code, 2);
        EXPECT_TRUE(p.exitNow);
        EXPECT_EQ(p.err.rfind("usage:", 0), 0u) << p.err;
        EXPECT_NE(p.err.find(std::string(c.option) + ":"), std::string::npos) << p.err;
        EXPECT_NE(p.err.find(c.range), std::string::npos) << p.err;
        EXPECT_LT(p.err.size(), 200u) << p.err;   // a range, not a 308-digit bound
    }
}

TEST(CommandLineTest, AnEmptyFolderIsAUsageErrorNotTheDefault) {
    for (const char* option : {"--data-dir", "--content"}) {
        SCOPED_TRACE(option);
        // The empty text is still an argument, so the option has a value of length zero here, not
        // a missing one.
        auto p = parse({"--headless", option, ""});
        EXPECT_EQ(p.code, 2);
        EXPECT_NE(p.err.find("a folder, not nothing"), std::string::npos) << p.err;
    }
}

TEST(CommandLineTest, TheEndsOfEachRangeAreTaken) {
    // 0 itself lies outside the range of --seconds, so a small value stands for its lower end; the
    // other options get their exact bound.
    auto low = parse({"--frames", "1", "--seconds", "0.001", "--seed", "0", "--autoplay", "--loops", "1"});
    ASSERT_EQ(low.code, 0) << low.err;
    EXPECT_EQ(low.options.frames, 1);
    EXPECT_EQ(low.options.seed, 0u);
    EXPECT_EQ(low.options.loops, 1);
    // The highest seed, 2^64 - 1, fits neither a signed 64-bit number nor a double exactly, so it
    // comes back equal only if it is read as unsigned all the way.
    auto high = parse({"--frames", "2147483647", "--seconds", "31536000", "--seed", "18446744073709551615", "--autoplay", "--loops",
                       "1000000", "--screenshot", "x.png", "--screenshot-at", "0"});
    ASSERT_EQ(high.code, 0) << high.err;
    EXPECT_EQ(high.options.frames, INT_MAX);
    // Whole numbers of this size are exact in a double, so comparing for equality is right.
    EXPECT_EQ(high.options.seconds, 31536000.0);
    EXPECT_EQ(high.options.seed, ULLONG_MAX);
    EXPECT_EQ(high.options.loops, 1000000);
    EXPECT_EQ(high.options.screenshotAt, 0.0);
}

TEST(CommandLineTest, HelpStatesEachRange) {
    auto help = parse({"--help"});
    EXPECT_EQ(help.code, 0);
    // These texts are copies: a changed limit has to be changed here and in the cases above as
    // well as in the help.
    for (const char* range : {"(1 to 2147483647)", "up to 31536000: a year", "0 to 18446744073709551615", "(1 to 1000000)", "(0 to 31536000)"})
        EXPECT_NE(help.out.find(range), std::string::npos) << range;
}

// The whole program: a frame count beyond every range ends at once with exit 2, not a run for ever.
TEST(CommandLineTest, AHugeFrameCountIsAUsageErrorAtOnce) {
    test::ScratchDir s("cli-huge-frames");
    // Bounded by `timeout`, so that a run that never ends fails the test instead of hanging it.
    auto r = test::runProgram("--headless --frames 99999999999999999999 --data-dir '" + s.str() + "/d'", s.path, "timeout 60");
    // `timeout` exits with 124 when it has to stop a run, so a run that does not end cannot pass
    // for the usage error.
    EXPECT_EQ(r.code, 2) << r.err;
    EXPECT_NE(r.err.find("--frames: a whole number from 1 to 2147483647"), std::string::npos) << r.err;
}

} // namespace
} // namespace pc
