/*
 * Paints on a small mask canvas and reads the result back byte by byte. The fixture puts a canvas
 * and its paintable surface on one object and lets the canvas follow a second object, the shower.
 * Tests either call the paint methods directly or move the shower and run frames with the finger
 * down, then look up pixels by world position. The image's version number matters throughout: it
 * must rise when pixels change and hold still when they don't. The last test starts from an SVG
 * instead of the bubbles the canvas draws by itself.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/data/Assets.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/Camera.h"
#include "platform/render/DrawList.h"
#include "platform/render/MaskCanvas.h"
#include "support/TestEngine.h"

namespace pc {
namespace {

// A 4 x 4 unit canvas at the origin, 16 pixels a unit, with its own surface on layer "Paint",
// and a followed object.
class MaskCanvasTest : public ::testing::Test {
protected:
    // Everything is set before awaken, as the image is made from size and resolution: 4 units * 16
    // pixels give 64 x 64. The shower starts at x = 6, beyond the canvas edge at 2, so nothing is
    // painted until a test moves it.
    void SetUp() override {
        SceneObject& o = t.spawn("Bubbles");
        canvas = &o.add<MaskCanvas>();
        canvas->size = {4, 4};
        canvas->pixelsPerUnit = 16;
        canvas->brushRadius = 0.5f;
        canvas->paintLayer = "Paint";
        surface = &o.add<MeshCollider>();
        surface->size = {4, 4};
        surface->layer = "Paint";
        shower = &t.spawn("Shower1");
        shower->transform().setLocalPosition({6, 0, 0});
        canvas->setFollowed(shower);
        t.awaken();
    }
    // Four bytes a pixel, 64 pixels a row, with row 0 at the top, which is why at() turns y round.
    // World (1, 1) is pixel (48, 16). Points outside the canvas are not checked.
    const uint8_t* px(int x, int y) const { return &canvas->pixels().rgba[(size_t(y) * 64 + size_t(x)) * 4]; }
    // Pixel under a world point of the canvas.
    const uint8_t* at(float wx, float wy) const { return px(int((wx + 2) * 16), int((2 - wy) * 16)); }
    // Counts pixels with any alpha above 0, so faint ones are included. Alpha is the fourth byte,
    // hence the start at 3.
    int opaque() const {
        int n = 0;
        for (size_t i = 3; i < canvas->pixels().rgba.size(); i += 4) n += canvas->pixels().rgba[i] > 0 ? 1 : 0;
        return n;
    }
    // The press is at a fixed screen point, because paint goes where the followed object stands
    // and not where the finger is. The frame lets the canvas act on the press.
    void fingerDown() {
        t.engine->input().mouseDown({10, 10});
        t.frames(1);
    }
    void fingerUp() {
        t.engine->input().mouseUp({10, 10});
        t.frames(1);
    }
    // Writes the bytes directly and leaves the version as it was, so a test gets a known picture
    // and can still count versions from there.
    void fill(Color32 c) {
        auto& img = const_cast<PixelImage&>(canvas->pixels());
        for (size_t i = 0; i < img.rgba.size(); i += 4) img.rgba[i] = c.r, img.rgba[i + 1] = c.g, img.rgba[i + 2] = c.b, img.rgba[i + 3] = c.a;
    }

    test::TestEngine t;
    MaskCanvas* canvas = nullptr;
    MeshCollider* surface = nullptr;
    SceneObject* shower = nullptr;
};

TEST_F(MaskCanvasTest, WithoutAnImageItDrawsBubblesAndKeepsThemAsTheStartImage) {
    EXPECT_EQ(canvas->pixels().width, 64);
    EXPECT_EQ(canvas->pixels().height, 64);
    // More than 409 of the 4096 pixels must show something.
    EXPECT_GT(opaque(), 64 * 64 / 10);
    EXPECT_EQ(canvas->pixels().rgba, canvas->startImage().rgba);
}

TEST_F(MaskCanvasTest, TransparentPaintErasesKeepingColourAndOnlyRealChangesMakeANewVersion) {
    fill({10, 20, 30, 255});
    canvas->setPaintColor({0, 0, 0, 0});
    const uint64_t v0 = canvas->pixels().version;
    EXPECT_TRUE(canvas->paintAt({0, 0}));
    EXPECT_EQ(canvas->pixels().version, v0 + 1);
    EXPECT_EQ(at(0, 0)[3], 0);
    EXPECT_EQ(at(0, 0)[0], 10);          // the colour stays under the cleared alpha
    EXPECT_EQ(at(0.45f, 0)[3], 0);       // inside the 0.5 radius
    EXPECT_EQ(at(0.6f, 0)[3], 255);      // outside it
    // 0.4 along both axes is about 0.57 from the centre, outside the radius; a square brush would
    // have cleared it.
    EXPECT_EQ(at(0.4f, 0.4f)[3], 255);   // round, not square
    // The alpha there is already 0, so a second stroke changes nothing: it returns false and the
    // version stays.
    EXPECT_FALSE(canvas->paintAt({0, 0}));
    EXPECT_EQ(canvas->pixels().version, v0 + 1);
}

TEST_F(MaskCanvasTest, OpaquePaintPaintsItsColour) {
    fill({0, 0, 0, 0});
    canvas->setPaintColor({200, 100, 50, 255});
    canvas->paintAt({-1, 1});
    const uint8_t* p = at(-1, 1);
    EXPECT_EQ((Color32{p[0], p[1], p[2], p[3]}), (Color32{200, 100, 50, 255}));
    // This point is about 2.8 units from the stroke and keeps the clear fill.
    EXPECT_EQ(at(1, -1)[3], 0);
}

TEST_F(MaskCanvasTest, PaintsWhereTheFollowedObjectStandsOverASurfaceOfItsLayerWhileTheFingerIsDown) {
    fill({255, 255, 255, 255});
    canvas->setPaintColor({0, 0, 0, 0});
    shower->transform().setLocalPosition({1, 1, 0});
    t.frames(2);
    EXPECT_EQ(at(1, 1)[3], 255) << "no finger, no paint";
    fingerDown();
    EXPECT_EQ(at(1, 1)[3], 0);
    // A fast move paints the whole way, without gaps.
    shower->transform().setLocalPosition({-1, 1, 0});
    t.frames(1);
    // Steps of two pixels along the path. Stamps at the two ends alone would reach only to 0.5 and
    // -0.5 and leave the middle unpainted.
    for (float x = -1; x <= 1; x += 0.125f) EXPECT_EQ(at(x, 1)[3], 0) << x;
    const uint64_t v = canvas->pixels().version;
    // Off the surface's layer, or with the surface switched off, nothing is painted.
    surface->layer = "Other";
    shower->transform().setLocalPosition({0, -1, 0});
    t.frames(1);
    // The layer is put back first, so in the next frame the switched-off surface is the one thing
    // that prevents painting.
    surface->layer = "Paint";
    surface->setEnabled(false);
    t.frames(1);
    EXPECT_EQ(at(0, -1)[3], 255);
    EXPECT_EQ(canvas->pixels().version, v);
    // Another surface of the layer under the shower lets it paint again.
    SceneObject& under = t.spawn("Under");
    under.add<MeshCollider>().layer = "Paint";
    under.transform().setLocalPosition({0, -1, 0});
    t.awaken();
    // The canvas's own surface is still switched off and must not be listed.
    ASSERT_EQ(canvas->surfaces().size(), 1u);
    EXPECT_EQ(canvas->surfaces()[0], &under.get<MeshCollider>());
    t.frames(1);
    EXPECT_EQ(at(0, -1)[3], 0);
    fingerUp();
    // Moved after the finger is up, to a spot more than a brush radius from earlier strokes, so
    // paint there could only come from this frame.
    shower->transform().setLocalPosition({-1, -1.5f, 0});
    t.frames(1);
    EXPECT_EQ(at(-1, -1.5f)[3], 255);
}

TEST_F(MaskCanvasTest, ClearAndRestoreChangeTheVersionOnlyWhenPixelsChange) {
    // A copy, so the later comparisons don't depend on what the canvas does to its own start
    // image.
    const auto start = canvas->startImage().rgba;
    const uint64_t v0 = canvas->pixels().version;
    canvas->restoreImage();
    // The pixels already equal the start image, so restoring is no change.
    EXPECT_EQ(canvas->pixels().version, v0);
    canvas->makeImageTransparent();
    EXPECT_EQ(canvas->pixels().version, v0 + 1);
    EXPECT_EQ(opaque(), 0);
    for (size_t i = 0; i < start.size(); i += 4) {
        ASSERT_EQ(canvas->pixels().rgba[i], start[i]);  // colours kept
        ASSERT_EQ(canvas->pixels().rgba[i + 1], start[i + 1]);
    }
    canvas->makeImageTransparent();
    EXPECT_EQ(canvas->pixels().version, v0 + 1);
    canvas->restoreImage();
    EXPECT_EQ(canvas->pixels().version, v0 + 2);
    EXPECT_EQ(canvas->pixels().rgba, start);
}

TEST_F(MaskCanvasTest, DrawsItsImageOnItsQuad) {
    Camera& cam = t.spawn("cam").add<Camera>();
    canvas->object().transform().setLocalPosition({1, 0, 0});
    DrawList list;
    canvas->addDrawCommands(list, cam, t.engine->screen());
    ASSERT_EQ(list.commands().size(), 1u);
    const DrawCommand& c = list.commands()[0];
    // The command points at the canvas's own image rather than a copy, so it shows later paint
    // too.
    EXPECT_EQ(c.pixels, &canvas->pixels());
    EXPECT_FLOAT_EQ(c.dest.w, 4 * 128);
    // At 128 pixels a unit the quad is 512 wide. Its centre lies one unit right of the screen's
    // middle, at 960 + 128, and half the width is taken off to get the left edge.
    EXPECT_FLOAT_EQ(c.dest.x, 960 + 128 - 256);
}

TEST(MaskCanvasImage, DecodesItsStartImageFromAnSvgAtItsOwnResolution) {
    test::TestEngine t;
    t.engine->assets().setRoot(PUPPY_SOURCE_CONTENT);
    std::string error;
    const AssetInfo* info = t.engine->assets().image("art/puppy/bubbles.svg", error);
    ASSERT_NE(info, nullptr) << error;
    SceneObject& o = t.spawn("Bubbles");
    MaskCanvas& c = o.add<MaskCanvas>();
    c.image = Sprite(info);
    c.pixelsPerUnit = 32;
    t.awaken();
    // 600 x 580 reference pixels are 4.69 x 4.53 units.
    EXPECT_EQ(c.pixels().width, 150);
    // 580 / 128 * 32 = 145, and the width likewise is 600 / 128 * 32 = 150. The size comes from
    // the picture, as the test sets none.
    EXPECT_EQ(c.pixels().height, 145);
    int clear = 0, solid = 0;
    // Both kinds must occur: a decoder that lost the alpha would give no clear pixels, and one
    // that drew nothing would give no solid ones.
    for (size_t i = 3; i < c.pixels().rgba.size(); i += 4) (c.pixels().rgba[i] == 0 ? clear : solid)++;
    EXPECT_GT(clear, 100);
    EXPECT_GT(solid, 100);
}

} // namespace
} // namespace pc
