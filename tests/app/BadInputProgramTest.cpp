// The program meets bad options, scripts, report paths and data folders: each ends with its
// exit code and a message, and nothing stored is lost.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "support/RunProgram.h"

namespace pc {
namespace {

namespace fs = std::filesystem;
using test::runProgram;
using test::ScratchDir;

// Quotes a path for the shell command that runProgram is given. The path must not contain a single
// quote itself.
std::string quoted(const fs::path& p) {
    std::string q = "'";
    q += p.string();
    q += "'";
    return q;
}

TEST(BadInputProgramTest, RejectedOptionValuesAreUsageErrors) {
    ScratchDir s("bad-options");
    fs::create_directories(s.path / "folder");
    // Opening a FIFO for reading blocks until someone writes to it, so a script path that is
    // simply opened would hang the program instead of being refused.
    ASSERT_EQ(::mkfifo((s.path / "fifo").c_str(), 0644), 0);
    // One frame is enough here: a value that is taken after all gives a short run with another
    // exit code, not a long one.
    const std::string d = " --headless --frames 1 --data-dir " + quoted(s.path / "d");
    // Some values aim at narrowing: 4294967298 is 2^32 + 2 and would pass as scene 2 if cut to 32
    // bits, and 99999999999999999999 does not fit 64 bits either. /dev/zero has no end, so it
    // cannot be refused by reading it through first.
    for (const std::string& args : std::vector<std::string>{
             "--seconds nan", "--seconds inf", "--seconds -inf", "--seconds 1e300",
             "--screenshot x.png --screenshot-at nan",
             "--scene 4294967298", "--scene -1", "--scene 99999999999999999999", "--scene ''",
             "--size 1920x1280x3", "--size 1920x", "--size x1280", "--size 0x0",
             "--seed -1", "--seed 1.5", "--seed abc",
             "--script " + quoted(s.path / "folder"), "--script " + quoted(s.path / "fifo"), "--script /dev/zero",
             "--script " + quoted(s.path / "missing.txt"),
             "--report " + quoted(s.path / "folder"), "--report " + quoted(s.path / "no-such-folder" / "r.json"),
             "--report " + quoted(s.path / "fifo"),
             // an empty value names nothing, where the default would quietly stand in for it
             "--size ''", "--screenshot ''", "--script ''", "--report ''", "--content ''", "--app-id ''",
             "--record-scene-check ''"}) {
        auto r = runProgram(args + d, s.path / "out");
        EXPECT_EQ(r.code, 2) << args << ": " << r.err;
        // Searching backwards from position 0 can match only at the start, so the message has to
        // begin with "usage:".
        EXPECT_EQ(r.err.rfind("usage:", 0), 0u) << args << ": " << r.err;
    }
    EXPECT_FALSE(fs::exists(s.path / "d" / "settings.json")) << "nothing ran";
}

TEST(BadInputProgramTest, ABadValueInAScriptLineFailsThatLine) {
    ScratchDir s("bad-script-values");
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"wait inf", "'wait' takes seconds"},
        {"wait nan", "'wait' takes seconds"},
        {"wait -1", "'wait' takes seconds"},
        {"until PlayBtn inf", "'until' takes seconds last"},
        {"autoplay nan", "'autoplay' takes seconds"},
        {"autoplay abc", "'autoplay' takes seconds"},
        {"expect-scene 4294967296", "'expect-scene' takes a scene index"},
        {"press 1e39 2", "'press' takes a name or X Y"},
        {"tap \"Play\xff\xfe\"", "a word is not valid UTF-8: Play\\xFF\\xFE"},
    };
    for (const auto& [line, why] : cases) {
        // The bad line stands second, after a line that works, so the number in the message is
        // that of the line and not merely the first.
        std::ofstream(s.path / "s.txt") << "wait 0.1\n" << line << "\nwait 1\n";
        auto r = runProgram("--headless --data-dir " + quoted(s.path / "d") + " --script " + quoted(s.path / "s.txt") +
                                " --report " + quoted(s.path / "r.json"),
                            s.path / "out");
        EXPECT_EQ(r.code, 4) << line << ": " << r.err;
        // Parsing without exceptions turns broken text into a value that is no object, so the
        // check below fails with the script line in its message instead of a throw.
        const auto report = nlohmann::json::parse(test::readFile(s.path / "r.json"), nullptr, false);
        ASSERT_TRUE(report.is_object()) << line << ": the report is always written";
        EXPECT_EQ(report["result"], "script-failed") << line;
        EXPECT_EQ(report["message"], "line 2: " + why) << line;
        // Removed so that the next case cannot pass on this case's report.
        fs::remove(s.path / "r.json");
    }
    std::ofstream(s.path / "s.txt") << "? wait inf\nwait 0.1\n";
    auto r = runProgram("--headless --data-dir " + quoted(s.path / "d") + " --script " + quoted(s.path / "s.txt"), s.path / "out");
    EXPECT_EQ(r.code, 0) << "a line that may fail may fail on its value too: " << r.err;
}

TEST(BadInputProgramTest, AReportThatCannotBeWrittenIsAnErrorWithItsReason) {
    ScratchDir s("full-report");
    // /dev/full can be opened, but every write to it fails for lack of space. The run therefore
    // gets past the check of the option and fails only when the report is written, which is exit 1
    // and not the usage error 2.
    auto r = runProgram("--headless --frames 2 --data-dir " + quoted(s.path / "d") + " --report /dev/full", s.path / "out");
    EXPECT_EQ(r.code, 1) << r.err;
    EXPECT_NE(r.err.find("cannot write the report to /dev/full: No space left on device"), std::string::npos) << r.err;
}

// Under a tight memory limit a screenshot run ends with a message that says what could not be
// made (a renderer, a texture, a thread), never an abort or a bare "internal error". The limits
// step over the range where the program loads but its threads and pictures no longer fit; with no
// art cache every picture is rasterised, whatever other runs left in the machine's cache.
TEST(BadInputProgramTest, UnderATightMemoryLimitAScreenshotRunSaysWhatCouldNotBeMade) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the address sanitizer cannot run under an address-space limit";
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
    // Clang tells of the sanitizer through __has_feature. The nested condition is needed because a
    // compiler without it could not parse the call on the same line as the defined() test.
    GTEST_SKIP() << "the address sanitizer cannot run under an address-space limit";
#endif
#endif
    ScratchDir s("memory-limit");
    for (int mb : {70, 80, 90, 100, 110, 130}) {
        SCOPED_TRACE(std::to_string(mb) + " MB");
        // prlimit counts in bytes, so 70 means 70,000,000. Both env and prlimit act on this one
        // run, not on the test process.
        auto r = runProgram("--headless --frames 30 --data-dir " + quoted(s.path / "d") + " --screenshot " + quoted(s.path / "shot.png"),
                            s.path / "out", "env PUPPY_ART_CACHE=off prlimit --as=" + std::to_string(mb * 1000 * 1000));
        if (r.code == 127) continue;   // the limit is below what loading the libraries takes
        // The larger limits may be enough, so success is accepted too; a death by signal is not.
        EXPECT_TRUE(r.code == 0 || r.code == 1) << r.code << ": " << r.err;
        // The C++ library prints this when an exception is not caught. The text looked for next is
        // the system's wording for EAGAIN, which a failed thread start gives.
        EXPECT_EQ(r.err.find("terminate called"), std::string::npos) << r.err;
        EXPECT_EQ(r.err.find("internal error: Resource temporarily unavailable"), std::string::npos) << r.err;
        if (r.code == 1) EXPECT_NE(r.err.find("[error] cannot "), std::string::npos) << r.err;
    }
}

// Runs the program as an unprivileged user when the tests run as root, so that folder and file
// permissions apply to it.
std::string unprivileged() { return ::geteuid() == 0 ? "setpriv --reuid=65534 --regid=65534 --clear-groups" : ""; }

TEST(BadInputProgramTest, AReadOnlyDataFolderPlaysKeepingProgressInMemoryAndSaysSoOnce) {
    ScratchDir s("read-only-data");
    fs::create_directories(s.path / "d");
    std::ofstream(s.path / "d" / "settings.json") << "{\"Button2\": 1}";
    fs::create_directories(s.path / "out");
    // The program may run as another user here and still has to write its output and report.
    fs::permissions(s.path / "out", fs::perms::all);
    fs::permissions(s.path / "d", fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read | fs::perms::group_exec |
                                      fs::perms::others_read | fs::perms::others_exec);
    // The selection screen stores "Button1" as it starts.
    auto r = runProgram("--headless --scene 1 --frames 5 --data-dir " + quoted(s.path / "d") + " --report " +
                            quoted(s.path / "out" / "r.json"),
                        s.path / "out", unprivileged());
    // Given back before the checks, so that the folder can be read and removed however they turn
    // out.
    fs::permissions(s.path / "d", fs::perms::owner_all);
    EXPECT_EQ(r.code, 0) << r.err;
    // "another copy" is the message for a data folder in use; a folder that merely cannot be
    // written must not be taken for one.
    EXPECT_EQ(r.err.find("another copy"), std::string::npos) << r.err;
    size_t saves = 0;
    for (size_t at = r.err.find("could not save"); at != std::string::npos; at = r.err.find("could not save", at + 1)) ++saves;
    EXPECT_EQ(saves, 1u) << r.err;
    const auto report = nlohmann::json::parse(test::readFile(s.path / "out" / "r.json"));
    // The report shows the settings in memory: Button2 from the file and Button1 stored during the
    // run. The file itself, checked next, still has Button2 alone.
    EXPECT_EQ(report["settings"], (nlohmann::json{{"Button1", 1}, {"Button2", 1}}));
    EXPECT_EQ(test::readFile(s.path / "d" / "settings.json"), "{\"Button2\": 1}");
}

TEST(BadInputProgramTest, ASettingsFileThatCannotBeReadIsLeftInPlaceAndNotOverwritten) {
    ScratchDir s("unreadable-settings");
    fs::create_directories(s.path / "d");
    // The folder stays writable, and replacing a file needs rights on its folder only. The program
    // could therefore overwrite the settings, and leaving them alone has to be its own decision.
    fs::permissions(s.path / "d", fs::perms::all);
    const fs::path settings = s.path / "d" / "settings.json";
    std::ofstream(settings) << "{\"Button2\": 1, \"Button3\": 1}";
    fs::permissions(settings, fs::perms::none);
    auto r = runProgram("--headless --scene 1 --frames 5 --data-dir " + quoted(s.path / "d"), s.path / "out", unprivileged());
    // Made readable again for the comparison below, which the test process does itself.
    fs::permissions(settings, fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_NE(r.err.find("Permission denied"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("without saving"), std::string::npos) << r.err;
    EXPECT_EQ(test::readFile(settings), "{\"Button2\": 1, \"Button3\": 1}");
    // Settings that cannot be parsed are moved to a name with "damaged" in it; settings that
    // cannot be read must not be treated that way.
    for (auto& e : fs::directory_iterator(s.path / "d"))
        EXPECT_EQ(e.path().filename().string().find("damaged"), std::string::npos) << e.path();
}

} // namespace
} // namespace pc
