/*
 * Passes SDL events on to Input as presses, moves and releases, and returns what the host must act
 * on as bits. Each press is remembered from its start, either as one the engine was told of or as
 * one that began on a letterbox bar, and that decides what happens to its later moves and its
 * release. The engine therefore gets a release only for a press it has seen, also when
 * releaseAll() ends the press early. Positions go through the letterbox, so it must match the
 * current window before events are handled.
 */
#include "platform/backend/sdl/SdlEvents.h"

#include <SDL2/SDL.h>

#include <algorithm>

#include "platform/input/Input.h"

namespace pc {
namespace {

bool erase(std::vector<long long>& v, long long x) {
    auto it = std::find(v.begin(), v.end(), x);
    if (it == v.end()) return false;
    v.erase(it);
    return true;
}

bool contains(const std::vector<long long>& v, long long x) { return std::find(v.begin(), v.end(), x) != v.end(); }

} // namespace

// Finger 3 of touch device 1 becomes 3 ^ (1 << 24) = 16777219, and finger 3 of device 2 becomes
// 33554435.
long long SdlEventTranslator::rawFinger(const SDL_Event& e) {
    // Finger ids are only unique within their touch device.
    return static_cast<long long>(e.tfinger.fingerId) ^ (static_cast<long long>(e.tfinger.touchId) << 24);
}

unsigned SdlEventTranslator::handle(const SDL_Event& e, Input& input) {
    switch (e.type) {
    case SDL_QUIT: return kQuit;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: mouseButton(e, input); return kNone;
    case SDL_MOUSEMOTION: {
        if (e.motion.which == SDL_TOUCH_MOUSEID || mouseOnBar_) return kNone;
        const Vec2 p = box_.toView({float(e.motion.x), float(e.motion.y)});
        // Hovering over a bar is not reported, but a drag that began in the view goes on past its
        // edge.
        if (!mouseHeld_ && !box_.insideView(p)) return kNone;
        mouse_ = p;
        input.mouseMove(p);
        return kNone;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: finger(e, input); return kNone;
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        const SDL_Keycode k = e.key.keysym.sym;
        const bool down = e.type == SDL_KEYDOWN;
        if (k == SDLK_ESCAPE || k == SDLK_AC_BACK) {
            // Key repeats are dropped, and backHeld_ pairs each backDown with one backUp even when
            // both back keys are pressed.
            if (down && !e.key.repeat && !backHeld_) backHeld_ = true, input.backDown();
            else if (!down && backHeld_) backHeld_ = false, input.backUp();
        } else if (k == SDLK_F11 && down && !e.key.repeat) {
            return kToggleFullscreen;
        }
        return kNone;
    }
    case SDL_WINDOWEVENT: return window(e, input);
    case SDL_APP_WILLENTERBACKGROUND:
    case SDL_APP_DIDENTERBACKGROUND: return pause(input);
    case SDL_APP_DIDENTERFOREGROUND: return resume();
    // The renderer has lost pixels here, and the host is told in the same way as for a new size.
    case SDL_RENDER_TARGETS_RESET:
    case SDL_RENDER_DEVICE_RESET: return kResized;
    default: return kNone;
    }
}

void SdlEventTranslator::mouseButton(const SDL_Event& e, Input& input) {
    if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return;
    const Vec2 p = box_.toView({float(e.button.x), float(e.button.y)});
    if (e.type == SDL_MOUSEBUTTONDOWN) {
        // A second press before the release is ignored, so at most one of the two flags is set.
        if (mouseHeld_ || mouseOnBar_) return;
        if (!box_.insideView(p)) {
            mouseOnBar_ = true;
            return;
        }
        mouseHeld_ = true;
        mouse_ = p;
        input.mouseDown(p);
    } else if (mouseOnBar_) {
        mouseOnBar_ = false;
    } else if (mouseHeld_) {
        mouseHeld_ = false;
        mouse_ = p;
        input.mouseUp(p);
    }
}

void SdlEventTranslator::finger(const SDL_Event& e, Input& input) {
    const long long raw = rawFinger(e);
    // Normalised over the window; the same mapping as the mouse from there.
    const Vec2 p = box_.toView({e.tfinger.x * float(box_.windowW), e.tfinger.y * float(box_.windowH)});
    switch (e.type) {
    case SDL_FINGERDOWN:
        // A finger already known to be down is not pressed again.
        if (contains(fingers_, raw) || contains(barFingers_, raw)) return;
        if (!box_.insideView(p)) {
            barFingers_.push_back(raw);
            return;
        }
        fingers_.push_back(raw);
        input.fingerDown(raw, p);
        return;
    case SDL_FINGERMOTION:
        if (contains(fingers_, raw)) input.fingerMove(raw, p);
        return;
    default:
        // A finger in neither list, such as one let go by releaseAll(), ends without a word to the
        // engine.
        if (erase(fingers_, raw)) input.fingerUp(raw, p);
        else erase(barFingers_, raw);
        return;
    }
}

unsigned SdlEventTranslator::window(const SDL_Event& e, Input& input) {
    switch (e.window.event) {
    case SDL_WINDOWEVENT_CLOSE: return kQuit;
    case SDL_WINDOWEVENT_SIZE_CHANGED:
    case SDL_WINDOWEVENT_RESIZED:
    case SDL_WINDOWEVENT_DISPLAY_CHANGED: return kResized;
    case SDL_WINDOWEVENT_EXPOSED: return kExposed;
    case SDL_WINDOWEVENT_MINIMIZED:
    case SDL_WINDOWEVENT_HIDDEN: return pause(input);
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED:
    // The size is reported even when nothing was paused: after a pause the result is 16 | 4 = 20,
    // otherwise 4.
    case SDL_WINDOWEVENT_SHOWN: return resume() | kResized;
    case SDL_WINDOWEVENT_FOCUS_LOST:
    // Presses end, but the game is not paused.
    case SDL_WINDOWEVENT_LEAVE: releaseAll(input); return kNone;
    default: return kNone;
    }
}

// Several events can tell of one pause, such as minimised and then hidden; only the first returns
// kPaused.
unsigned SdlEventTranslator::pause(Input& input) {
    releaseAll(input);
    if (paused_) return kNone;
    paused_ = true;
    return kPaused;
}

unsigned SdlEventTranslator::resume() {
    if (!paused_) return kNone;
    paused_ = false;
    return kResumed;
}

// The mouse is released at its last reported position, as there may be no event with a newer one.
// With the lists and flags cleared, the real releases that follow are ignored.
void SdlEventTranslator::releaseAll(Input& input) {
    for (long long raw : fingers_) input.fingerCancel(raw);
    fingers_.clear();
    barFingers_.clear();
    if (mouseHeld_) input.mouseUp(mouse_);
    mouseHeld_ = mouseOnBar_ = false;
    if (backHeld_) input.backUp();
    backHeld_ = false;
}

} // namespace pc
