#pragma once
// Plays the game through pointer input and the back key only, by object name, as a child
// would: tap, press, move, release, drag, rub, back. Each call runs the move of the same name
// (Moves.h) to its end, running each frame it waits for through the step function, and returns
// "" on success or a message saying what failed. Tests use it; the program runs the same moves
// one frame at a time from its frame loop.
#include <functional>
#include <string>

#include "driver/Moves.h"

namespace pc {

class Engine;

class Driver {
public:
    static constexpr float kFrame = Moves::kFrame;
    static constexpr const char* kSceneChanged = Moves::kSceneChanged;
    // step runs one frame and returns false when the program is stopping.
    Driver(Engine& engine, std::function<bool()> step) : moves_(engine), step_(std::move(step)) {}

    // The resumable moves behind this driver (they share its pointer and its stop).
    Moves& moves() { return moves_; }
    // Runs a frame task to its end, each frame it waits for through the step function.
    template <class T>
    T run(FrameTask<T> task) {
        return runToEnd(std::move(task), step_);
    }

    std::string wait(float seconds) { return run(moves_.wait(seconds)); }
    std::string tap(const std::string& name) { return run(moves_.tap(name)); }
    std::string press(const std::string& name) { return run(moves_.press(name)); }
    std::string pressAt(Vec2 screen, const std::string& label = {}) { return run(moves_.pressAt(screen, label)); }
    std::string move(const std::string& name) { return run(moves_.move(name)); }
    std::string moveTo(Vec2 screen) { return run(moves_.moveTo(screen)); }
    std::string release() { return run(moves_.release()); }
    std::string lift(const std::string& why) { return run(moves_.lift(why)); }
    std::string drag(const std::string& name, const std::string& target, float seconds = 0.5f) {
        return run(moves_.drag(name, target, seconds));
    }
    std::string rub(const std::string& name, const std::string& target, float seconds) { return run(moves_.rub(name, target, seconds)); }
    std::string rubAround(Vec2 centre, float half, float seconds, float approach = 0.25f, float pass = 0.5f,
                          const std::function<bool()>& stop = {}) {
        return run(moves_.rubAround(centre, half, seconds, approach, pass, stop));
    }
    std::string back() { return run(moves_.back()); }
    std::string holdBack(float seconds) { return run(moves_.holdBack(seconds)); }
    std::string until(const std::string& name, float seconds = 30) { return run(moves_.until(name, seconds)); }
    std::string expectScene(int index) const { return moves_.expectScene(index); }

    std::string screenPoint(const std::string& name, Vec2& out) const { return moves_.screenPoint(name, out); }
    bool stopped() const { return moves_.stopped(); }
    void logMoves(bool on) { moves_.logMoves(on); }
    // One frame; false once the program is stopping.
    bool frame() { return run(moves_.frame()); }
    size_t visit() const { return moves_.visit(); }
    std::string sceneGone(size_t visit) const { return moves_.sceneGone(visit); }

private:
    Moves moves_;
    std::function<bool()> step_;
};

} // namespace pc
