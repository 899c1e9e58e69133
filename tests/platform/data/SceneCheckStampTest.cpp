/*
 * Checks the record that lets a scene check be skipped: when it holds, when it must not, and what
 * happens to the files that store it. A stamp is made from a record file, a build text and a build
 * order; write stores the state of the files it is given, and holds compares that state with the
 * disk. The tests write a record, change one thing and ask again. Others cover the number of
 * records kept, content that moved to another folder, and several threads writing the same record.
 */
#include "platform/data/SceneCheckStamp.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <functional>
#include <thread>

#include "support/RunProgram.h"

namespace pc {
namespace {

namespace fs = std::filesystem;

// A small content folder with a valid record. The order of the members matters: the paths are
// built from the folder, and the stamp from two of the paths.
struct Recorded {
    test::ScratchDir dir{"stamp"};
    std::string scene = dir.str() + "/scene.json", picture = dir.str() + "/picture.svg", record = dir.str() + "/cache/scenes-checked-1";
    std::string order = dir.str() + "/build-order.json";
    SceneCheckStamp stamp{record, "build-id 1234", order};
    Recorded() {
        std::ofstream(scene) << R"({"name": "A", "objects": []})";
        std::ofstream(picture) << "<svg width=\"10\" height=\"10\"/>";
        std::ofstream(order) << "[]";
        std::string error;
        // The three files must exist before this call, since a file that cannot be read makes it
        // fail. The cache folder is not created here, so writing has to create it.
        EXPECT_TRUE(stamp.write({order, scene, picture}, error)) << error;
    }
};

// Overwrites one character of the first file's hash (the fourth line of the record).
void damageFirstHash(Recorded& r, size_t at, char with) {
    std::string text = test::readFile(r.record);
    size_t line = 0;
    // Each round moves to the start of the next line, so three rounds reach the fourth.
    for (int i = 0; i < 3; ++i) line = text.find('\n', line) + 1;
    text[line + at] = with;
    std::ofstream(r.record, std::ios::trunc) << text;
}

TEST(SceneCheckStampTest, HoldsUntilTheBuildOrAnyFileItNamesChanges) {
    struct Case {
        const char* what;
        std::function<void(Recorded&)> change;
        bool holds;
    };
    // The edited scene swaps one letter, so its size gives nothing away. The touched picture keeps
    // its bytes and only its time moves by three seconds, which is enough to end the record.
    const Case cases[] = {
        {"nothing changed", [](Recorded&) {}, true},
        {"another build", [](Recorded& r) { r.stamp = SceneCheckStamp(r.record, "build-id 5678", r.order); }, false},
        {"another content folder's build order",
         [](Recorded& r) {
             // This file has the same text as the recorded order, so equal content under another
             // path must not be enough.
             std::ofstream(r.dir.str() + "/other-order.json") << "[]";
             r.stamp = SceneCheckStamp(r.record, "build-id 1234", r.dir.str() + "/other-order.json");
         },
         false},
        {"a scene edited, same length", [](Recorded& r) { std::ofstream(r.scene) << R"({"name": "B", "objects": []})"; }, false},
        {"a picture touched",
         [](Recorded& r) { fs::last_write_time(r.picture, fs::last_write_time(r.picture) + std::chrono::seconds(3)); }, false},
        {"a file gone", [](Recorded& r) { fs::remove(r.scene); }, false},
        {"the record cut short",
         [](Recorded& r) {
             // Only the last four bytes are lost, so the beginning of the record still matches.
             const std::string text = test::readFile(r.record);
             std::ofstream(r.record, std::ios::trunc) << text.substr(0, text.size() - 4);
         },
         false},
        {"a file's hash not hex", [](Recorded& r) { damageFirstHash(r, 0, 'x'); }, false},
        {"a file's hash a digit short", [](Recorded& r) { damageFirstHash(r, 15, ' '); }, false},
        {"the record damaged", [](Recorded& r) { std::ofstream(r.record, std::ios::trunc) << "\x01\x02garbage\nend\n"; }, false},
        {"no record", [](Recorded& r) { fs::remove(r.record); }, false},
        {"no cache folder", [](Recorded& r) { r.stamp = SceneCheckStamp("", "build-id 1234", r.order); }, false},
        {"no known build", [](Recorded& r) { r.stamp = SceneCheckStamp(r.record, "", r.order); }, false},
    };
    for (const Case& c : cases) {
        Recorded r;
        // Holding before the change shows that a later refusal comes from the change alone.
        ASSERT_TRUE(r.stamp.holds());
        c.change(r);
        EXPECT_EQ(r.stamp.holds(), c.holds) << c.what;
    }
}

TEST(SceneCheckStampTest, EachBuildOrderHasItsRecordAndOnlyTheNewestAreKept) {
    Recorded r;
    const std::string cache = r.dir.str() + "/cache";
    EXPECT_EQ(SceneCheckStamp::inFolder("", r.order), "");
    EXPECT_NE(SceneCheckStamp::inFolder(cache, r.order), SceneCheckStamp::inFolder(cache, r.order + "x"));
    auto age = [](const std::string& file, int minutes) {
        fs::last_write_time(file, fs::file_time_type::clock::now() - std::chrono::minutes(minutes));
    };
    // This makes the fixture's own record the oldest, so it must be among those removed.
    age(r.record, 120);
    std::vector<SceneCheckStamp> stamps;
    std::string error;
    const int made = SceneCheckStamp::kRecordsKept + 3;
    for (int k = 0; k < made; ++k) {
        // The record's name comes from a made-up order path, a different one each time, while the
        // stamp itself uses the real order file and can therefore hold.
        const std::string file = SceneCheckStamp::inFolder(cache, "/content-" + std::to_string(k));
        stamps.emplace_back(file, "build-id 1234", r.order);
        ASSERT_TRUE(stamps.back().write({r.order}, error)) << error;
        age(file, 60 - k);   // distinct times, oldest first, whatever the file system's resolution
    }
    // Writing a record that already exists must not push the number above the limit either.
    ASSERT_TRUE(stamps.back().write({r.order}, error)) << error;
    int records = 0;
    // The comparison is true only for names that begin with the prefix, and adds 1 for each of
    // them.
    for (auto& e : fs::directory_iterator(cache)) records += e.path().filename().string().rfind("scenes-checked-", 0) == 0;
    EXPECT_EQ(records, SceneCheckStamp::kRecordsKept);
    EXPECT_TRUE(stamps.back().holds());
    // Three more records than the limit were made, so numbers 0 to 2 are gone and number 3 is the
    // oldest one left.
    EXPECT_TRUE(stamps[made - SceneCheckStamp::kRecordsKept].holds()) << "the oldest one kept";
    EXPECT_FALSE(stamps[made - SceneCheckStamp::kRecordsKept - 1].holds()) << "the newest of those removed";
    EXPECT_FALSE(fs::exists(r.record));
}

TEST(SceneCheckStampTest, AFileThatCannotBeRecordedWritesNoRecord) {
    Recorded r;
    // The fixture has already written a record; with that removed, one found at the end could only
    // come from the failed write.
    fs::remove(r.record);
    std::string error;
    // The first file is fine and the second is missing, so the failure comes after work has begun
    // and must still leave nothing behind.
    EXPECT_FALSE(r.stamp.write({r.scene, r.dir.str() + "/missing.json"}, error));
    EXPECT_NE(error.find("missing.json"), std::string::npos) << error;
    EXPECT_FALSE(fs::exists(r.record));
}

// A record made for one content folder, read for a copy of it elsewhere (as the build's record
// of its content is read where the content is installed, modification times kept to the second).
TEST(SceneCheckStampTest, ARecordOfAContentFolderHoldsForTheSameContentElsewhere) {
    struct Case {
        const char* what;
        std::function<void(const fs::path& copy)> change;
        bool holds;
    };
    const Case cases[] = {
        {"copied as it was", [](const fs::path&) {}, true},
        {"a scene edited in the copy", [](const fs::path& c) { std::ofstream(c / "scenes" / "a.json") << R"({"name": "B"})"; }, false},
        {"a picture's time not kept",
         [](const fs::path& c) { fs::last_write_time(c / "art" / "a.svg", fs::last_write_time(c / "art" / "a.svg") + std::chrono::seconds(3)); },
         false},
        {"a file missing from the copy", [](const fs::path& c) { fs::remove(c / "art" / "a.svg"); }, false},
    };
    for (const Case& c : cases) {
        test::ScratchDir dir{"stamp-root"};
        const fs::path built = dir.path / "built", installed = dir.path / "installed";
        fs::create_directories(built / "scenes");
        fs::create_directories(built / "art");
        std::ofstream(built / "scenes" / "build-order.json") << "[]";
        std::ofstream(built / "scenes" / "a.json") << R"({"name": "A"})";
        std::ofstream(built / "art" / "a.svg") << "<svg width=\"10\" height=\"10\"/>";
        // This file lies outside the content folder and does not move with it, so the record must
        // still find it at its own path.
        const std::string outside = dir.str() + "/outside.json";
        std::ofstream(outside) << "{}";
        const auto order = [](const fs::path& root) { return (root / "scenes" / "build-order.json").string(); };
        const std::string record = dir.str() + "/record";
        std::string error;
        ASSERT_TRUE(SceneCheckStamp(record, "build-id 1", order(built), built.string())
                        .write({order(built), (built / "scenes" / "a.json").string(), (built / "art" / "a.svg").string(), outside}, error))
            << error;
        // The times in the copy lose their fraction, say from 12.7 s to 12 s, and the record must
        // still hold, while a shift of three seconds must not pass.
        fs::copy(built, installed, fs::copy_options::recursive);
        // As installing does: each file's time kept to the whole second.
        for (const char* f : {"scenes/build-order.json", "scenes/a.json", "art/a.svg"})
            fs::last_write_time(installed / f, std::chrono::floor<std::chrono::seconds>(fs::last_write_time(built / f)));
        // With the original gone, a stamp that still looked at the old paths could not hold.
        fs::remove_all(built);
        c.change(installed);
        EXPECT_EQ(SceneCheckStamp(record, "build-id 1", order(installed), installed.string()).holds(), c.holds) << c.what;
        // Without the content folder the record names files that are no longer there.
        EXPECT_FALSE(SceneCheckStamp(record, "build-id 1", order(installed)).holds()) << c.what;
    }
}

// Copies of the program sharing one cache write the record at once: a reader sees the whole
// record of one of them every time, never a mix or a part, and no temporary file is left.
TEST(SceneCheckStampTest, WritersSharingOneCacheNeverLeaveAPartialRecord) {
    Recorded r;
    std::vector<std::string> files;
    // Two hundred entries make the record long, which gives a half-written one more chance to be
    // seen.
    for (int i = 0; i < 200; ++i) files.push_back(i % 2 ? r.scene : r.picture);
    std::atomic<bool> done{false};
    std::atomic<int> failures{0}, reads{0};
    std::thread reader([&] {
        while (!done) {
            // The fixture wrote a record before the threads started, so there is no moment at
            // which a missing one would be acceptable. Failures are counted here and checked on
            // the main thread.
            if (!r.stamp.holds()) ++failures;
            ++reads;
        }
    });
    std::vector<std::thread> writers;
    // The writers and the reader share one stamp object, so its methods must bear being called
    // from several threads at once. Each writer has its own error text.
    for (int w = 0; w < 4; ++w)
        writers.emplace_back([&] {
            std::string error;
            for (int k = 0; k < 50; ++k)
                if (!r.stamp.write(files, error)) ++failures;
        });
    // The reader is told to stop only after the last writer has finished, so it can watch all the
    // writes.
    for (auto& t : writers) t.join();
    done = true;
    reader.join();
    EXPECT_EQ(failures, 0);
    EXPECT_GT(reads, 0);
    EXPECT_TRUE(r.stamp.holds());
    for (auto& e : fs::directory_iterator(r.dir.path / "cache")) EXPECT_EQ(e.path().filename(), "scenes-checked-1") << e.path();
}

} // namespace
} // namespace pc
