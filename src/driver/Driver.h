#pragma once
// Plays the game through pointer input and the back key only, by object name, as a child
// would: tap, press, move, release, drag, rub, back. Each call runs the frames it needs
// through the step function and returns "" on success or a message saying what failed.
// The script runner, the end-to-end tests and the built-in player all use it.
//
// Every duration is game time (the clock's unscaled seconds), whatever the frames' length: a
// fixed 60 frames a second headless, as long as the host's frames are in a window. A move that
// goes on over frames (a drag, a rub, a smooth move) ends with kSceneChanged when the scene it
// began in is replaced under it; it holds object names and screen points, never objects.
#include <functional>
#include <string>

#include "platform/core/Vec.h"

namespace pc {

class Engine;
class SceneObject;

class Driver {
public:
    static constexpr float kFrame = 1.0f / 60.0f;
    static constexpr const char* kSceneChanged = "the scene changed";
    // step runs one frame and returns false when the program is stopping.
    Driver(Engine& engine, std::function<bool()> step) : engine_(engine), step_(std::move(step)) {}

    std::string wait(float seconds);
    std::string tap(const std::string& name);
    std::string press(const std::string& name);
    // `label` names what is pressed there, for the log of moves.
    std::string pressAt(Vec2 screen, const std::string& label = {});
    std::string move(const std::string& name);
    std::string moveTo(Vec2 screen);
    std::string release();
    // Ends a move that holds the pointer: releases it and answers `why` the move ended, or, when
    // nothing ended it early, what the release answers.
    std::string lift(const std::string& why);
    std::string drag(const std::string& name, const std::string& target, float seconds = 0.5f);
    std::string rub(const std::string& name, const std::string& target, float seconds);
    // With the pointer held: onto `centre` over `approach` seconds, then passes of `pass`
    // seconds to and fro `half` pixels either side, for `seconds`. Ends early, without an error,
    // as soon as `stop` says so (checked before it starts and after every frame, while the scene
    // it began in is still there: `stop` may look at that scene's objects through handles).
    std::string rubAround(Vec2 centre, float half, float seconds, float approach = 0.25f, float pass = 0.5f,
                          const std::function<bool()>& stop = {});
    std::string back();
    std::string holdBack(float seconds);
    std::string until(const std::string& name, float seconds = 30);
    std::string expectScene(int index);

    // The screen point a child would touch for the active object `name`: its transform's
    // position, or the centre of its rectangle for UI. "" on success.
    std::string screenPoint(const std::string& name, Vec2& out) const;
    bool stopped() const { return stopped_; }
    // While on, each press and its release is written at debug level as "player tap NAME", or
    // "player drag NAME" when the pointer moved while down (the built-in player's moves).
    void logMoves(bool on) { logMoves_ = on; }
    bool frame();
    // The scene visit now: it changes each time a scene load replaces the scene. A move compares
    // the visit it began in with the one after each of its frames.
    size_t visit() const;
    // kSceneChanged once the scene of `visit` has been replaced, else "".
    std::string sceneGone(size_t visit) const;

private:
    std::string moveSmoothly(Vec2 from, Vec2 to, float seconds, size_t visit, const std::function<bool()>& stop = {});
    bool onScreen(Vec2 p) const;
    double now() const;
    // The length the next frame will likely have: the last one's (1/60 s before the first).
    double nextFrame() const;
    // True while a wait of `seconds` from `start` has more than half a frame to go, so that
    // headless it runs as many 1/60 s frames as the seconds round to.
    bool timeLeft(double start, double seconds) const;

    Engine& engine_;
    std::function<bool()> step_;
    Vec2 pointer_;
    bool held_ = false;
    std::string pressed_;      // what the pointer went down on
    bool moved_ = false;       // the pointer moved while down
    bool logMoves_ = false;
    bool stopped_ = false;
};

} // namespace pc
