#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include "platform/backend/sdl/SdlDrawer.h"
#include "platform/backend/sdl/SoftwareFrame.h"
#include "platform/data/Assets.h"
#include "platform/render/DrawList.h"

namespace pc {
namespace {

constexpr int kW = 60, kH = 40;

// A red square picture over a blue background, on a 60x40 surface that still holds magenta
// from "the frame before": wherever the drawer leaves its backdrop out without a picture that
// covers it, magenta shows.
struct Case {
    const char* name;
    Rect dest;
    uint8_t alpha;
    float rotation;
    ViewRect view;
    bool covered;        // the backdrop left out
    int x, y;            // a pixel of the surface to check
    uint32_t expected;   // its colour, 0xRRGGBB
};

const AssetInfo kRed{"red", PUPPY_TEST_FIXTURES "/render/art/red.svg", 128, 128, 0};

uint32_t drawAndRead(const Case& c, bool& covered) {
    SoftwareFrame frame(kW, kH, "");
    SDL_FillRect(frame.surface(), nullptr, SDL_MapRGB(frame.surface()->format, 255, 0, 255));
    DrawList list;
    list.background = {0, 0, 255, 255};
    DrawCommand d;
    d.image = &kRed;
    d.dest = c.dest;
    d.color.a = c.alpha;
    d.rotation = c.rotation;
    list.add(d);
    frame.draw(list, c.view, true);
    covered = frame.drawer().coveredView();
    const auto* row = static_cast<const uint8_t*>(frame.surface()->pixels) + c.y * frame.surface()->pitch;
    return reinterpret_cast<const uint32_t*>(row)[c.x] & 0xFFFFFF;
}

TEST(SdlDrawerBackdropTest, OnlyAnOpaquePictureOverTheWholeViewLeavesTheBackdropOut) {
    const ViewRect whole{0, 0, kW, kH}, boxed{6, 0, 48, 40};   // boxed: bars 6 px wide left and right
    const Case cases[] = {
        {"opaque, the whole view", {0, 0, kW, kH}, 255, 0, whole, true, kW - 1, kH - 1, 0xFF0000},
        {"opaque, larger than the view", {-5, -5, kW + 10, kH + 10}, 255, 0, whole, true, 0, 0, 0xFF0000},
        {"a column short", {0, 0, kW - 1, kH}, 255, 0, whole, false, kW - 1, 5, 0x0000FF},
        {"half a pixel short of the bottom", {0, 0.5f, kW, kH - 0.5f}, 255, 0, whole, false, 3, 0, 0x0000FF},
        {"translucent", {0, 0, kW, kH}, 0, 0, whole, false, 10, 10, 0x0000FF},
        {"turned", {0, 0, kW, kH}, 255, 45, whole, false, 0, 0, 0x0000FF},
        {"letterboxed, the view covered: the bar", {0, 0, 48, 40}, 255, 0, boxed, true, 2, 20, 0x000000},
        {"letterboxed, the view covered: the view", {0, 0, 48, 40}, 255, 0, boxed, true, 53, 39, 0xFF0000},
        {"letterboxed, not covered: the bar", {0, 0, 20, 20}, 255, 0, boxed, false, kW - 1, 0, 0x000000},
    };
    for (const Case& c : cases) {
        bool covered = false;
        const uint32_t got = drawAndRead(c, covered);
        EXPECT_EQ(covered, c.covered) << c.name;
        EXPECT_EQ(got, c.expected) << c.name << ": 0x" << std::hex << got;
    }
}

} // namespace
} // namespace pc
