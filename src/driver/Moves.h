#pragma once
// The driver's moves as frame tasks: each sets the pointer or the back key as a child would,
// by object name, and waits for the frames it needs (`co_await moves.tap("PlayBtn")`), so the
// frame loop runs them one frame at a time. Each answers "" on success or what failed. The
// Driver runs them to their end for callers that own the frames (tests, the blocking API).
//
// Every duration is game time (the clock's unscaled seconds), whatever the frames' length: a
// fixed 60 frames a second headless, as long as the host's frames are in a window. A move that
// goes on over frames (a drag, a rub, a smooth move) ends with kSceneChanged when the scene it
// began in is replaced under it; it holds object names and screen points, never objects. Each
// move keeps copies of its arguments: it runs on after its call has returned.
#include <functional>
#include <string>

#include "platform/core/Vec.h"
#include "platform/time/FrameTask.h"

namespace pc {

class Engine;

class Moves {
public:
    static constexpr float kFrame = 1.0f / 60.0f;
    static constexpr const char* kSceneChanged = "the scene changed";
    using Move = FrameTask<std::string>;

    explicit Moves(Engine& engine) : engine_(engine) {}

    // One frame: true when it ran, false once the program is stopping (then at once, for good).
    FrameTask<bool> frame();
    Move wait(float seconds);
    Move tap(std::string name);
    Move press(std::string name);
    // `label` names what is pressed there, for the log of moves.
    Move pressAt(Vec2 screen, std::string label = {});
    Move move(std::string name);
    Move moveTo(Vec2 screen);
    Move release();
    // Ends a move that holds the pointer: releases it and answers `why` the move ended, or, when
    // nothing ended it early, what the release answers.
    Move lift(std::string why);
    Move drag(std::string name, std::string target, float seconds = 0.5f);
    Move rub(std::string name, std::string target, float seconds);
    // With the pointer held: onto `centre` over `approach` seconds, then passes of `pass`
    // seconds to and fro `half` pixels either side, for `seconds`. Ends early, without an error,
    // as soon as `stop` says so (checked before it starts and after every frame, while the scene
    // it began in is still there: `stop` may look at that scene's objects through handles).
    Move rubAround(Vec2 centre, float half, float seconds, float approach = 0.25f, float pass = 0.5f,
                   std::function<bool()> stop = {});
    Move back();
    Move holdBack(float seconds);
    Move until(std::string name, float seconds = 30);
    std::string expectScene(int index) const;

    // The screen point a child would touch for the active object `name`: its transform's
    // position, or the centre of its rectangle for UI. "" on success.
    std::string screenPoint(const std::string& name, Vec2& out) const;
    bool stopped() const { return stopped_; }
    // While on, each press and its release is written at debug level as "player tap NAME", or
    // "player drag NAME" when the pointer moved while down (the built-in player's moves).
    void logMoves(bool on) { logMoves_ = on; }
    // The scene visit now: it changes each time a scene load replaces the scene. A move compares
    // the visit it began in with the one after each of its frames.
    size_t visit() const;
    // kSceneChanged once the scene of `visit` has been replaced, else "".
    std::string sceneGone(size_t visit) const;

private:
    Move moveSmoothly(Vec2 from, Vec2 to, float seconds, size_t visit, std::function<bool()> stop = {});
    bool onScreen(Vec2 p) const;
    double now() const;
    // The length the next frame will likely have: the last one's (1/60 s before the first).
    double nextFrameSeconds() const;
    // True while a wait of `seconds` from `start` has more than half a frame to go, so that
    // headless it runs as many 1/60 s frames as the seconds round to.
    bool timeLeft(double start, double seconds) const;
    // "" after a frame that ran, else "the game stopped".
    Move step();

    Engine& engine_;
    Vec2 pointer_;
    bool held_ = false;
    std::string pressed_;      // what the pointer went down on
    bool moved_ = false;       // the pointer moved while down
    bool logMoves_ = false;
    bool stopped_ = false;
};

} // namespace pc
