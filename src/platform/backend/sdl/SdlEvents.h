#pragma once
// Turns SDL events into the engine's input:
//   - the left mouse button and the mouse drive the pointer; SDL's own mouse events made from
//     touches are dropped so a touch never presses twice;
//   - fingers become touches under their raw ids (Input renumbers them from 0 and lets the
//     first one drive the pointer);
//   - a press that starts on a letterbox bar is ignored, with the rest of that press;
//   - losing focus, being minimised or hidden, and the pointer leaving the window release
//     everything held (a cancelled touch, a mouse release, the back key let go);
//   - Escape and the Android back key are the back key.
// Window events that the host must act on come back as effects.
#include <vector>

#include "platform/backend/sdl/Letterbox.h"
#include "platform/core/Vec.h"

union SDL_Event;

namespace pc {

class Input;

class SdlEventTranslator {
public:
    enum Effect : unsigned {
        kNone = 0,
        kQuit = 1,              // the window was closed
        kToggleFullscreen = 2,  // F11
        kResized = 4,           // window or drawable size changed
        kPaused = 8,            // minimised, hidden or sent to the background
        kResumed = 16,
        kExposed = 32,          // the window's pixels must be drawn again
    };

    void setLetterbox(const Letterbox& box) { box_ = box; }
    const Letterbox& letterbox() const { return box_; }

    // Feeds one event into `input`; returns the effects (bits of Effect).
    unsigned handle(const SDL_Event& e, Input& input);
    // Lets go of every press this translator passed on and has not seen end.
    void releaseAll(Input& input);
    bool paused() const { return paused_; }

private:
    static long long rawFinger(const SDL_Event& e);
    void mouseButton(const SDL_Event& e, Input& input);
    void finger(const SDL_Event& e, Input& input);
    unsigned window(const SDL_Event& e, Input& input);
    unsigned pause(Input& input);
    unsigned resume();

    Letterbox box_;
    bool mouseHeld_ = false;     // a press that reached the engine
    bool mouseOnBar_ = false;    // a press that began on a bar
    Vec2 mouse_;
    std::vector<long long> fingers_;      // raw ids down in the engine
    std::vector<long long> barFingers_;   // raw ids that came down on a bar
    bool backHeld_ = false;
    bool paused_ = false;
};

} // namespace pc
