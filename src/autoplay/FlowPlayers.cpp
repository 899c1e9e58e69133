#include "autoplay/FlowPlayers.h"

#include <string>

#include "driver/Driver.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Image.h"

namespace pc {
namespace {

// The backdrop is in the way as long as its image takes pointer hits, even while the panel itself
// is not visible yet.
bool ratingFadingIn(PlayContext& ctx) {
    const SceneObject* backdrop = ctx.visible("RateBackdrop");
    const Image* image = backdrop ? backdrop->tryGet<Image>() : nullptr;
    return image && image->raycastTarget;
}

} // namespace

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
    // The rating question comes first: a child presses "later" once it is up, and waits while
    // it fades in (its backdrop swallows every press).
    if (ctx.visible("RatePanel")) {
        ctx.waitingFor = "the rating pop-up's later button \"LaterBtn\"";
        if (!ctx.usable("LaterBtn")) return ctx.pause(0.1f);
        if (auto e = ctx.pause(); !e.empty()) return e;
        return ctx.driver.tap("LaterBtn");
    }
    if (ratingFadingIn(ctx)) return ctx.pause(0.1f);
    ctx.waitingFor = "a usable selection button";
    int choice = 0;
    // When Button6 is wanted but not usable, the activities below are tried instead.
    if (wantsMiniGames_ && ctx.usable("Button6")) {
        choice = 6;
    } else {
        // Counts down and stops at the first hit: with Button1 to Button3 usable, 3 is chosen.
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
