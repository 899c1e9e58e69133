#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "autoplay/Autoplayer.h"
#include "flow/GameManager.h"
#include "flow/SceneChange.h"
#include "support/ChildTries.h"
#include "support/GameRun.h"

namespace pc {
namespace {

// No dead end: in every activity and mini game, from a data folder with every activity open, at
// the start and after each move of the built-in player that changes what a child can do, a
// child does something else instead (ChildTries.h); then the built-in player takes the scene
// back and must finish it: the scene
// leaves through the loading screen for another scene (a mini game's restart of itself is a
// loss, and play goes on). Each case is a fresh game state (class state reset), replayed to its
// moment. The cases of a scene are spread over slices, one CTest entry each, so ctest -j runs
// them side by side.
//
// PUPPY_EXPLORE_EVERY=N keeps every Nth case of each slice, a fixed sample: CMake sets N = 16 for
// the sanitizer build, where everything runs several times slower; Release runs every case.
constexpr int kSlices = 4;
constexpr int kRounds = 4;   // a mini game lost this many times over is a failure too

struct Slice {
    int scene;
    int slice;
};
// Printed in words in the test list.
void PrintTo(const Slice& s, std::ostream* os) { *os << "scene " << s.scene << ", slice " << s.slice; }

int everyNth() {
    const char* v = std::getenv("PUPPY_EXPLORE_EVERY");
    const int n = v ? std::atoi(v) : 1;
    return n > 0 ? n : 1;
}

class Explorer {
public:
    explicit Explorer(int scene) : scene_(scene), g_("explore-" + std::to_string(scene)) {}

    // The player's own walk through the scene, as moments: the start, then after each of the
    // player's moves that changed what a child can do there (an object to press came, went or
    // became draggable). A moment is the number of moves made and the tries it offers.
    struct Moment {
        int moves;
        int tries;
    };
    std::vector<Moment> walk(std::string& failure) {
        std::vector<Moment> moments;
        begin();
        std::string last = test::whatAChildCanDo(*g_.engine);
        moments.push_back({0, int(test::childTries(*g_.engine).size())});
        Autoplayer player(*g_.engine, g_.play(), false);
        int moves = 0;
        player.afterMove = [&] {
            ++moves;
            if (g_.scene() != scene_) return;
            if (std::string now = test::whatAChildCanDo(*g_.engine); now != last) {
                last = std::move(now);
                moments.push_back({moves, int(test::childTries(*g_.engine).size())});
            }
        };
        failure = finish(player);
        return moments;
    }

    // Replays to the moment, gives the try and hands the scene back; "" or what went wrong.
    std::string tryAt(const Moment& m, int index, std::string& what) {
        begin();
        Autoplayer player(*g_.engine, g_.play(), false);
        if (m.moves > 0) {
            int moves = 0;
            player.afterMove = [&moves] { ++moves; };
            player.interrupt = [&] { return moves >= m.moves; };
            std::string message;
            if (player.playScene(0, message) != Autoplayer::Outcome::Interrupted || g_.scene() != scene_)
                return "the replay did not reach its moment: " + message;
            player.interrupt = nullptr;
            player.afterMove = nullptr;
        }
        const std::vector<test::ChildTry> tries = test::childTries(*g_.engine);
        if (index >= int(tries.size())) return "the replay offers " + std::to_string(tries.size()) + " tries, not " + std::to_string(index + 1);
        what = tries[size_t(index)].describe();
        if (auto e = test::perform(g_.play(), tries[size_t(index)]); !e.empty()) return "the try failed: " + e;
        return finish(player);
    }

private:
    void begin() {
        g_.restart();
        for (int i = 1; i <= 6; ++i) g_.settings().setInt("Button" + std::to_string(i), 1);
        g_.start(scene_);
    }

    // Plays on until the scene leaves through the loading screen for another scene.
    std::string finish(Autoplayer& player) {
        std::string message;
        for (int round = 0; round < kRounds; ++round) {
            // A try may itself have finished the scene (a held next button lets go on it).
            if (g_.scene() == scene_ && player.playScene(0, message) != Autoplayer::Outcome::SceneChanged)
                return message.empty() ? "the player gave up" : message;
            if (g_.scene() != kLoadingScene) return "left for scene " + std::to_string(g_.scene()) + " without the loading screen";
            const int target = GameManager::Instance().sceneNumber;
            if (player.playScene(0, message) != Autoplayer::Outcome::SceneChanged || g_.scene() != target)
                return "the loading screen did not reach scene " + std::to_string(target) + ": " + message;
            if (target != scene_) return {};
        }
        return "lost " + std::to_string(kRounds) + " times over";
    }

    int scene_;
    test::GameRun g_;
};

class ExplorerTest : public ::testing::TestWithParam<Slice> {};

TEST_P(ExplorerTest, WhateverAChildDoesTheScenePlayerStillFinishesIt) {
    const Slice s = GetParam();
    Explorer explorer(s.scene);
    std::string failure;
    const std::vector<Explorer::Moment> moments = explorer.walk(failure);
    ASSERT_EQ(failure, "") << "the player's own walk through scene " << s.scene;
    ASSERT_GT(moments.size(), 1u) << "the player took no step";

    const int every = everyNth();
    int number = 0, run = 0;
    std::vector<std::string> deadEnds;
    for (size_t m = 0; m < moments.size(); ++m)
        for (int i = 0; i < moments[m].tries; ++i, ++number) {
            if (number % kSlices != s.slice || (number / kSlices) % every != 0) continue;
            ++run;
            std::string what;
            if (auto e = explorer.tryAt(moments[m], i, what); !e.empty())
                deadEnds.push_back("moment " + std::to_string(m) + " (move " + std::to_string(moments[m].moves) + ")" + ", " + what + ": " + e);
        }
    std::string all;
    for (size_t i = 0; i < deadEnds.size() && i < 20; ++i) all += deadEnds[i] + "\n";
    EXPECT_TRUE(deadEnds.empty()) << deadEnds.size() << " of " << run << " cases in scene " << s.scene << " not finished:\n" << all;
    RecordProperty("cases", run);
    std::printf("scene %d slice %d: %d of %d cases run\n", s.scene, s.slice, run, number);
    EXPECT_GT(run, 0);
}

std::vector<Slice> everySceneSliced() {
    std::vector<Slice> out;
    for (int scene = 2; scene <= 13; ++scene)
        for (int slice = 0; slice < kSlices; ++slice) out.push_back({scene, slice});
    return out;
}

INSTANTIATE_TEST_SUITE_P(ActivitiesAndMiniGames, ExplorerTest, ::testing::ValuesIn(everySceneSliced()),
                         [](const ::testing::TestParamInfo<Slice>& i) {
                             return "Scene" + std::to_string(i.param.scene) + "Slice" + std::to_string(i.param.slice);
                         });

} // namespace
} // namespace pc
