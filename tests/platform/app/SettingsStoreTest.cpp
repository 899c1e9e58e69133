/*
 * Exercises a store that keeps integers in memory and mirrors them in settings.json. open() reads
 * that file, keeps the well-formed pairs, moves a damaged file aside under a new name and clears
 * leftover temporary files; setInt() then writes the whole set when a value changes. Many tests
 * write through one store and read back through a second on the same folder, so they check the
 * disk and not the first store's memory. The fixture gathers error lines, since a damaged file or
 * a run of failed writes is to be told once.
 */
#include "platform/app/SettingsStore.h"

#include "platform/app/TempFolder.h"
#include "platform/core/Log.h"
#include "support/FileSizeLimit.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <sys/resource.h>
#include <sys/stat.h>

#include <climits>
#include <csignal>
#include <filesystem>
#include <functional>
#include <tuple>

namespace pc {
namespace {
namespace fs = std::filesystem;
using test::readText;
using test::writeText;

class SettingsStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(dir.path().empty());
        Log::setEcho(false);
        // The sink gets this fixture as its context pointer, so TearDown has to unhook it before
        // the fixture goes; a later error line would otherwise write into a destroyed object.
        Log::setSink(&SettingsStoreTest::collect, this);
    }
    void TearDown() override {
        Log::setSink(nullptr, nullptr);
        Log::setEcho(true);
    }
    // Static, because the sink is a plain function with a void* context. The line is a view, so
    // emplace_back makes a string of its own that outlives the call.
    static void collect(void* self, LogLevel level, std::string_view line) {
        if (level == LogLevel::Error) static_cast<SettingsStoreTest*>(self)->errors.emplace_back(line);
    }
    std::string settingsPath() const { return dir.file("settings.json"); }

    test::TempFolder dir;
    // Gathers over the whole test, which is why the loops over cases clear it at the start of
    // each.
    std::vector<std::string> errors;
};

TEST_F(SettingsStoreTest, ValuesSurviveAReopen) {
    {
        SettingsStore store;
        ASSERT_TRUE(store.open(dir.path()));
        EXPECT_EQ(store.filePath(), settingsPath());
        store.setInt("volume", 7);
        store.setInt("lowest", INT_MIN);
        store.setInt("highest", INT_MAX);
        store.setInt("volume", -3); // overwrites, not appends
        // Each setInt has been written at once, so nothing is left to flush when the store goes
        // out of scope.
        EXPECT_FALSE(store.pendingWrite());
    }
    SettingsStore reopened;
    ASSERT_TRUE(reopened.open(dir.path()));
    const std::map<std::string, int> expected{{"highest", INT_MAX}, {"lowest", INT_MIN}, {"volume", -3}};
    EXPECT_EQ(reopened.values(), expected);
    EXPECT_TRUE(reopened.hasKey("volume"));
    EXPECT_FALSE(reopened.hasKey("music"));
    // A missing key reads as 0, so hasKey is what tells it from a stored 0.
    EXPECT_EQ(reopened.getInt("music"), 0);
    EXPECT_EQ(dir.entries(), std::vector<std::string>{"settings.json"}); // no temporary file left
    EXPECT_TRUE(errors.empty());
}

TEST_F(SettingsStoreTest, OpenCreatesAMissingFolder) {
    const std::string nested = dir.file("a/b");
    SettingsStore store;
    ASSERT_TRUE(store.open(nested));
    store.setInt("x", 1);
    EXPECT_TRUE(fs::is_regular_file(nested + "/settings.json"));
}

TEST_F(SettingsStoreTest, UnopenedStoreWorksInMemory) {
    SettingsStore store;
    EXPECT_EQ(store.getInt("x"), 0);
    store.setInt("x", 4);
    EXPECT_EQ(store.getInt("x"), 4);
    EXPECT_FALSE(store.pendingWrite());
    EXPECT_EQ(store.filePath(), "");
    EXPECT_TRUE(errors.empty());
}

TEST_F(SettingsStoreTest, UnusableFolderFallsBackToMemory) {
    writeText(dir.file("plain-file"), "x");
    SettingsStore store;
    // A folder cannot be made beneath a regular file, so open() fails for any user, root included.
    EXPECT_FALSE(store.open(dir.file("plain-file/inner")));
    EXPECT_EQ(errors.size(), 1u);
    store.setInt("x", 2);
    EXPECT_EQ(store.getInt("x"), 2);
    EXPECT_FALSE(store.pendingWrite());
    EXPECT_EQ(store.filePath(), "");
}

// Each kind of damage: the file is kept aside untouched, one error names both paths, and the
// store starts empty and then writes a fresh file that reads back.
TEST_F(SettingsStoreTest, DamagedFileIsKeptAsideAndReplaced) {
    // The 32-bit cases stand one step past the limits: 2147483648 is INT_MAX + 1 and -2147483649
    // is INT_MIN - 1. The 100000 brackets could exhaust the stack of a reader that recursed once
    // per level. The binary case passes its length, 4, because a string built from the literal
    // alone would end at the leading NUL. In the last case nothing follows the 3, so it may be the
    // start of a longer number and is dropped.
    const std::vector<std::pair<const char*, std::string>> cases = {
        {"empty", ""},
        {"not JSON", "volume=3\n"},
        {"array", "[1, 2]"},
        {"bare number", "5"},
        {"text value", "{\"volume\": \"3\"}"},
        {"fraction", "{\"volume\": 1.5}"},
        {"boolean", "{\"volume\": true}"},
        {"null", "{\"volume\": null}"},
        {"nested object", "{\"volume\": {\"level\": 1}}"},
        {"above 32 bits", "{\"volume\": 2147483648}"},
        {"below 32 bits", "{\"volume\": -2147483649}"},
        {"beyond 64 bits", "{\"volume\": 99999999999999999999}"},
        {"beyond double range", "{\"volume\": 1e400}"},
        {"nested too deep", "{\"volume\": " + std::string(100000, '[') + std::string(100000, ']') + "}"},
        {"binary", std::string("\x00\xff\xfe{", 4)},
        {"cut inside the only number", "{\"volume\": 3"},
    };
    for (const auto& [name, content] : cases) {
        SCOPED_TRACE(name);
        test::TempFolder folder;
        errors.clear();
        const std::string path = folder.file("settings.json");
        writeText(path, content);

        SettingsStore store;
        ASSERT_TRUE(store.open(folder.path()));
        EXPECT_TRUE(store.values().empty());
        // No pair survived, so open() moves the file away and writes none; the setInt below
        // creates the new one.
        EXPECT_FALSE(fs::exists(path));
        const auto aside = folder.entries("settings.json.damaged-");
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_EQ(readText(folder.file(aside[0])), content);
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find(path), std::string::npos) << errors[0];
        EXPECT_NE(errors[0].find(folder.file(aside[0])), std::string::npos) << errors[0];

        store.setInt("volume", 9);
        SettingsStore reopened;
        ASSERT_TRUE(reopened.open(folder.path()));
        EXPECT_EQ(reopened.values(), (std::map<std::string, int>{{"volume", 9}}));
        EXPECT_EQ(folder.entries("settings.json.damaged-").size(), 1u);
        EXPECT_EQ(errors.size(), 1u);
    }
}

TEST_F(SettingsStoreTest, WellFormedKeysSurviveABadNeighbour) {
    const std::string damaged = "{\"Button1\": 1, \"volume\": 0.5, \"Button2\": 1, \"name\": \"Rex\"}";
    writeText(settingsPath(), damaged);
    SettingsStore store;
    ASSERT_TRUE(store.open(dir.path()));
    const std::map<std::string, int> kept{{"Button1", 1}, {"Button2", 1}};
    EXPECT_EQ(store.values(), kept);
    const auto aside = dir.entries("settings.json.damaged-");
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(readText(dir.file(aside[0])), damaged);
    ASSERT_EQ(errors.size(), 1u);
    // The bad keys are listed in sorted order, not file order: "volume" comes before "name" in the
    // text above.
    EXPECT_NE(errors[0].find("not a 32-bit integer: \"name\" \"volume\""), std::string::npos) << errors[0];
    // Written back at once: a crash now still finds the unlocks at the next start.
    SettingsStore reopened;
    // No setInt has run, so what this store reads was written by open() itself.
    ASSERT_TRUE(reopened.open(dir.path()));
    EXPECT_EQ(reopened.values(), kept);
    EXPECT_EQ(errors.size(), 1u);
}

// A file the parser refuses still keeps every pair that stands whole before or apart from the
// damage: kept aside as it was, one error, the good keys in play and written back at once.
TEST_F(SettingsStoreTest, DamagedTextKeepsThePairsThatStandWhole) {
    using namespace std::string_literals;
    using Keys = std::map<std::string, int>;
    const Keys both{{"Button1", 1}, {"Button2", 1}};
    // A number must be properly ended to count: in the NUL-in-a-value case Button3 is followed by
    // a NUL and is lost, though its neighbours stay. Text and whole nested values are passed over
    // as one member, so neither "k" inside the name nor "age" inside the pet becomes a key, while
    // a bracket left open must not swallow Button2. The s suffix keeps the embedded NULs, where a
    // plain literal would stop at the first. In the last case 2u << 20 gives 2097152 spaces, which
    // puts the file over 1 MiB.
    const std::vector<std::tuple<const char*, std::string, Keys>> cases = {
        {"lone surrogate key", R"({"Button1": 1, "\ud800": 1, "Button2": 1})", both},
        {"surrogate pair key", R"({"Button1": 1, "\ud83d\ude00": 7, "x": 1.5, "Button2": 1})",
         {{"Button1", 1}, {"Button2", 1}, {"\xF0\x9F\x98\x80", 7}}},
        {"cut off after good keys", R"({"Button1": 1, "Button2": 1, "IsWe)", both},
        {"cut off after a value", R"({"Button1": 1, "Button2": 1)", {{"Button1", 1}}},   // "1" may be cut from "10"
        {"cut off in a nested value", R"({"Button1": 1, "Button2": 1, "pet": {"name": "Re)", both},
        {"trailing comma", R"({"Button1": 1, "Button2": 1,})", both},
        {"trailing text", R"({"Button1": 1, "Button2": 1} extra)", both},
        {"NUL between pairs", "{\"Button1\": 1,\0 \"Button2\": 1}"s, both},
        {"NUL in a key", "{\"Button1\": 1, \"Bu\0x\": 1, \"Button2\": 1}"s, both},
        {"NUL in a value", "{\"Button1\": 1, \"Button3\": 1\0, \"Button2\": 1}"s, both},
        {"invalid UTF-8 key", "{\"Button1\": 1, \"\xff\xfe\": 1, \"Button2\": 1}", both},
        {"invalid UTF-8 between pairs", "{\"Button1\": 1, \xc3\x28 \"Button2\": 1}", both},
        {"bad escape and a text value", R"({"Button1": 1, "a\qb": 2, "name": "R\"ex, \"k\": 3", "Button2": 1})", both},
        {"first brace missing", R"("Button1": 1, "Button2": 1})", both},
        {"first brace replaced", R"(["Button1": 1, "Button2": 1})", both},
        {"a byte before the first brace", R"(x{"Button1": 1, "Button2": 1})", both},
        {"a stray brace after the first pair", R"({"Button1": 1}, "Button2": 1})", both},
        {"an object left open as a value", R"({"Button1": 1, "pet": {, "Button2": 1})", both},
        {"an array left open as a value", R"({"Button1": 1, "toys": [, "Button2": 1})", both},
        {"a run of open brackets as a value", "{\"Button1\": 1, \"toys\": " + std::string(200000, '[') + ", \"Button2\": 1}", both},
        {"a whole object as a value is one member", R"({"Button1": 1, "pet": {"age": 3, "toys": [1, 2]}, "Button2": 1,})", both},
        {"larger than 1 MiB", "{\"Button1\": 1," + std::string(2u << 20, ' ') + "\"Button2\": 1}", both},
    };
    for (const auto& [name, content, kept] : cases) {
        SCOPED_TRACE(name);
        test::TempFolder folder;
        errors.clear();
        writeText(folder.file("settings.json"), content);
        SettingsStore store;
        ASSERT_TRUE(store.open(folder.path()));
        EXPECT_EQ(store.values(), kept);
        const auto aside = folder.entries("settings.json.damaged-");
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_EQ(readText(folder.file(aside[0])), content);
        ASSERT_EQ(errors.size(), 1u);
        // The count is the number of pairs kept: 1 for the file cut off after a value, 3 for the
        // surrogate pair, 2 for the rest.
        EXPECT_NE(errors[0].find(std::to_string(kept.size()) + " well-formed keys"), std::string::npos) << errors[0];
        // Written back as a clean file: the next start reads it without complaint.
        SettingsStore reopened;
        ASSERT_TRUE(reopened.open(folder.path()));
        EXPECT_EQ(reopened.values(), kept);
        EXPECT_EQ(errors.size(), 1u);
        EXPECT_EQ(folder.entries("settings.json.damaged-").size(), 1u);
    }
}

// Nothing under the settings file's name that is not a regular file is read: it is a damaged
// file, told once and set aside, and the next store writes a new settings file.
TEST_F(SettingsStoreTest, OnlyARegularFileOfSaneSizeIsRead) {
    // Each case puts something at the settings path that a plain read would hang on or fail at: a
    // FIFO waits for a writer, /dev/zero has no end, and the link loops never resolve. Relative
    // link targets are taken from the link's own folder, so a settings.json linked to
    // "settings.json" points at itself.
    const std::vector<std::pair<const char*, std::function<void(const std::string&)>>> cases = {
        {"FIFO", [](const std::string& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); }},
        {"link to an endless device", [](const std::string& p) { fs::create_symlink("/dev/zero", p); }},
        {"folder", [](const std::string& p) { fs::create_directories(p + "/inner"); }},
        {"link to itself", [](const std::string& p) { fs::create_symlink("settings.json", p); }},
        {"loop of two links", [](const std::string& p) {
             fs::create_symlink("other.json", p);
             fs::create_symlink("settings.json", fs::path(p).parent_path() / "other.json");
         }},
    };
    for (const auto& [name, make] : cases) {
        SCOPED_TRACE(name);
        test::TempFolder folder;
        errors.clear();
        make(folder.file("settings.json"));
        SettingsStore store;
        ASSERT_TRUE(store.open(folder.path()));   // returns at once: nothing blocks or reads forever
        EXPECT_TRUE(store.values().empty());
        EXPECT_EQ(folder.entries("settings.json.damaged-").size(), 1u);
        ASSERT_EQ(errors.size(), 1u);
        store.setInt("Button1", 1);
        EXPECT_FALSE(store.pendingWrite());
        SettingsStore reopened;
        ASSERT_TRUE(reopened.open(folder.path()));
        EXPECT_EQ(reopened.getInt("Button1"), 1);
    }
}

TEST_F(SettingsStoreTest, AFolderNamedLikeTheTemporaryFileDoesNotBlockSaving) {
    // The inner folder keeps it non-empty, so a plain remove cannot clear it away.
    fs::create_directories(dir.file("settings.json.tmp/inner"));
    SettingsStore store;
    ASSERT_TRUE(store.open(dir.path()));
    store.setInt("Button1", 1);
    EXPECT_FALSE(store.pendingWrite());
    // errors[0] is read only when the check fails, and then the list is not empty.
    EXPECT_TRUE(errors.empty()) << errors[0];
    EXPECT_TRUE(fs::is_directory(dir.file("settings.json.tmp/inner"))) << "not ours to remove";
    SettingsStore reopened;
    ASSERT_TRUE(reopened.open(dir.path()));
    EXPECT_EQ(reopened.getInt("Button1"), 1);
}

TEST_F(SettingsStoreTest, SecondDamagedFileDoesNotOverwriteTheFirst) {
    writeText(settingsPath(), "first");
    // A store that lives for one statement: open() alone is enough to set the damaged file aside.
    SettingsStore().open(dir.path());
    writeText(settingsPath(), "second");
    SettingsStore().open(dir.path());
    std::vector<std::string> contents;
    for (const auto& name : dir.entries("settings.json.damaged-")) contents.push_back(readText(dir.file(name)));
    std::sort(contents.begin(), contents.end());
    EXPECT_EQ(contents, (std::vector<std::string>{"first", "second"}));
}

TEST_F(SettingsStoreTest, StaleTemporaryFilesAreIgnoredAndRemoved) {
    {
        SettingsStore store;
        ASSERT_TRUE(store.open(dir.path()));
        store.setInt("volume", 1);
    }
    // A crash after writing part of the next version and before renaming it.
    writeText(dir.file("settings.json.tmp"), "{\"volume\": 99, \"mus");
    // Complete JSON this time, and with a suffix to its name: it is removed all the same, and its
    // 98 does not replace the 1 in settings.json.
    writeText(dir.file("settings.json.tmp-4242"), "{\"volume\": 98}");

    SettingsStore store;
    ASSERT_TRUE(store.open(dir.path()));
    EXPECT_EQ(store.values(), (std::map<std::string, int>{{"volume", 1}}));
    EXPECT_EQ(dir.entries(), std::vector<std::string>{"settings.json"});
    EXPECT_TRUE(errors.empty());
}

TEST_F(SettingsStoreTest, TemporaryFileFromAFirstRunCrashIsNotReadBack) {
    writeText(dir.file("settings.json.tmp"), "{\"volume\": 99}");
    SettingsStore store;
    ASSERT_TRUE(store.open(dir.path()));
    EXPECT_TRUE(store.values().empty());
    // Opening a store that holds no values writes no file, so once the leftover is removed nothing
    // remains.
    EXPECT_TRUE(dir.entries().empty());
}

using test::FileSizeLimit;

// Obstacles that make the write fail even for root, which ignores folder permissions.
struct Obstacle {
    const char* name;
    std::function<void(const test::TempFolder&)> place;
    std::function<void(const test::TempFolder&)> clear;
};

TEST_F(SettingsStoreTest, StoringTheValueAKeyHoldsWritesNothing) {
    SettingsStore store;
    ASSERT_TRUE(store.open(dir.path()));
    store.setInt("a", 1);
    // Every write renames a fresh file into place, so the file's identity tells a write.
    auto fileId = [&] {
        struct stat st {};
        // EXPECT and not ASSERT: a lambda that returns a value cannot hold an ASSERT, which
        // returns void.
        EXPECT_EQ(::stat(settingsPath().c_str(), &st), 0);
        return st.st_ino;
    };
    const auto first = fileId();
    store.setInt("a", 1);
    EXPECT_EQ(fileId(), first);
    store.setInt("a", 2);
    const auto second = fileId();
    EXPECT_NE(second, first);
    store.setInt("b", 0);   // a new key with the default value is still stored
    // Compared with the write just before, whose file still existed while the new one was made;
    // the number of an older file could have been reused by now.
    EXPECT_NE(fileId(), second);
    SettingsStore reopened;
    ASSERT_TRUE(reopened.open(dir.path()));
    EXPECT_EQ(reopened.values(), (std::map<std::string, int>{{"a", 2}, {"b", 0}}));
}

TEST_F(SettingsStoreTest, FailedWriteIsKeptInMemoryAndRetried) {
    // A limit of 4 bytes is too small for even one pair, as {"a":1} alone takes 7. The second
    // obstacle deletes the file that holds "a" before putting a folder in its place, so the write
    // after clearing has to bring everything back from memory.
    const std::vector<Obstacle> obstacles = {
        {"full disk", [](const test::TempFolder&) { FileSizeLimit::set(4); }, [](const test::TempFolder&) { FileSizeLimit::lift(); }},
        {"folder where the settings file goes",
         [](const test::TempFolder& d) {
             fs::remove(d.file("settings.json"));
             fs::create_directories(d.file("settings.json/keep"));
         },
         [](const test::TempFolder& d) { fs::remove_all(d.file("settings.json")); }},
    };
    for (const auto& obstacle : obstacles) {
        SCOPED_TRACE(obstacle.name);
        test::TempFolder folder;
        errors.clear();
        SettingsStore store;
        ASSERT_TRUE(store.open(folder.path()));
        store.setInt("a", 1);

        obstacle.place(folder);
        store.setInt("b", 2);
        EXPECT_TRUE(store.pendingWrite());
        EXPECT_EQ(store.getInt("b"), 2);
        EXPECT_EQ(errors.size(), 1u);
        // A second failure in the same run: the value in memory moves on, but no new error is
        // logged.
        store.setInt("b", 3);
        EXPECT_TRUE(store.pendingWrite());
        EXPECT_EQ(errors.size(), 1u); // one line for a run of failures, not one per change
        EXPECT_TRUE(folder.entries("settings.json.tmp").empty()); // no half-written file left

        obstacle.clear(folder);
        // Setting "c" is what brings the retry, and since the whole set is written, "b" arrives
        // with its latest value 3 and not the 2 that failed first.
        store.setInt("c", 4);
        EXPECT_FALSE(store.pendingWrite());
        SettingsStore reopened;
        ASSERT_TRUE(reopened.open(folder.path()));
        EXPECT_EQ(reopened.values(), (std::map<std::string, int>{{"a", 1}, {"b", 3}, {"c", 4}}));
        EXPECT_EQ(errors.size(), 1u);
    }
}

TEST_F(SettingsStoreTest, FailedWriteLeavesThePreviousFileIntact) {
    SettingsStore store;
    ASSERT_TRUE(store.open(dir.path()));
    store.setInt("a", 1);
    const std::string before = readText(settingsPath());
    FileSizeLimit::set(4);
    store.setInt("a", 2);
    // Lifted before the ASSERT, which would leave the test early and keep the limit on for
    // whatever runs next.
    FileSizeLimit::lift();
    ASSERT_TRUE(store.pendingWrite());
    EXPECT_EQ(readText(settingsPath()), before);
    // Makes sure the text compared above was a whole file to begin with, and not an empty one that
    // matches itself.
    EXPECT_EQ(nlohmann::json::parse(before), (nlohmann::json{{"a", 1}}));
}

} // namespace
} // namespace pc
