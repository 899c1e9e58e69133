#include "autoplay/Autoplayer.h"

#include "autoplay/ChoicePlayers.h"
#include "autoplay/FlowPlayers.h"
#include "autoplay/GroomingPlayers.h"
#include "autoplay/HousePlayers.h"
#include "autoplay/MiniGamePlayers.h"
#include "driver/Driver.h"
#include "flow/SceneChange.h"
#include "platform/app/SettingsStore.h"
#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/World.h"
#include "platform/time/FrameClock.h"

namespace pc {
namespace {
bool isMiniGame(int scene) { return scene >= 10 && scene <= 13; }

// One move of a scene's player. A move that meets a missing object or component (content the
// player cannot read) ends there, as a script's callback would, and a frame passes, so that
// the stuck rule ends the play in game time.
PlayerMove act(ScenePlayer& player, PlayContext& ctx) {
    std::string missing;
    try {
        co_return co_await player.act(ctx);
    } catch (const Missing& m) {
        missing = m.missing();
    }
    Log::debug("the built-in player's move ended: missing " + missing);
    co_await ctx.moves.frame();
    co_return "missing " + missing;
}

// The player's presses are logged as its moves while it plays, and only then.
class MovesLogged {
public:
    explicit MovesLogged(Moves& m) : moves_(m) { moves_.logMoves(true); }
    ~MovesLogged() { moves_.logMoves(false); }
    MovesLogged(const MovesLogged&) = delete;
    MovesLogged& operator=(const MovesLogged&) = delete;

private:
    Moves& moves_;
};

// The game time the player spent in each scene since its last progress, and what it last waited
// for there. A stuck run names the scene it spent longest in: the loading screen, which every
// change of scene passes through, only when the player never got past it.
class SinceProgress {
public:
    void add(int scene, double seconds, const std::string& waitingFor) {
        seconds_[scene] += seconds;
        waitingFor_[scene] = waitingFor;
    }
    void clear() {
        seconds_.clear();
        waitingFor_.clear();
    }
    int where() const {
        int best = kLoadingScene;
        double most = -1;
        for (auto& [scene, seconds] : seconds_)
            if (scene != kLoadingScene && seconds > most) best = scene, most = seconds;
        return best;
    }
    const std::string& waitingFor(int scene) const { return waitingFor_.at(scene); }
    // The other scenes it went round, or "".
    std::string others(int scene) const {
        std::string out;
        for (auto& [s, seconds] : seconds_)
            if (s != scene) out += (out.empty() ? "" : ", ") + std::to_string(s);
        return out;
    }

private:
    std::map<int, double> seconds_;
    std::map<int, std::string> waitingFor_;
};

// A full-screen ad covers the game: close it as a child would, with its close button.
FrameTask<bool> closeAnAd(PlayContext& ctx) {
    if (!ctx.visible("AdClose")) co_return false;
    if (auto e = co_await ctx.pause(); !e.empty()) co_return false;
    const std::string e = co_await ctx.moves.tap("AdClose");
    co_return e.empty();
}
} // namespace

Autoplayer::Autoplayer(Engine& engine, Driver& driver, bool paced) : engine_(engine), driver_(driver), paced_(paced) {}
Autoplayer::~Autoplayer() = default;

int Autoplayer::keysStored() const {
    int n = 0;
    // Adds 1 for each key whose stored value is exactly 1.
    for (int i = 1; i <= 6; ++i) n += engine_.settings().getInt("Button" + std::to_string(i)) == 1;
    return n;
}

// The 4 is the number of scenes isMiniGame accepts, 10 to 13; the two must change together.
bool Autoplayer::finished() const { return keysStored() == 6 && miniGames_.size() == 4; }

ScenePlayer* Autoplayer::playerFor(int scene) {
    // The selection player changes its mind once everything is open, so it is made afresh.
    if (scene == 1) {
        // Replaces the player of the previous move, so a pointer returned earlier for this scene
        // is no longer valid.
        players_[1] = std::make_unique<SelectionPlayer>(keysStored() == 6);
        return players_[1].get();
    }
    // Other players are reused, so what they remember lasts from move to move and over later
    // visits.
    if (auto it = players_.find(scene); it != players_.end()) return it->second.get();
    std::unique_ptr<ScenePlayer> p;
    const SceneEntry* entry = engine_.scenes().entry(scene);
    if (scene == 0) p = std::make_unique<MenuPlayer>();
    else if (scene == 14) p = std::make_unique<LoadingPlayer>();
    else if (scene == 2 || scene == 3) p = std::make_unique<GroomingPlayer>();
    else if (scene == 4) p = std::make_unique<NailCarePlayer>();
    else if (scene == 5) p = std::make_unique<FeedingPlayer>();
    else if (scene == 7) p = std::make_unique<DecorationPlayer>();
    else if (scene == 9) p = std::make_unique<DressUpPlayer>();
    else if (scene == 10) p = std::make_unique<BallJumpPlayer>();
    else if (scene == 11) p = std::make_unique<BalloonPlayer>();
    else if (scene == 12) p = std::make_unique<DogSortPlayer>();
    else if (scene == 13) p = std::make_unique<MatchingPlayer>();
    else if (scene == 6 || scene == 8) p = std::make_unique<HousePlayer>();
    else if (entry && engine_.world().find("BackBtn")) p = std::make_unique<PlaceholderPlayer>();
    // A missing player is not stored, so a later call looks again.
    if (!p) return nullptr;
    return (players_[scene] = std::move(p)).get();
}

std::string Autoplayer::describeWait(int scene, const std::string& waitingFor) const {
    const SceneEntry* e = engine_.scenes().entry(scene);
    return "stuck in scene " + std::to_string(scene) + (e ? " \"" + e->name + "\"" : std::string()) + ": waiting for " +
           (waitingFor.empty() ? "something to do" : waitingFor);
}

Autoplayer::Outcome Autoplayer::playScene(float seconds, std::string& message) { return driver_.run(oneScene(seconds, message)); }

Autoplayer::Outcome Autoplayer::playGame(std::string& message) { return driver_.run(wholeGame(message)); }

FrameTask<Autoplayer::Outcome> Autoplayer::oneScene(float seconds, std::string& message) {
    const int scene = engine_.scenes().activeIndex();
    const double start = engine_.clock().unscaledTime();
    const MovesLogged logged(driver_.moves());
    PlayContext ctx{engine_, driver_.moves(), paced_, {}};
    while (engine_.scenes().activeIndex() == scene) {
        if (seconds > 0 && engine_.clock().unscaledTime() - start >= seconds) co_return Outcome::TimeUp;
        if (const bool closed = co_await closeAnAd(ctx); closed) continue;
        ScenePlayer* p = playerFor(scene);
        if (!p) {
            message = "no player for scene " + std::to_string(scene);
            co_return Outcome::NoPlayer;
        }
        if (std::string e = co_await act(*p, ctx); !e.empty() && driver_.stopped()) co_return Outcome::Stopped;
        if (afterMove) afterMove();
        if (driver_.stopped()) co_return Outcome::Stopped;
        if (interrupt && interrupt()) co_return Outcome::Interrupted;
        if (engine_.clock().unscaledTime() - start > kStuckSeconds && seconds <= 0) {
            message = describeWait(scene, ctx.waitingFor);
            co_return Outcome::Stuck;
        }
    }
    if (isMiniGame(scene)) miniGames_.insert(scene);  // played, and left
    co_return Outcome::SceneChanged;
}

FrameTask<Autoplayer::Outcome> Autoplayer::wholeGame(std::string& message) {
    const MovesLogged logged(driver_.moves());
    double lastProgress = engine_.clock().unscaledTime();
    SinceProgress since;
    int keys = keysStored();
    size_t games = miniGames_.size();
    // A chain of activities stores its key only at its end, so reaching a scene not seen yet in
    // this run is progress too.
    std::set<int> seen{engine_.scenes().activeIndex()};
    while (!finished()) {
        const int scene = engine_.scenes().activeIndex();
        // The parents' play time is up: the game is over for today, as it is for a child.
        if (scene == kGoodnightScene) co_return Outcome::Done;
        PlayContext ctx{engine_, driver_.moves(), paced_, {}};
        if (const bool closed = co_await closeAnAd(ctx); closed) continue;
        ScenePlayer* p = playerFor(scene);
        if (!p) {
            message = "stuck in scene " + std::to_string(scene) + ": no player knows this scene";
            co_return Outcome::Stuck;
        }
        const double moveStart = engine_.clock().unscaledTime();
        co_await act(*p, ctx);
        since.add(scene, engine_.clock().unscaledTime() - moveStart, ctx.waitingFor);
        if (afterMove) afterMove();
        if (driver_.stopped()) co_return Outcome::Stopped;
        const int now = engine_.scenes().activeIndex();
        if (now != scene && isMiniGame(scene)) miniGames_.insert(scene);  // played, and left
        const bool newScene = seen.insert(now).second;
        if (keysStored() > keys || miniGames_.size() > games || newScene) {
            keys = keysStored();
            games = miniGames_.size();
            lastProgress = engine_.clock().unscaledTime();
            since.clear();
        } else if (engine_.clock().unscaledTime() - lastProgress > kStuckSeconds) {
            const int where = since.where();
            message = describeWait(where, since.waitingFor(where));
            if (const std::string others = since.others(where); !others.empty()) message += " (going round scenes " + others + " too)";
            co_return Outcome::Stuck;
        }
    }
    co_return Outcome::Done;
}

} // namespace pc
