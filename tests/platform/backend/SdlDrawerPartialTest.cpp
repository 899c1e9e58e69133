#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <cstring>
#include <functional>
#include <string>

#include "platform/backend/sdl/FrameDiff.h"
#include "platform/backend/sdl/SdlDrawer.h"
#include "platform/backend/sdl/SoftwareFrame.h"
#include "platform/data/Assets.h"
#include "platform/render/DrawList.h"

namespace pc {
namespace {

constexpr int kW = 160, kH = 120;

const AssetInfo kTwoTone{"two-tone", PUPPY_TEST_FIXTURES "/render/art/two-tone.svg", 64, 64, 0};
const AssetInfo kRed{"red", PUPPY_TEST_FIXTURES "/render/art/red.svg", 128, 128, 0};

// A picture whose every pixel differs from its neighbours, alpha included: a copy that samples
// it one pixel off, or blends it twice, shows.
PixelImage pattern(int w, int h, int seed) {
    PixelImage p;
    p.width = w, p.height = h;
    p.rgba.resize(size_t(w) * size_t(h) * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint8_t* px = &p.rgba[(size_t(y) * size_t(w) + size_t(x)) * 4];
            px[0] = uint8_t(x * 37 + y * 11 + seed * 5), px[1] = uint8_t(y * 29 + seed * 13), px[2] = uint8_t((x ^ y) * 17 + seed);
            px[3] = uint8_t(x + y < 3 ? 0 : 90 + (x * 7 + y * 3 + seed) % 166);
        }
    return p;
}

DrawCommand picture(const PixelImage& p, Rect dest) {
    DrawCommand d;
    d.pixels = &p;
    d.dest = dest;
    return d;
}

DrawCommand box(Rect dest, Color32 color) {
    DrawCommand d;
    d.dest = dest;
    d.color = color;
    return d;
}

// The first pixel where two surfaces differ, as text ("" when they are alike).
std::string firstDifference(SDL_Surface* a, SDL_Surface* b) {
    for (int y = 0; y < a->h; ++y) {
        const auto* ra = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(a->pixels) + y * a->pitch);
        const auto* rb = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(b->pixels) + y * b->pitch);
        for (int x = 0; x < a->w; ++x)
            if (ra[x] != rb[x]) {
                char s[96];
                std::snprintf(s, sizeof s, "pixel %d,%d: 0x%08x drawn in parts, 0x%08x whole", x, y, unsigned(ra[x]), unsigned(rb[x]));
                return s;
            }
    }
    return "";
}

// The pictures a sequence of frames draws; `replaced` gets new pixels (a new version) in frame 5.
struct Pictures {
    PixelImage backdrop = pattern(kW, kH, 1);
    PixelImage sprite = pattern(21, 17, 2);
    PixelImage big = pattern(40, 30, 3);
    PixelImage replaced = pattern(16, 16, 4);
    PixelImage other = pattern(16, 16, 5);
};

// Frame `f` of a scene: moving, appearing, disappearing, fading, turning, scaled and overlapping
// pictures, rectangles, a picture given new pixels, one swapped for another, a bent mesh.
void frame(int f, bool opaqueBackdrop, Pictures& p, DrawList& list) {
    list.clear();
    list.background = {30, 60, 90, 255};
    if (opaqueBackdrop) {
        // An opaque picture over the whole view: the backdrop is then left out.
        DrawCommand d;
        d.image = &kRed;
        d.dest = {0, 0, kW, kH};
        list.add(d);
    } else {
        list.add(picture(p.backdrop, {0, 0, kW, kH}));   // translucent: over the background colour
    }
    // Still, scaled (sampled differently when cut): other changes cross it.
    list.add(picture(p.big, {50.5f, 40.25f, 61, 43}));
    // Moving on whole pixels across the scaled one, then on fractions.
    list.add(picture(p.sprite, {float(10 + 9 * f), f < 4 ? 45.f : 44.6f + 0.3f * float(f), 21, 17}));
    // Still and turned; another turning a little every frame, flipped.
    DrawCommand turned = picture(p.sprite, {120, 8, 21, 17});
    turned.rotation = 30;
    list.add(turned);
    DrawCommand turning = picture(p.big, {12, 78, 30, 22});
    turning.rotation = float(7 * f);
    turning.flipX = true;
    list.add(turning);
    // Appears in frame 3, goes in frame 6, over the still pictures.
    if (f >= 3 && f < 6) list.add(picture(p.sprite, {95, 50, 21, 17}));
    // Fading out.
    DrawCommand fading = picture(p.sprite, {130, 90, 21, 17});
    fading.color.a = uint8_t(std::max(0, 255 - 40 * f));
    list.add(fading);
    // Rectangles, translucent over the moving picture's way, and one that changes colour.
    list.add(box({70.3f, 30.7f, 25.5f, 40.2f}, {200, 40, 40, 120}));
    list.add(box({140, 60, 12, 12}, {uint8_t(20 * f), 200, 10, 255}));
    // New pixels in frame 5, the same picture object; in frame 7 another picture in its place.
    if (f == 5) p.replaced = pattern(16, 16, 9), p.replaced.version = 1;
    list.add(picture(f >= 7 ? p.other : p.replaced, {4, 4, 16, 16}));
    // A mesh whose corner moves from frame 4.
    MeshGeometry m;
    const float cx = f >= 4 ? 118.f + float(f) : 118.f;
    m.positions = {{100, 100}, {cx, 98}, {100, 116}, {117, 117}};
    m.uvs = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
    m.triangles = {0, 1, 2, 1, 3, 2};
    DrawCommand mesh;
    mesh.image = &kTwoTone;
    mesh.dest = {100, 98, 20, 20};
    mesh.mesh = list.addMesh(m);
    list.add(mesh);
}

struct Sequence {
    const char* name;
    bool opaqueBackdrop;
    ViewRect view;
};

TEST(SdlDrawerPartialTest, DrawingOnlyWhatChangedGivesTheSamePixelsAsWholeFrames) {
    const Sequence sequences[] = {
        {"over the background colour", false, {0, 0, kW, kH}},
        {"over an opaque picture", true, {0, 0, kW, kH}},
        {"letterboxed", false, {7, 0, kW - 14, kH}},
    };
    for (const Sequence& s : sequences) {
        SoftwareFrame parts(kW, kH, ""), whole(kW, kH, "");
        ASSERT_TRUE(parts.ok() && whole.ok());
        parts.drawer().keepUnchangedPixels(true);
        Pictures pictures;
        DrawList list;
        long long drawn = 0;
        for (int f = 0; f < 10; ++f) {
            frame(f, s.opaqueBackdrop, pictures, list);
            parts.draw(list, s.view, false);
            whole.draw(list, s.view, false);
            EXPECT_EQ(firstDifference(parts.surface(), whole.surface()), "") << s.name << ", frame " << f;
            if (f > 0) drawn += parts.drawer().drawnPixels();
        }
        // It drew less than whole frames (the first is whole), and nothing for a frame alike.
        EXPECT_LT(drawn, 9LL * s.view.w * s.view.h / 2) << s.name;
        parts.draw(list, s.view, false);
        EXPECT_EQ(parts.drawer().drawnPixels(), 0) << s.name;
        EXPECT_EQ(parts.drawer().coveredView(), s.opaqueBackdrop) << s.name;
    }
}

TEST(SdlDrawerPartialTest, AnyDoubtDrawsTheWholeView) {
    SoftwareFrame frame(kW, kH, "");
    frame.drawer().keepUnchangedPixels(true);
    Pictures p;
    DrawList list;
    list.background = {30, 60, 90, 255};
    list.add(picture(p.sprite, {10, 10, 21, 17}));
    const long long all = (long long)kW * kH;
    const ViewRect view{0, 0, kW, kH};
    const struct {
        const char* name;
        std::function<void()> change;
        bool exact;   // a screenshot's frame
        long long drawn;
    } cases[] = {
        {"the first frame", [] {}, false, all},
        {"a frame alike", [] {}, false, 0},
        {"after redrawAll", [&] { frame.drawer().redrawAll(); }, false, all},
        {"another background colour", [&] { list.background = {1, 2, 3, 255}; }, false, all},
        {"a screenshot's frame", [] {}, true, all},
        {"the frame after it", [] {}, false, all},
        {"alike again", [] {}, false, 0},
    };
    for (const auto& c : cases) {
        c.change();
        frame.draw(list, view, c.exact);
        EXPECT_EQ(frame.drawer().drawnPixels(), c.drawn) << c.name;
    }
    // Another view of the same target.
    frame.draw(list, {2, 0, kW - 4, kH}, false);
    EXPECT_EQ(frame.drawer().drawnPixels(), (long long)(kW - 4) * kH);
}

// callBounds holds every pixel a call sets: each call drawn alone over a cleared surface.
TEST(SdlDrawerPartialTest, ACallsBoundsHoldEveryPixelItSets) {
    Pictures p;
    std::vector<DrawCommand> commands;
    commands.push_back(picture(p.sprite, {10.7f, 20.2f, 21, 17}));
    commands.push_back(picture(p.sprite, {-3.5f, -2.5f, 33.3f, 20.9f}));
    commands.push_back(box({40.1f, 50.9f, 0.4f, 0.3f}, {255, 0, 0, 255}));
    for (float angle : {1.f, 30.f, 45.f, 90.f, 133.f, 181.f, 270.f, 359.f}) {
        DrawCommand d = picture(p.big, {60.3f, 40.6f, 37.f, 23.f});
        d.rotation = angle;
        d.pivot = {0.2f, 0.7f};
        d.flipY = angle > 100;
        commands.push_back(d);
    }
    for (const DrawCommand& d : commands) {
        SoftwareFrame frame(kW, kH, "");
        DrawList list;
        list.background = {0, 0, 0, 255};
        list.add(d);
        std::vector<SdlCall> calls;
        std::vector<SdlGeometry> meshes;
        frame.drawer().record(&calls, &meshes);
        frame.draw(list, false);
        ASSERT_EQ(calls.size(), 1u);
        const PixelBox b = callBounds(calls[0], meshes);
        int outside = 0;
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) {
                const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(frame.surface()->pixels) + y * frame.surface()->pitch);
                if ((row[x] & 0xFFFFFF) != 0 && !(x >= b.x0 && x < b.x1 && y >= b.y0 && y < b.y1)) ++outside;
            }
        EXPECT_EQ(outside, 0) << "at " << d.dest.x << "," << d.dest.y << " turned " << d.rotation;
    }
}

} // namespace
} // namespace pc
