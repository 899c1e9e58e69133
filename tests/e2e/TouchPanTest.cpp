#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include "platform/backend/sdl/SdlEvents.h"
#include "platform/render/Camera.h"
#include "support/GameRun.h"

namespace pc {
namespace {

void push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }

// Drags across the selection screen with SDL events, as a window would deliver them, through
// the window's event translation; returns how far the camera moved.
float dragAcrossSelection(bool touch) {
    test::GameRun g(touch ? "touch-pan" : "mouse-pan");
    g.start(1);
    g.play().frame();
    SdlEventTranslator events;
    events.setLetterbox(Letterbox::fit(1920, 1280, 1920, 1280));
    auto send = [&](Uint32 mouseType, Uint32 fingerType, float x, float y) {
        SDL_Event e{};
        if (touch) {
            e.type = fingerType;
            e.tfinger.touchId = 1, e.tfinger.fingerId = 77, e.tfinger.x = x / 1920, e.tfinger.y = y / 1280;
        } else if (mouseType == SDL_MOUSEMOTION) {
            e.type = mouseType;
            e.motion.x = int(x), e.motion.y = int(y), e.motion.state = SDL_BUTTON_LMASK;
        } else {
            e.type = mouseType;
            e.button.button = SDL_BUTTON_LEFT, e.button.x = int(x), e.button.y = int(y);
        }
        push(e);
        SDL_Event got;
        while (SDL_PollEvent(&got)) events.handle(got, g.engine->input());
        g.play().frame();
    };
    const float start = must(g.engine->mainCamera()).transform().position().x;
    send(SDL_MOUSEBUTTONDOWN, SDL_FINGERDOWN, 1200, 680);
    for (int i = 1; i <= 16; ++i) send(SDL_MOUSEMOTION, SDL_FINGERMOTION, 1200 - 24.0f * i, 680);
    send(SDL_MOUSEBUTTONUP, SDL_FINGERUP, 816, 680);
    g.play().frame();
    return must(g.engine->mainCamera()).transform().position().x - start;
}

TEST(TouchPanTest, ATouchDragPansTheSelectionScreenLikeAMouseDrag) {
    ASSERT_EQ(SDL_Init(SDL_INIT_EVENTS), 0) << SDL_GetError();
    const float byMouse = dragAcrossSelection(false);
    const float byTouch = dragAcrossSelection(true);
    SDL_Quit();
    // 384 view pixels to the left are 3 world units; the camera pans the other way.
    EXPECT_NEAR(byMouse, 3.0f, 1e-3);
    EXPECT_NEAR(byTouch, byMouse, 1e-3);
}

} // namespace
} // namespace pc
