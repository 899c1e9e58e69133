#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include "flow/parents/ParentsSettings.h"
#include "platform/app/SettingsStore.h"
#include "driver/Driver.h"
#include "platform/data/Assets.h"
#include "platform/physics/Collider2D.h"
#include "platform/scene/World.h"
#include "support/TestEngine.h"
#include "tools/DragTool.h"

namespace pc {
namespace {

// With easy touch on, every tool a child taps to pick up, in every scene that has tools, is at
// least 12 mm on a 10-inch 1280x800 tablet (kMinTarget world units), across and up. (Its targets
// take taps on an area grown to that size, see EasyTouchTest.)
class EasyTouchSizes : public ::testing::TestWithParam<const char*> {};

TEST_P(EasyTouchSizes, EveryToolIsAtLeastTwelveMillimetresAcrossAndUp) {
    test::TestEngine t;
    t.engine->assets().setRoot(PUPPY_SOURCE_CONTENT);
    t.engine->loader().setScenesFolder(std::string(PUPPY_SOURCE_CONTENT) + "/scenes");
    t.engine->settings().setInt(parents::kEasyTouch, 1);
    t.engine->scenes().loadFile(GetParam());
    ASSERT_TRUE(t.engine->scenes().applyPending());
    int tools = 0;
    for (auto& o : t.world().objects()) {
        if (!o->tryGet<DragTool>()) continue;
        ++tools;
        auto* c = o->tryGet<Collider2D>();
        ASSERT_NE(c, nullptr) << o->name();
        const Rect b = c->worldBounds();
        EXPECT_GE(b.w, DragTool::kMinTarget - 1e-5f) << o->name();   // single-precision scaling
        EXPECT_GE(b.h, DragTool::kMinTarget - 1e-5f) << o->name();
    }
    EXPECT_GT(tools, 0);
}

INSTANTIATE_TEST_SUITE_P(Scenes, EasyTouchSizes,
                         ::testing::Values("02-bath.json", "03-spa.json", "04-nail-care.json", "05-feeding.json",
                                           "06-house-cleaning.json", "08-house-repair.json", "tool-scene.json"),
                         [](const auto& info) {
                             const std::string file = info.param;
                             std::string name;
                             for (char ch : file.substr(0, file.size() - 5))
                                 if (std::isalnum(static_cast<unsigned char>(ch))) name += ch;
                             return name;
                         });

// The nails in the magnifier, tapped to trim them, are tap targets of the same size.
TEST(EasyTouchSizesTest, TheMagnifiersNailsAreAtLeastTwelveMillimetres) {
    test::TestEngine t;
    t.engine->assets().setRoot(PUPPY_SOURCE_CONTENT);
    t.engine->loader().setScenesFolder(std::string(PUPPY_SOURCE_CONTENT) + "/scenes");
    t.engine->settings().setInt(parents::kEasyTouch, 1);
    t.engine->scenes().loadFile("04-nail-care.json");
    ASSERT_TRUE(t.engine->scenes().applyPending());
    Driver driver(*t.engine, [&t] {
        t.engine->frame(Driver::kFrame);
        return true;
    });
    ASSERT_EQ(driver.until("Cutter", 10), "");
    ASSERT_EQ(driver.wait(0.5f), "");
    ASSERT_EQ(driver.tap("Cutter"), "");
    int nails = 0;
    for (auto& o : t.world().objects()) {
        if (o->tag() != "Nail" || !o->activeInHierarchy()) continue;
        auto* c = o->tryGet<BoxCollider2D>();
        if (!c) continue;
        ++nails;
        const Rect b = c->worldBounds();
        EXPECT_GE(b.w, DragTool::kMinTarget) << o->name();
        EXPECT_GE(b.h, DragTool::kMinTarget) << o->name();
    }
    EXPECT_EQ(nails, 4);
}

} // namespace
} // namespace pc
