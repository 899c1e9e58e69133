#pragma once
// Plays the game through pointer input and the back key only, by object name, as a child
// would: tap, press, move, release, drag, rub, back. Each call runs the frames it needs
// through the step function and returns "" on success or a message saying what failed.
// The script runner, the end-to-end tests and the built-in player all use it.
#include <functional>
#include <string>

#include "platform/core/Vec.h"

namespace pc {

class Engine;
class SceneObject;

class Driver {
public:
    static constexpr float kFrame = 1.0f / 60.0f;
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
    std::string drag(const std::string& name, const std::string& target, float seconds = 0.5f);
    std::string rub(const std::string& name, const std::string& target, float seconds);
    // With the pointer held: onto `centre` over `approach` seconds, then passes of `pass`
    // seconds to and fro `half` pixels either side, for `seconds`. Ends early, without an error,
    // as soon as `stop` says so (checked every frame).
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

private:
    std::string moveSmoothly(Vec2 from, Vec2 to, float seconds, const std::function<bool()>& stop = {});
    bool onScreen(Vec2 p) const;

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
