#include <gtest/gtest.h>

#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "platform/data/Assets.h"
#include "support/RunProgram.h"

namespace pc {
namespace {

using test::ScratchDir;

struct Said {
    std::string clip;
    double start, end;   // unscaled game seconds; end: the clip's end or where it was cut short
};

// The voice lines of a run, from its debug lines and the clips' lengths.
std::vector<Said> voicesOf(const std::string& log) {
    AssetCatalogue assets(PUPPY_SOURCE_CONTENT);
    const std::regex line(R"(voice (\S+) (started|stopped) at ([0-9.]+))");
    std::vector<Said> said;
    std::istringstream in(log);
    for (std::string l; std::getline(in, l);) {
        std::smatch m;
        if (!std::regex_search(l, m, line)) continue;
        const double at = std::stod(m[3]);
        if (m[2] == "started") {
            std::string error;
            const AssetInfo* clip = assets.clip(m[1], error);
            EXPECT_NE(clip, nullptr) << error;
            said.push_back({m[1], at, at + (clip ? clip->length : 0)});
            continue;
        }
        for (auto it = said.rbegin(); it != said.rend(); ++it)
            if (it->clip == m[1]) {
                it->end = std::min(it->end, at);
                break;
            }
    }
    return said;
}

// A whole game at the built-in player's pace: every voice line has ended (or was cut short)
// before a line of a later cheer starts; only a greeting and its own task line, started in the
// same frame, share a turn (the task line waits out the greeting in its lead-in).
TEST(VoiceTurnsRunTest, InAWholeGameNoTwoCheersSpeakAtOnce) {
    for (const char* seed : {"1", "2"}) {
        SCOPED_TRACE(seed);
        ScratchDir s("voice-turns");
        auto [r, j] = test::runReported(s, std::string("--autoplay --log-level debug --seed ") + seed);
        ASSERT_EQ(r.code, 0) << r.err;
        ASSERT_EQ(j["result"], "done");
        const std::vector<Said> said = voicesOf(r.err);
        ASSERT_GE(said.size(), 40u) << "a whole game cheers often";
        int pairs = 0;
        for (size_t a = 0; a < said.size(); ++a)
            for (size_t b = a + 1; b < said.size(); ++b) {
                if (said[b].start == said[a].start) {
                    ++pairs;
                    continue;
                }
                EXPECT_LE(said[a].end, said[b].start + 0.001)
                    << said[a].clip << " from " << said[a].start << " still speaks when " << said[b].clip << " starts at " << said[b].start;
            }
        EXPECT_GE(pairs, 20) << "greetings and their task lines start together";
    }
}

} // namespace
} // namespace pc
