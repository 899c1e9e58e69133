/*
 * Plays animation clips on a small scene and compares transforms, sprite, colour and received
 * events with values expected at given times. The fixture builds a private content folder, spawns
 * a "Button" with an "Arm" child, and wakes the scene only after the components and clip path are
 * set. Tests then advance time in 60 Hz frames and read the scene objects directly. The last two
 * tests work without the fixture: one loads a missing clip, the other loads the clips in the
 * game's source content.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/anim/Animator.h"
#include "platform/data/Assets.h"
#include "platform/render/SpriteRenderer.h"
#include "support/TestEngine.h"

namespace pc {
namespace {

// Receives the clip's events.
class EventSink : public Behaviour {
public:
    std::vector<int> got;
    void Note(int v) { got.push_back(v); }
    // Exposes Note under its name, so that a clip event can call it with its argument.
    static void describe(ClassInfo<EventSink>& c) { c.op("Note", &EventSink::Note); }
};

class AnimatorTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The type has to be registered before the component is added and the scene wakes.
        t.registry.add<EventSink>("EventSink");
        // Clip paths are content-relative: a content folder of the test's own holds the clip
        // beside the game's art.
        namespace fs = std::filesystem;
        // The process id keeps test programs that run at the same time out of each other's folder.
        content = fs::temp_directory_path() / ("animator-" + std::to_string(::getpid()));
        fs::create_directories(content / "anim");
        // Found relative to this source file, so the working directory does not matter.
        // Overwriting copes with a folder left behind by an earlier run that had the same process
        // id.
        fs::copy_file(fs::path(__FILE__).parent_path() / "clips/test-clip.json", content / "anim/test-clip.json",
                      fs::copy_options::overwrite_existing);
        // A link avoids copying the art. The check is needed because creating a link over an
        // existing name throws.
        if (!fs::exists(content / "art")) fs::create_directory_symlink(fs::path(PUPPY_SOURCE_CONTENT) / "art", content / "art");
        t.engine->assets().setRoot(content.string());
        root = &t.spawn("Button");
        arm = &t.spawn("Arm", root);
        sprite = &root->add<SpriteRenderer>();
        sink = &root->add<EventSink>();
        anim = &root->add<Animator>();
        // Set before awaken(), so the path is already there when the component wakes.
        anim->clip = "anim/test-clip.json";
        t.awaken();
    }
    // Removes the "art" link itself and does not follow it, so the source art stays.
    void TearDown() override { std::filesystem::remove_all(content); }
    // Turns seconds into whole frames, rounded to the nearest: 0.3 s gives 18 and 2.5 s gives 150.
    void seconds(float s) { t.frames(int(s * 60 + 0.5f)); }

    std::filesystem::path content;
    test::TestEngine t;
    SceneObject *root = nullptr, *arm = nullptr;
    SpriteRenderer* sprite = nullptr;
    EventSink* sink = nullptr;
    Animator* anim = nullptr;
};

TEST_F(AnimatorTest, PlaysTheDefaultStateKeyframedAndLooping) {
    EXPECT_EQ(anim->currentState(), "idle");
    EXPECT_TRUE(anim->hasState("fade"));
    seconds(0.25f);
    EXPECT_NEAR(root->transform().localScale().x, 1.5f, 1e-3);
    EXPECT_NEAR(arm->transform().localEulerAngles().z, 22.5f, 1e-2);
    seconds(0.25f);
    EXPECT_NEAR(root->transform().localScale().x, 2.0f, 1e-3);
    // The pass lasts one second, so 1.25 s must show the same pose as 0.25 s.
    seconds(0.75f);  // 1.25 s: the second pass
    EXPECT_NEAR(root->transform().localScale().x, 1.5f, 1e-3);
    EXPECT_NEAR(arm->transform().localEulerAngles().z, 22.5f, 1e-2);
}

TEST_F(AnimatorTest, EventsCallTheirOperationOncePerPassWithTheirArgument) {
    seconds(2.5f);
    // In 2.5 s the clip starts three passes, each giving 0, but completes two. The third is only
    // half way and has not reached its 75.
    EXPECT_EQ(sink->got, (std::vector<int>{0, 75, 0, 75, 0}));
}

TEST_F(AnimatorTest, PlayingAStateStartsItAndItHoldsItsEnd) {
    // Leaves "idle" part way through, so the times below prove that "fade" counts from its own
    // start.
    seconds(0.3f);
    anim->play("fade");
    seconds(0.5f);
    EXPECT_EQ(sprite->sprite.path(), "art/common-ui/star.svg");
    seconds(0.5f);
    EXPECT_NEAR(sprite->color.g, 0.5f, 1e-3);
    EXPECT_NEAR(root->transform().localPosition().x, 2.0f, 1e-3);
    seconds(0.1f);
    EXPECT_EQ(sprite->sprite.path(), "art/common-ui/heart.svg");
    // Now 3.1 s into "fade", past its end: the last values must stay instead of looping or
    // snapping back.
    seconds(2.0f);
    EXPECT_EQ(sprite->color, Color(1, 0, 0, 0));
    EXPECT_EQ(root->transform().localPosition(), Vec3(4, 2, 0));
    EXPECT_EQ(sink->got.back(), 150);
    // Holding the end must not fire the last event again on later frames.
    EXPECT_EQ(std::count(sink->got.begin(), sink->got.end(), 150), 1);
}

TEST_F(AnimatorTest, DisablingHoldsThePoseEnablingGoesOnAndRebindStartsOver) {
    seconds(0.25f);
    anim->setEnabled(false);
    const Vec3 held = root->transform().localScale();
    // Had time gone on while disabled, the scale would differ here and the 0.5 s check below would
    // miss 2.0.
    seconds(0.5f);
    EXPECT_EQ(root->transform().localScale(), held);
    anim->setEnabled(true);
    seconds(0.25f);  // 0.5 s of play in all
    EXPECT_NEAR(root->transform().localScale().x, 2.0f, 1e-3);
    anim->play("fade");
    anim->rebind();
    EXPECT_EQ(anim->currentState(), "idle");
    // Exactly zero, as no frame has run since rebind().
    EXPECT_EQ(anim->stateTime(), 0.0f);
    seconds(0.25f);
    EXPECT_NEAR(root->transform().localScale().x, 1.5f, 1e-3);
}

TEST(AnimatorClip, ABrokenClipIsReportedAndTheAnimatorCarriesOn) {
    test::TestEngine t;
    struct Lines {
        // Static, because the log takes a plain function and passes the vector back through the
        // untyped pointer.
        static void sink(void* u, LogLevel l, std::string_view line) {
            if (l == LogLevel::Error) static_cast<std::vector<std::string>*>(u)->emplace_back(line);
        }
    };
    std::vector<std::string> errors;
    Log::setSink(&Lines::sink, &errors);
    SceneObject& o = t.spawn("Thing");
    Animator& a = o.add<Animator>();
    a.clip = "anim/no-such-clip.json";
    t.awaken();
    // No states were loaded, yet the requested name must be kept and reported by currentState().
    a.play("walk");
    t.frames(5);
    // Detached before the assertions: an ASSERT may return early, and the log would then point at
    // a vector that is gone.
    Log::setSink(nullptr, nullptr);
    // One error after waking, play() and five frames shows that the failed load is not reported
    // again and again.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("no-such-clip"), std::string::npos);
    EXPECT_EQ(a.currentState(), "walk");
}

TEST(AnimatorClip, TheGamesClipsLoad) {
    test::TestEngine t;
    t.engine->assets().setRoot(PUPPY_SOURCE_CONTENT);
    // Takes whatever the folder holds, so a new clip is covered without a change here; a file that
    // is not a clip would fail.
    for (auto& f : std::filesystem::directory_iterator(std::string(PUPPY_SOURCE_CONTENT) + "/anim")) {
        AnimationClip clip;
        std::string error;
        EXPECT_TRUE(loadAnimationClip(f.path().string(), t.engine->assets(), clip, error)) << error;
        EXPECT_FALSE(clip.states.empty()) << f.path();
    }
}

} // namespace
} // namespace pc
