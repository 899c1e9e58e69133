#include <gtest/gtest.h>

#include <ctime>
#include <string>

#include "flow/bedtime/PlayTime.h"
#include "support/RunProgram.h"

namespace pc {
namespace {

// With ten seconds of today's ten minutes left, the built-in player plays on until the next
// finish, which leads to the goodnight scene; there the run ends, done for the day, and the
// report lists that scene by its index.
TEST(BedtimeRunTest, TheBuiltInPlayerStopsAtTheGoodnightSceneAtTheFirstFinishPastTheLimit) {
    test::ScratchDir s("bedtime-run");
    const int today = localDayNumber(std::time(nullptr));
    const std::string stored = R"({"ParentsPlayTime": 10, "PlayedDay": )" + std::to_string(today) + R"(, "PlayedSeconds": 590})";
    auto [r, j] = test::runReported(s, "--autoplay", stored);
    if (localDayNumber(std::time(nullptr)) != today) GTEST_SKIP() << "the day changed during the run";
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(j["result"], "done") << j["message"];
    ASSERT_TRUE(j["scenes"].is_array());
    EXPECT_EQ(j["scenes"].back(), 15) << j["scenes"].dump();
    EXPECT_EQ(j["scenes"], nlohmann::json::parse("[0, 14, 1, 14, 2, 14, 15]"));
    EXPECT_GE(j["settings"]["PlayedSeconds"].get<int>(), 600);
    EXPECT_EQ(j["settings"]["Button2"], 1);
}

} // namespace
} // namespace pc
