/*
 * Checks the fitting of a 3:2 view into a window and the mapping of window points to view pixels.
 * One table of window shapes serves both tests: the first compares the fitted rectangle with it,
 * the second sends points through toView and asks insideView about the bars.
 */
#include <gtest/gtest.h>

#include "platform/backend/sdl/Letterbox.h"

namespace pc {
namespace {

// Window sizes are in the units of pointer positions; drawable and view sizes are in pixels, which
// differ on a high-DPI screen.
struct Case {
    const char* what;
    int windowW, windowH, drawableW, drawableH;
    int viewX, viewY, viewW, viewH;
};

// For 1600x900 the height limits: 900 * 3 / 2 = 1350, leaving bars of (1600 - 1350) / 2 = 125. For
// 800x1000, 533.3 and 233.5 drop their fractions.
const Case kCases[] = {
    {"the default window is the view", 1280, 853, 1280, 853, 0, 0, 1280, 853},
    {"wide: bars left and right", 1600, 900, 1600, 900, 125, 0, 1350, 900},
    {"tall: bars above and below", 800, 1000, 800, 1000, 0, 233, 800, 533},
    {"exactly 3:2", 1920, 1280, 1920, 1280, 0, 0, 1920, 1280},
    {"high-DPI, twice the pixels", 1280, 853, 2560, 1706, 0, 0, 2560, 1706},
    {"high-DPI and wide", 1000, 500, 2000, 1000, 250, 0, 1500, 1000},
    {"fractional scale, tall", 600, 800, 900, 1200, 0, 300, 900, 600},
};

TEST(LetterboxTest, TheViewIsTheLargestCentred3To2Rectangle) {
    for (const Case& c : kCases) {
        const Letterbox b = Letterbox::fit(c.windowW, c.windowH, c.drawableW, c.drawableH);
        EXPECT_EQ(b.viewX, c.viewX) << c.what;
        EXPECT_EQ(b.viewY, c.viewY) << c.what;
        EXPECT_EQ(b.viewW, c.viewW) << c.what;
        EXPECT_EQ(b.viewH, c.viewH) << c.what;
    }
}

TEST(LetterboxTest, WindowPointsMapToViewPixelsAndTheBarsLieOutside) {
    for (const Case& c : kCases) {
        const Letterbox b = Letterbox::fit(c.windowW, c.windowH, c.drawableW, c.drawableH);
        // Pixels per window unit. With 1000 units over 2000 pixels and a bar of 250, the view's
        // left edge is at window x 125, which toView must turn into 0.
        const float kx = float(c.drawableW) / float(c.windowW), ky = float(c.drawableH) / float(c.windowH);
        // The view's corners and centre, given in window units, come back as view pixels.
        const Vec2 corners[] = {{0, 0}, {float(c.viewW), float(c.viewH)}, {c.viewW * 0.5f, c.viewH * 0.5f}};
        for (Vec2 v : corners) {
            const Vec2 w{(v.x + float(c.viewX)) / kx, (v.y + float(c.viewY)) / ky};
            const Vec2 got = b.toView(w);
            EXPECT_NEAR(got.x, v.x, 1e-3) << c.what;
            EXPECT_NEAR(got.y, v.y, 1e-3) << c.what;
        }
        EXPECT_TRUE(b.insideView(b.toView({c.windowW * 0.5f, c.windowH * 0.5f}))) << c.what;
        // Without bars a point 1 unit from the edge lies in the view, so this holds only where
        // there are some.
        if (c.viewX > 0) {
            EXPECT_FALSE(b.insideView(b.toView({1, c.windowH * 0.5f}))) << c.what << ": left bar";
            EXPECT_FALSE(b.insideView(b.toView({c.windowW - 1.0f, c.windowH * 0.5f}))) << c.what << ": right bar";
        }
        if (c.viewY > 0) {
            EXPECT_FALSE(b.insideView(b.toView({c.windowW * 0.5f, 1}))) << c.what << ": top bar";
            EXPECT_FALSE(b.insideView(b.toView({c.windowW * 0.5f, c.windowH - 1.0f}))) << c.what << ": bottom bar";
        }
    }
}

} // namespace
} // namespace pc
