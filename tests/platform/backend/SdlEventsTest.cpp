/*
 * Feeds hand-made SDL events through an SdlEventTranslator into an Input and checks what the game
 * would then see. A test queues events with the push helpers, poll() drains SDL's queue into the
 * translator and collects its effect bits, and frames() steps the input and gathers the pointer
 * events and touches of each frame. That order matters: nothing shows in the input until poll()
 * has run, and per-frame state until frames() has. The gathered lists grow over the whole test, so
 * a test that counts in several rounds clears them between rounds. The letterbox set in SetUp
 * makes view pixels equal window units; tests about bars or pixel density replace it.
 */
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <vector>

#include "platform/backend/sdl/SdlEvents.h"
#include "platform/input/Input.h"

namespace pc {
namespace {

// SDL's event queue with nothing else of SDL: events are pushed as a device would post them
// and polled back through the translator, as the window host does.
class SdlEventsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(SDL_Init(SDL_INIT_EVENTS), 0) << SDL_GetError();
        // Drops whatever start-up itself put in the queue, so the first poll() sees the test's own
        // events and nothing else.
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        // Window and drawable have the same size here, so a finger at 0.5 across lands at 0.5 *
        // 1280 = 640.
        events.setLetterbox(Letterbox::fit(1280, 853, 1280, 853));
    }
    void TearDown() override { SDL_Quit(); }

    // SDL copies the event into its queue, so passing the address of the local parameter is
    // enough. A result of 0 means an event filter dropped it and a negative one means failure,
    // hence the comparison with exactly 1.
    static void push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }
    // `which` tells a real mouse (0 here) from the mouse events SDL makes out of touches, which
    // carry SDL_TOUCH_MOUSEID. Positions are in window units.
    static void mouse(Uint32 type, int x, int y, Uint32 which = 0) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            // Motion and button events use different members of the SDL_Event union, so the type
            // decides which one is filled. Motion reports the left button as held, as in a drag.
            e.motion.which = which, e.motion.x = x, e.motion.y = y, e.motion.state = SDL_BUTTON_LMASK;
        } else {
            e.button.which = which, e.button.button = SDL_BUTTON_LEFT, e.button.x = x, e.button.y = y;
            e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        }
        push(e);
    }
    // x and y are fractions of the window, 0 to 1, unlike the mouse's window units. The id may be
    // any number; the translator gives out its own small ones.
    static void finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.touchId = 1, e.tfinger.fingerId = id, e.tfinger.x = x, e.tfinger.y = y;
        push(e);
    }
    static void window(Uint8 event) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = event;
        push(e);
    }
    static void key(Uint32 type, SDL_Keycode k, Uint8 repeat = 0) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.sym = k;
        e.key.repeat = repeat;
        push(e);
    }

    // Translates what is queued; returns the effects seen.
    unsigned poll() {
        // Effects of all queued events are merged into one set of bits, so a test that wants the
        // effect of a single event polls right after pushing it.
        unsigned fx = 0;
        SDL_Event e;
        while (SDL_PollEvent(&e)) fx |= events.handle(e, input);
        return fx;
    }
    // Runs input frames until nothing is queued, gathering the pointer events and touches.
    void frames(int atLeast = 1) {
        // Runs at least `atLeast` frames and goes on while input is still queued, since a press
        // and its release may be spread over several frames.
        for (int i = 0; i < atLeast || input.anyQueued(); ++i) {
            input.beginFrame();
            for (auto& p : input.pointerEvents()) pointer.push_back(p);
            // A finger held for several frames is added once per frame, so `touches` is a history
            // and its last entry is the latest state seen.
            for (int t = 0; t < input.touchCount(); ++t) touches.push_back(input.touch(t));
        }
    }
    int count(PointerEvent::Type type) const {
        int n = 0;
        for (auto& p : pointer) n += p.type == type;
        return n;
    }

    SdlEventTranslator events;
    Input input;
    std::vector<PointerEvent> pointer;
    std::vector<Touch> touches;
};

TEST_F(SdlEventsTest, ATouchPressesOnceThoughSdlAlsoReportsItAsAMouse) {
    // SDL's mouse events made from a touch may come among the finger's events or after them.
    for (bool mouseAfterFinger : {false, true}) {
        // A fresh Input drops the first round's state. The translator is kept, so the second round
        // also shows that the first left nothing behind in it.
        input = Input();
        pointer.clear();
        finger(SDL_FINGERDOWN, 7, 0.5f, 0.5f);
        if (!mouseAfterFinger) mouse(SDL_MOUSEBUTTONDOWN, 640, 426, SDL_TOUCH_MOUSEID);
        finger(SDL_FINGERMOTION, 7, 0.6f, 0.5f);
        if (!mouseAfterFinger) mouse(SDL_MOUSEMOTION, 768, 426, SDL_TOUCH_MOUSEID);
        finger(SDL_FINGERUP, 7, 0.6f, 0.5f);
        if (mouseAfterFinger) {
            // The finger's whole press and release is processed before the mouse copies arrive, so
            // they cannot be recognised by a finger still being down.
            poll();
            frames(3);
            mouse(SDL_MOUSEBUTTONDOWN, 640, 426, SDL_TOUCH_MOUSEID);
            mouse(SDL_MOUSEMOTION, 768, 426, SDL_TOUCH_MOUSEID);
        }
        mouse(SDL_MOUSEBUTTONUP, 768, 426, SDL_TOUCH_MOUSEID);
        poll();
        frames(3);
        EXPECT_EQ(count(PointerEvent::Type::Down), 1) << mouseAfterFinger;
        EXPECT_EQ(count(PointerEvent::Type::Up), 1) << mouseAfterFinger;
        ASSERT_FALSE(pointer.empty());
        EXPECT_NEAR(pointer.front().position.x, 640, 0.5);
        // The finger goes from 0.5 to 0.6 of 1280, that is from 640 to 768.
        EXPECT_NEAR(pointer.back().position.x, 768, 0.5);
    }

    // A real mouse still presses.
    pointer.clear();
    mouse(SDL_MOUSEBUTTONDOWN, 100, 100);
    mouse(SDL_MOUSEBUTTONUP, 100, 100);
    poll();
    frames(2);
    EXPECT_EQ(count(PointerEvent::Type::Down), 1);
    EXPECT_EQ(count(PointerEvent::Type::Up), 1);
}

TEST_F(SdlEventsTest, FingersAreRenumberedInTheOrderTheyTouchAndOnlyTheFirstDrivesThePointer) {
    // The ids 1001 and 42 are deliberately far apart and falling: numbering follows the order of
    // touching, so 1001 becomes 0 and 42 becomes 1.
    finger(SDL_FINGERDOWN, 1001, 0.25f, 0.5f);
    poll();
    frames();
    finger(SDL_FINGERDOWN, 42, 0.75f, 0.5f);
    finger(SDL_FINGERMOTION, 42, 0.9f, 0.9f);
    poll();
    frames();
    ASSERT_EQ(input.touchCount(), 2);
    EXPECT_EQ(input.touch(0).fingerId, 0);
    EXPECT_EQ(input.touch(1).fingerId, 1);
    EXPECT_NEAR(input.touch(1).position.x, 0.9f * 1280, 0.5);
    // The second finger moved; the pointer stays with the first.
    EXPECT_NEAR(input.mousePosition().x, 320, 0.5);
    EXPECT_TRUE(input.mouseButton(0));

    // The first finger lifts; a new finger takes the lowest free number.
    finger(SDL_FINGERUP, 1001, 0.25f, 0.5f);
    poll();
    // The lifted finger has to be gone from the list before finger 5 lands: the count of 2 below
    // is fingers 42 and 5.
    frames(2);
    finger(SDL_FINGERDOWN, 5, 0.5f, 0.5f);
    poll();
    frames();
    ASSERT_EQ(input.touchCount(), 2);
    bool sawZero = false;
    // The order of the list is not part of the check, so number 0 is looked for in every place.
    for (int i = 0; i < input.touchCount(); ++i) sawZero = sawZero || input.touch(i).fingerId == 0;
    EXPECT_TRUE(sawZero);
}

TEST_F(SdlEventsTest, LosingTheWindowReleasesEverythingHeld) {
    struct Case {
        const char* what;
        Uint8 event;
        bool pauses;
    };
    const Case cases[] = {
        {"focus lost", SDL_WINDOWEVENT_FOCUS_LOST, false},
        {"pointer left the window", SDL_WINDOWEVENT_LEAVE, false},
        {"minimised", SDL_WINDOWEVENT_MINIMIZED, true},
        {"hidden", SDL_WINDOWEVENT_HIDDEN, true},
    };
    for (const Case& c : cases) {
        input = Input();
        // The translator is replaced too, because a pause or a held finger from the last case
        // would carry over. The new one has no letterbox yet, so it is set again.
        events = SdlEventTranslator();
        events.setLetterbox(Letterbox::fit(1280, 853, 1280, 853));
        pointer.clear(), touches.clear();
        finger(SDL_FINGERDOWN, 3, 0.5f, 0.5f);
        // Escape counts as the back button, so a touch, the pointer and a key are all held when
        // the window event comes.
        key(SDL_KEYDOWN, SDLK_ESCAPE);
        window(c.event);
        const unsigned fx = poll();
        frames(3);
        EXPECT_EQ(input.touchCount(), 0) << c.what;
        EXPECT_FALSE(input.mouseButton(0)) << c.what;
        EXPECT_FALSE(input.backHeld()) << c.what;
        // Exactly one release: the pointer must go up once, and the finger's late release further
        // down must not add a second.
        EXPECT_EQ(count(PointerEvent::Type::Up), 1) << c.what;
        ASSERT_FALSE(touches.empty()) << c.what;
        // The touch ends as cancelled, which lets a game tell it from a finger lifted on purpose.
        EXPECT_EQ(touches.back().phase, TouchPhase::Canceled) << c.what;
        EXPECT_EQ(bool(fx & SdlEventTranslator::kPaused), c.pauses) << c.what;
        EXPECT_EQ(events.paused(), c.pauses) << c.what;
        // The finger's own late release changes nothing.
        finger(SDL_FINGERUP, 3, 0.5f, 0.5f);
        poll();
        frames();
        EXPECT_EQ(count(PointerEvent::Type::Up), 1) << c.what;
        if (c.pauses) {
            window(SDL_WINDOWEVENT_RESTORED);
            EXPECT_TRUE(poll() & SdlEventTranslator::kResumed) << c.what;
            EXPECT_FALSE(events.paused()) << c.what;
        }
    }
}

TEST_F(SdlEventsTest, PressesOnTheBarsAreIgnoredToTheirEnd) {
    // 1600x900: the view is 1350 wide with bars of 125 on either side.
    events.setLetterbox(Letterbox::fit(1600, 900, 1600, 900));
    // 60 lies in the left bar, which covers 0 to 125. The press decides for the whole gesture, so
    // dragging into the view does not start one.
    mouse(SDL_MOUSEBUTTONDOWN, 60, 450);
    mouse(SDL_MOUSEMOTION, 800, 450);   // dragged into the view
    mouse(SDL_MOUSEBUTTONUP, 800, 450);
    // 1590 lies in the right bar, which starts at 125 + 1350 = 1475.
    finger(SDL_FINGERDOWN, 9, 1590.0f / 1600, 0.5f);
    finger(SDL_FINGERMOTION, 9, 0.5f, 0.5f);
    finger(SDL_FINGERUP, 9, 0.5f, 0.5f);
    poll();
    frames(3);
    EXPECT_TRUE(pointer.empty());
    EXPECT_TRUE(touches.empty());

    // Inside the view, the same press arrives in view pixels.
    mouse(SDL_MOUSEBUTTONDOWN, 125 + 675, 450);
    poll();
    frames();
    ASSERT_EQ(count(PointerEvent::Type::Down), 1);
    // Window x 800 less the left bar of 125 gives 675; there are no bars above or below, so y
    // stays 450.
    EXPECT_NEAR(pointer[0].position.x, 675, 0.5);
    EXPECT_NEAR(pointer[0].position.y, 450, 0.5);
}

TEST_F(SdlEventsTest, HighDpiWindowsMapWindowUnitsToDrawablePixels) {
    // A window of 1280x853 units over a drawable of 2560x1706 pixels: mouse positions double,
    // while finger fractions are taken of the drawable.
    events.setLetterbox(Letterbox::fit(1280, 853, 2560, 1706));
    mouse(SDL_MOUSEBUTTONDOWN, 640, 400);
    finger(SDL_FINGERDOWN, 4, 0.25f, 0.25f);
    poll();
    frames();
    // Mouse and finger both press, yet one Down is expected. It is the mouse's, queued first: 640
    // and 400 double to 1280 and 800.
    ASSERT_EQ(count(PointerEvent::Type::Down), 1);
    EXPECT_NEAR(pointer[0].position.x, 1280, 0.5);
    EXPECT_NEAR(pointer[0].position.y, 800, 0.5);
    ASSERT_EQ(input.touchCount(), 1);
    // The touch is still listed on its own: 0.25 * 2560 = 640 and 0.25 * 1706 = 426.5.
    EXPECT_NEAR(input.touch(0).position.x, 640, 0.5);
    EXPECT_NEAR(input.touch(0).position.y, 426.5, 0.5);
}

TEST_F(SdlEventsTest, KeysAndWindowRequests) {
    key(SDL_KEYDOWN, SDLK_AC_BACK);
    key(SDL_KEYDOWN, SDLK_AC_BACK, 1);   // auto-repeat is not a second press
    poll();
    frames();
    EXPECT_TRUE(input.backPressed());
    key(SDL_KEYUP, SDLK_AC_BACK);
    poll();
    frames();
    EXPECT_TRUE(input.backReleased());
    EXPECT_FALSE(input.backHeld());

    key(SDL_KEYDOWN, SDLK_F11);
    // Compared for equality, not by a bit test, so an extra effect from the key would fail as
    // well.
    EXPECT_EQ(poll(), unsigned(SdlEventTranslator::kToggleFullscreen));
    window(SDL_WINDOWEVENT_SIZE_CHANGED);
    EXPECT_EQ(poll(), unsigned(SdlEventTranslator::kResized));
    window(SDL_WINDOWEVENT_CLOSE);
    EXPECT_TRUE(poll() & SdlEventTranslator::kQuit);
    // Closing the window and SDL's own quit event are separate ways to end, and both must ask to
    // quit.
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    push(quit);
    EXPECT_TRUE(poll() & SdlEventTranslator::kQuit);
}

} // namespace
} // namespace pc
