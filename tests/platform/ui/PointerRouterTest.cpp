/*
 * Checks which of two overlapping objects receives a press: the one drawn on top, or the one below
 * when nothing on the top one answers. Compile-time checks first settle which classes count as
 * answering a pointer, judged by the handlers they override. The parameterised test then builds
 * the same scene for each kind of cover, sends a mouse press and release through the engine's
 * input, and compares both the router's hit test and the handlers' counts.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/input/Input.h"
#include "platform/ui/PointerRouter.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "support/TestEngine.h"
#include "tools/ShowerDrag.h"

namespace pc {
namespace {

class PressProbe : public Behaviour {
public:
    int presses = 0;
    void onPress() override { ++presses; }
};
class Silent : public Behaviour {};
// The override is private, yet the class must still count as answering the pointer.
class PrivateRelease : public Behaviour {
    void onRelease() override {}
};

static_assert(classAnswersPointer<PressProbe>());
static_assert(classAnswersPointer<PrivateRelease>());
static_assert(classAnswersPointer<ShowerDrag>(), "a tool's handlers live in its base class");
static_assert(!classAnswersPointer<Silent>());
static_assert(!classAnswersPointer<SpriteRenderer>());

// What is put on the overlay besides its picture and collider. DisabledProbe has a press handler
// that is switched off, which must count as having none.
enum class Cover { None, Silent, Probe, DisabledProbe };
struct Case {
    const char* name;
    Cover cover;
    bool coverGetsIt;
};
// Printed in words in the test list.
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class PressFallThrough : public ::testing::TestWithParam<Case> {};

// A nail with a press handler under a see-through overlay drawn above it: the overlay takes
// the press only when something on it answers one.
TEST_P(PressFallThrough, ReachesTheTopmostObjectThatAnswers) {
    test::TestEngine t;
    SceneObject& cam = t.spawn("Main Camera");
    cam.setTag("MainCamera");
    cam.transform().setPosition({0, 0, -10});
    Camera& c = cam.add<Camera>();
    // The view is 10 units high and 15 wide. With the screen's centre at (960, 640), that makes
    // 128 pixels a unit, the factor used for the press point below.
    c.orthographicSize = 5, c.aspect = 1.5f;
    SceneObject& nail = t.spawn("Nail");
    nail.add<SpriteRenderer>().sortingOrder = 1;
    nail.add<BoxCollider2D>().size = {2, 2};
    auto& nailProbe = nail.add<PressProbe>();
    SceneObject& cover = t.spawn("Overlay");
    // Both objects stand at the same place with equal colliders, so the sorting order alone puts
    // the overlay on top.
    cover.add<SpriteRenderer>().sortingOrder = 2;
    cover.add<BoxCollider2D>().size = {2, 2};
    // Stays null for the covers without a probe, which is why its count is checked only under a
    // condition.
    PressProbe* coverProbe = nullptr;
    if (GetParam().cover == Cover::Silent) cover.add<Silent>();
    if (GetParam().cover == Cover::Probe || GetParam().cover == Cover::DisabledProbe) coverProbe = &cover.add<PressProbe>();
    if (GetParam().cover == Cover::DisabledProbe) coverProbe->setEnabled(false);
    t.awaken();
    t.frames(1);

    // 0.8 units right of the centre, 0.8 up: near the corner of both pictures.
    const Vec2 p{960 + 0.8f * 128, 640 - 0.8f * 128};
    t.engine->input().mouseDown(p);
    // A frame between press and release lets the router handle the press before the button goes
    // up.
    t.frames(1);
    t.engine->input().mouseUp(p);
    t.frames(1);
    // The hit test must name the same object that got the press, so the two cannot drift apart.
    EXPECT_EQ(t.engine->pointer().colliderAt(p), GetParam().coverGetsIt ? &cover : &nail);
    EXPECT_EQ(nailProbe.presses, GetParam().coverGetsIt ? 0 : 1);
    if (coverProbe) {
        EXPECT_EQ(coverProbe->presses, GetParam().coverGetsIt ? 1 : 0);
    }
}

// Only the overlay with an enabled handler expects the press. The last argument makes each case's
// name part of its test's name.
INSTANTIATE_TEST_SUITE_P(Covers, PressFallThrough,
                         ::testing::Values(Case{"ColliderOnlyOverlay", Cover::None, false}, Case{"SilentOverlay", Cover::Silent, false},
                                           Case{"AnsweringOverlay", Cover::Probe, true},
                                           Case{"DisabledHandler", Cover::DisabledProbe, false}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace pc
