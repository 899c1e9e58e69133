#include <gtest/gtest.h>

#include "flow/CameraController.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "support/GameRun.h"
#include "support/TestEngine.h"

namespace pc {
namespace {

float cameraX(test::GameRun& g) { return must(g.engine->mainCamera()).transform().position().x; }

TEST(CameraControllerTest, DraggingPansTheOtherWayAndStopsExactlyAtTheLimits) {
    test::GameRun g("pan");
    g.start(1);
    g.play().frame();
    auto& c = must(g.engine->mainCamera()).object().get<CameraController>();
    // The background is 30 units wide around x 0 and the view 15: the camera keeps to -7.5..7.5.
    EXPECT_FLOAT_EQ(c.minimumX(), -7.5f);
    EXPECT_FLOAT_EQ(c.maximumX(), 7.5f);
    EXPECT_FLOAT_EQ(cameraX(g), -7.5f);
    // 384 pixels of the 1920 wide view are 3 world units.
    ASSERT_EQ(g.play().pressAt({1200, 680}), "");
    ASSERT_EQ(g.play().moveTo({816, 680}), "");
    EXPECT_NEAR(cameraX(g), -4.5f, 1e-4);
    EXPECT_FLOAT_EQ(must(g.engine->mainCamera()).transform().position().z, -10.0f);
    ASSERT_EQ(g.play().release(), "");
    ASSERT_EQ(g.play().pressAt({1900, 680}), "");
    // 1890 pixels are about 14.8 units, so from -4.5 the camera would reach about 10.3 without the
    // limit.
    ASSERT_EQ(g.play().moveTo({10, 680}), "");  // 14.8 units more: held at the right limit
    ASSERT_EQ(g.play().release(), "");
    EXPECT_FLOAT_EQ(cameraX(g), 7.5f);
    // One drag of 1800 pixels is about 14.1 units and would end near -6.6 from 7.5. The second one
    // is needed to run into the left limit.
    for (int drag = 0; drag < 2; ++drag) {
        ASSERT_EQ(g.play().pressAt({100, 680}), "");
        ASSERT_EQ(g.play().moveTo({1900, 680}), "");
        ASSERT_EQ(g.play().release(), "");
    }
    EXPECT_FLOAT_EQ(cameraX(g), -7.5f);
}

TEST(CameraControllerTest, APressOnAUsableButtonDoesNotPan) {
    test::GameRun g("nopan");
    g.start(1);
    g.play().frame();
    Vec2 onButton;
    ASSERT_EQ(g.play().screenPoint("Button1", onButton), "");
    ASSERT_EQ(g.play().pressAt(onButton), "");
    // Moving left would pan the camera right, away from its limit, by about 2.3 units. A move to
    // the right would be clamped at -7.5 anyway and prove nothing.
    ASSERT_EQ(g.play().moveTo({onButton.x - 300, onButton.y}), "");
    ASSERT_EQ(g.play().release(), "");
    EXPECT_FLOAT_EQ(cameraX(g), -7.5f);
}

// Only the first touch pans, and only on Moved phases of the finger recorded last: when the first
// finger lifts and a second one (id 1) becomes the first touch, its first move only records its
// id, and its later moves pan from the start the first finger recorded.
TEST(CameraControllerTest, TouchPansFollowTheTrackedFingerOnly) {
    test::GameRun g("touch");
    g.start(1);
    g.play().frame();
    auto& c = must(g.engine->mainCamera()).object().get<CameraController>();
    c.isTouchEnabled = true;
    Input& in = g.engine->input();
    // The camera starts at -7.5; a finger moved x pixels left of 1200 puts it 15/1920 units a pixel right.
    auto panned = [](float x) { return -7.5f + (1200 - x) * 15.0f / 1920.0f; };
    in.fingerDown(77, {1200, 680});
    g.play().frame();
    in.fingerDown(88, {600, 680});
    g.play().frame();
    ASSERT_EQ(in.touchCount(), 2);
    ASSERT_EQ(in.touch(1).fingerId, 1);
    in.fingerMove(77, {816, 680});
    g.play().frame();
    EXPECT_NEAR(cameraX(g), panned(816), 1e-4);   // finger id 0 is the one recorded at start
    in.fingerMove(88, {400, 680});
    g.play().frame();
    EXPECT_NEAR(cameraX(g), panned(816), 1e-4);   // a second touch never pans
    in.fingerUp(77, {816, 680});
    g.play().frame();
    g.play().frame();
    ASSERT_EQ(in.touchCount(), 1);
    ASSERT_EQ(in.touch(0).fingerId, 1);
    in.fingerMove(88, {900, 680});
    g.play().frame();
    EXPECT_NEAR(cameraX(g), panned(816), 1e-4);   // a new finger's first move only records its id
    in.fingerMove(88, {1000, 680});
    g.play().frame();
    EXPECT_NEAR(cameraX(g), panned(1000), 1e-4);
    in.fingerUp(88, {1000, 680});
    g.play().frame();
}

TEST(CameraControllerTest, ABackgroundNarrowerThanTheViewPinsTheCamera) {
    test::TestEngine t;
    AssetInfo art;
    art.width = 640;  // 5 world units: narrower than the 15 unit view
    art.height = 1280;
    auto& bg = t.spawn("bg");
    bg.add<SpriteRenderer>().sprite = Sprite(&art);
    auto& cam = t.spawn("cam");
    cam.setTag("MainCamera");
    cam.add<Camera>();
    auto& c = cam.add<CameraController>();
    c.bgTransform = &bg;
    t.awaken();
    t.frames(1);
    // The limits cross because half the view is wider than half the art: -2.5 + 7.5 gives 5 for
    // the minimum, and 2.5 - 7.5 gives -5 for the maximum. No position satisfies both, and the
    // minimum has to win whichever way the drag goes.
    EXPECT_GT(c.minimumX(), c.maximumX());
    EXPECT_FLOAT_EQ(CameraController::maxHeight, 5.0f);
    t.engine->input().mouseDown({960, 640});
    t.frames(1);
    t.engine->input().mouseMove({900, 640});  // a pan to the right of the minimum
    t.frames(1);
    EXPECT_FLOAT_EQ(cam.transform().position().x, c.minimumX());
    t.engine->input().mouseMove({1500, 640});  // far left: below the minimum
    t.frames(1);
    EXPECT_FLOAT_EQ(cam.transform().position().x, c.minimumX());
}

} // namespace
} // namespace pc
