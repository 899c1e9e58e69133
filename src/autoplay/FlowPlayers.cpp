#include "autoplay/FlowPlayers.h"

#include <string>

#include "driver/Driver.h"

namespace pc {

std::string MenuPlayer::act(PlayContext& ctx) {
    ctx.waitingFor = "the play button \"PlayBtn\"";
    if (!ctx.usable("PlayBtn")) return ctx.pause(0.1f);
    if (auto e = ctx.pause(); !e.empty()) return e;
    return ctx.driver.tap("PlayBtn");
}

std::string LoadingPlayer::act(PlayContext& ctx) {
    ctx.waitingFor = "the loading bar to fill";
    return ctx.driver.wait(0.25f);
}

std::string SelectionPlayer::act(PlayContext& ctx) {
    ctx.waitingFor = "a usable selection button";
    int choice = 0;
    if (wantsMiniGames_ && ctx.usable("Button6")) {
        choice = 6;
    } else {
        for (int i = 5; i >= 1 && !choice; --i)
            if (ctx.usable("Button" + std::to_string(i))) choice = i;
    }
    if (!choice) return ctx.pause(0.1f);
    if (auto e = ctx.pause(); !e.empty()) return e;
    return ctx.driver.tap("Button" + std::to_string(choice));
}

std::string PlaceholderPlayer::act(PlayContext& ctx) {
    ctx.waitingFor = "the back button \"BackBtn\"";
    if (!ctx.usable("BackBtn")) return ctx.pause(0.1f);
    if (auto e = ctx.pause(); !e.empty()) return e;
    return ctx.driver.tap("BackBtn");
}

} // namespace pc
