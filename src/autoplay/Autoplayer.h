#pragma once
// The built-in player: plays the game through pointer input only, one small player per scene,
// chosen by the scene that is loaded. It finishes the game when every unlock key
// "Button1".."Button6" is stored and each mini game has been played once (entered and left); it is stuck when
// 60 s of game time pass without progress (a key newly stored, a mini game played that was
// not played yet in this run, or a scene entered for the first time in this run).
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "platform/time/FrameTask.h"

namespace pc {

class Engine;
class Driver;
class ScenePlayer;

class Autoplayer {
public:
    static constexpr float kStuckSeconds = 60;

    Autoplayer(Engine& engine, Driver& driver, bool paced);
    ~Autoplayer();

    enum class Outcome { Done, Stuck, SceneChanged, TimeUp, NoPlayer, Stopped, Interrupted };
    // Plays until the whole game is done or the player is stuck (`message` says where), as a
    // task the frame loop resumes once a frame; `message` must outlive it.
    FrameTask<Outcome> wholeGame(std::string& message);
    // Plays the current scene until the scene changes, or for `seconds` when above 0.
    FrameTask<Outcome> oneScene(float seconds, std::string& message);
    // The same, run to their end through the driver's step function.
    Outcome playGame(std::string& message);
    Outcome playScene(float seconds, std::string& message);

    bool finished() const;
    // Called after each move the player makes (tests look at the scene between moves).
    std::function<void()> afterMove;
    // Asked after each move of playScene (after afterMove): true hands the scene back to the
    // caller at once (Outcome::Interrupted), the player ready to go on later from any state.
    std::function<bool()> interrupt;
    const std::set<int>& miniGamesPlayed() const { return miniGames_; }

private:
    ScenePlayer* playerFor(int scene);
    int keysStored() const;
    std::string describeWait(int scene, const std::string& waitingFor) const;

    Engine& engine_;
    Driver& driver_;
    bool paced_;
    std::set<int> miniGames_;
    std::map<int, std::unique_ptr<ScenePlayer>> players_;
};

} // namespace pc
