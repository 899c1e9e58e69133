#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "support/RunProgram.h"

namespace pc {
namespace {

using nlohmann::json;
using test::ScratchDir;

// With the bath, spa, feeding and dog house buttons open, the house road: button 4, the
// cleaning, the repair and the decoration, back on the selection screen with button 5 open.
TEST(DogHouseRunTest, AScriptPlaysTheCleaningRepairAndDecorationToTheNextUnlock) {
    ScratchDir s("doghouse");
    auto [r, j] = test::runReported(s, test::fixtureScript("doghouse.txt"), R"({"Button1": 1, "Button2": 1, "Button3": 1, "Button4": 1})");
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(j["scenes"], json::array({0, 14, 1, 14, 6, 14, 8, 14, 7, 14, 1}));
    EXPECT_TRUE(j["missing"].empty()) << j["missing"].dump();
    EXPECT_EQ(j["log"]["error"], 0) << r.err;
    EXPECT_EQ(j["result"], "done");
    // Six cheers in each house scene: two pieces of dirt, the shower, the soap, two next
    // buttons; two old nails, the board, two hammered nails, the painting.
    ASSERT_GE(j["cheers"].size(), 12u);
    // Only the decoration at the end of the chain stores a key.
    EXPECT_EQ(j["settings"]["Button5"], 1);
    EXPECT_FALSE(j["settings"].contains("Button6"));
}

} // namespace
} // namespace pc
