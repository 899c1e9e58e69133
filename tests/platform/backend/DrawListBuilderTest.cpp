/*
 * Checks how a scene of sprites, images and buttons becomes a sorted list of draw commands in view
 * pixels. The fixture sets up a main camera and a canvas, and its helpers add objects that draw
 * one of two made-up pictures. A test changes those objects, builds the list and looks at the
 * rectangles, colours and order of its commands. Commands point at the fixture's AssetInfo
 * members, so a picture is told apart by address or by path, and no image file is read.
 */
#include <gtest/gtest.h>

#include "platform/data/Assets.h"
#include "platform/render/Camera.h"
#include "platform/render/DrawList.h"
#include "platform/render/DrawListBuilder.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "support/TestEngine.h"

namespace pc {
namespace {

// A 1920x1280 view of an orthographic camera of size 5: 128 view pixels a world unit.
class DrawListBuilderTest : public ::testing::Test {
protected:
    // The camera's size is half the view's height, so 1280 pixels span 10 units and the view
    // reaches 7.5 units to either side of its centre.
    DrawListBuilderTest() {
        SceneObject& cam = t.spawn("Main Camera");
        cam.setTag("MainCamera");
        cam.transform().setLocalPosition({0, 0, -10});
        camera = &cam.add<Camera>();
        canvas = &t.spawn("Canvas");
        canvas->add<Canvas>();
    }

    // Starts with the square, whose 128 pixels make 1 world unit; a test swaps in the bar, 400 /
    // 128 = 3.125 units wide, through the returned reference.
    SpriteRenderer& sprite(const std::string& name, Vec3 at, int order = 0) {
        SceneObject& o = t.spawn(name);
        o.transform().setLocalPosition(at);
        auto& r = o.add<SpriteRenderer>();
        r.sprite = Sprite(&square);
        r.sortingOrder = order;
        return r;
    }
    // Goes under the fixture's canvas by default, where one unit of size is one view pixel and
    // position 0, 0 is the view's centre at 960, 640.
    Image& image(const std::string& name, Vec3 at, Vec2 size, Canvas* on = nullptr) {
        SceneObject& o = t.spawn(name, on ? &on->object() : canvas);
        o.transform().setLocalPosition(at);
        o.add<RectTransform>().size = size;
        auto& i = o.add<Image>();
        i.sprite = Sprite(&bar);
        return i;
    }
    // Awakens before building, so objects spawned since the last build take part too. The one list
    // is filled afresh each time.
    const DrawList& build() {
        t.awaken();
        buildDrawList(*t.engine, list);
        return list;
    }
    // Gives the first command with that picture, or null. It points into the list, so look it up
    // again after each build; commands without a picture are passed over.
    const DrawCommand* find(const std::string& path) const {
        for (auto& c : list.commands())
            if (c.image && c.image->path == path) return &c;
        return nullptr;
    }
    std::vector<std::string> order() const {
        std::vector<std::string> names;
        for (auto& c : list.commands()) names.push_back(c.image ? c.image->path : "?");
        return names;
    }

    test::TestEngine t;
    Camera* camera = nullptr;
    SceneObject* canvas = nullptr;
    DrawList list;
    AssetInfo square{"square", "", 128, 128, 0};
    AssetInfo bar{"bar", "", 400, 100, 0};
};

TEST_F(DrawListBuilderTest, AFilledImageShowsTheLeftPartOfThePictureAtItsFullScale) {
    const struct {
        float fill;
        float shown;   // fraction of the width drawn
    } cases[] = {{0.25f, 0.25f}, {0.5f, 0.5f}, {1, 1}, {1.7f, 1}, {0.001f, 0.001f}};
    // Centred and 400 wide, the bar runs from 760 to 1160. A fill of 0.25 leaves dest.w at 100 and
    // source.w at 0.25, so the picture is cut and not squeezed; 1.7 counts as 1.
    Image& img = image("Bar", {0, 0, 0}, {400, 100});
    img.type = ImageType::Filled;
    for (auto& c : cases) {
        img.fillAmount = c.fill;
        build();
        const DrawCommand* d = find("bar");
        ASSERT_NE(d, nullptr) << c.fill;
        // The rectangle keeps its left edge; the picture is cut at the same fraction.
        EXPECT_FLOAT_EQ(d->dest.x, 960 - 200) << c.fill;
        EXPECT_NEAR(d->dest.w, 400 * c.shown, 1e-3) << c.fill;
        EXPECT_NEAR(d->source.w, c.shown, 1e-6) << c.fill;
        EXPECT_FLOAT_EQ(d->dest.h, 100) << c.fill;
        EXPECT_FLOAT_EQ(d->source.h, 1) << c.fill;
    }
    // A fill below zero yields no command at all, not one of zero or negative width. The Simple
    // type then ignores the same fill and shows the whole picture.
    img.fillAmount = -0.5f;
    build();
    EXPECT_EQ(find("bar"), nullptr) << "nothing left to show";
    img.type = ImageType::Simple;
    build();
    ASSERT_NE(find("bar"), nullptr);
    EXPECT_FLOAT_EQ(find("bar")->source.w, 1);
    EXPECT_FLOAT_EQ(find("bar")->dest.w, 400);
}

TEST_F(DrawListBuilderTest, SpritesFollowTheCameraAndSortByOrderUnderTheScreenCanvas) {
    camera->transform().setLocalPosition({2, 1, -10});
    SpriteRenderer& top = sprite("Top", {2, 1, 0}, 1000);
    top.color = {1, 0.5f, 0, 1};
    top.object().transform().setLocalEulerAngles({0, 0, 30});
    sprite("Bottom", {3, 1, 0}, -5).sprite = Sprite(&bar);
    // An image without a sprite still draws, as a command whose image is null.
    image("Ui", {0, 0, 0}, {10, 10}).sprite = Sprite();
    build();
    ASSERT_EQ(list.commands().size(), 3u);
    // Sprites by sorting order (the later created first here), the canvas over both.
    EXPECT_EQ(list.commands()[0].image, &bar);
    EXPECT_EQ(list.commands()[1].image, &square);
    EXPECT_EQ(list.commands()[2].image, nullptr);
    const DrawCommand& c = list.commands()[1];
    // At the camera's position: the view's centre; 1 unit is 128 pixels.
    EXPECT_FLOAT_EQ(c.dest.x, 960 - 64);
    EXPECT_FLOAT_EQ(c.dest.y, 640 - 64);
    EXPECT_FLOAT_EQ(c.dest.w, 128);
    EXPECT_FLOAT_EQ(c.rotation, -30) << "counter-clockwise in the world is clockwise on screen";
    EXPECT_EQ(c.color, (Color32{255, 128, 0, 255}));
    // The layer is compared before the sorting order, so order 1000 cannot lift a sprite over the
    // canvas.
    EXPECT_GT(list.commands()[2].layer, c.layer);
    // A sprite asked to draw above the UI comes after the canvas, whatever its sorting order.
    sprite("Hint", {2, 1, 0}, -100).aboveUi = true;
    build();
    ASSERT_EQ(list.commands().size(), 4u);
    EXPECT_EQ(list.commands()[2].image, nullptr);
    EXPECT_EQ(list.commands()[3].image, &square);
    // The command keeps its own order of -100; only its layer puts it last.
    EXPECT_EQ(list.commands()[3].order, -100);
}

TEST_F(DrawListBuilderTest, WhatCannotBeSeenIsLeftOut) {
    sprite("Shown", {0, 0, 0});
    sprite("OffScreen", {9.2f, 0, 0}).sprite = Sprite(&bar);   // x 7.64..10.76 lies beyond 7.5
    SpriteRenderer& clear = sprite("Transparent", {0, 0, 0});
    clear.color.a = 0;
    SpriteRenderer& off = sprite("Disabled", {0, 0, 0});
    off.setEnabled(false);
    SpriteRenderer& hidden = sprite("Inactive", {0, 0, 0});
    SpriteRenderer& sized = sprite("Empty", {0, 0, 0});
    // In Sized mode the size field sets the extent, so a width of 0 leaves nothing to draw.
    sized.drawMode = SpriteDrawMode::Sized;
    sized.size = {0, 1};
    build();
    // Switched off after the first build, when it has already been awakened, so this covers an
    // object that goes inactive while in use.
    hidden.object().setActive(false);
    buildDrawList(*t.engine, list);
    EXPECT_EQ(list.commands().size(), 1u);

    // A rotated sprite just past the edge still shows a corner.
    SpriteRenderer& corner = sprite("Corner", {8.1f, 0, 0});
    // Unrotated, its left edge would be at 8.1 - 0.5 = 7.6, beyond 7.5. Turned by 45 degrees it
    // reaches half a diagonal, 0.707, to about 7.39, so the bounds test has to allow for rotation.
    corner.object().transform().setLocalEulerAngles({0, 0, 45});
    build();
    EXPECT_EQ(list.commands().size(), 2u);
}

TEST_F(DrawListBuilderTest, ButtonsTintTheirImageByState) {
    Image& img = image("Btn", {0, 0, 0}, {200, 200});
    img.color = {1, 1, 1, 1};
    Button& b = img.object().add<Button>();
    b.normalColor = {1, 1, 1, 1};
    b.pressedColor = {0.5f, 0.5f, 0.5f, 1};
    b.disabledColor = {0.2f, 0.2f, 0.2f, 0.5f};
    const struct {
        bool enabled, interactable, pressed;
        Color32 want;
    } cases[] = {
        {true, true, false, {255, 255, 255, 255}},
        {true, true, true, {128, 128, 128, 255}},
        {true, false, false, {51, 51, 51, 128}},
        {true, false, true, {51, 51, 51, 128}},
        // Locked by disabling the component (the tool buttons): greyed like a non-interactable one.
        {false, true, false, {51, 51, 51, 128}},
    };
    // The image is white, so the command's colour is the state's own: 0.5 becomes 128 and 0.2
    // becomes 51. Being disabled wins over being pressed.
    for (auto& c : cases) {
        b.setEnabled(c.enabled);
        b.interactable = c.interactable;
        b.setPressed(c.pressed);
        build();
        ASSERT_NE(find("bar"), nullptr);
        EXPECT_EQ(find("bar")->color, c.want) << c.enabled << c.interactable << c.pressed;
    }
}

} // namespace
} // namespace pc
