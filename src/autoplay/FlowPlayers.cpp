#include "autoplay/FlowPlayers.h"

#include <string>

#include "driver/Moves.h"
#include "platform/app/SettingsStore.h"
#include "platform/engine/Engine.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Image.h"

namespace pc {
namespace {

// What a child closes on the main menu before it can play, topmost first: what shows, and the
// button that closes it and does nothing else (never the exit's yes, nor start again's yes).
struct Cover {
    const char* shown;
    const char* close;
    const char* what;
};
constexpr Cover kMenuCovers[] = {
    {"StartAgainConfirm", "StartAgainNo", "the start-again question"},
    {"ParentsCorner", "ParentsClose", "the parents' corner"},
    {"ExitPanel", "ExitNoBtn", "the exit pop-up"},
    {"PrivacyPage", "PrivacyClose", "the privacy page"},
};

bool keyStored(PlayContext& ctx, int button) { return ctx.engine.settings().getInt("Button" + std::to_string(button)) == 1; }

// The backdrop is in the way as long as its image takes pointer hits, even while the panel itself
// is not visible yet.
bool ratingFadingIn(PlayContext& ctx) {
    const SceneObject* backdrop = ctx.visible("RateBackdrop");
    const Image* image = backdrop ? backdrop->tryGet<Image>() : nullptr;
    return image && image->raycastTarget;
}

} // namespace

PlayerMove MenuPlayer::act(PlayContext& ctx) {
    for (const Cover& c : kMenuCovers)
        if (ctx.visible(c.shown)) {
            ctx.waitingFor = std::string("the close button \"") + c.close + "\" of " + c.what;
            if (!ctx.usable(c.close)) co_return co_await ctx.pause(0.1f);
            co_return co_await ctx.tapAfterPause(c.close);
        }
    ctx.waitingFor = "the play button \"PlayBtn\"";
    if (!ctx.usable("PlayBtn")) co_return co_await ctx.pause(0.1f);
    co_return co_await ctx.tapAfterPause("PlayBtn");
}

PlayerMove LoadingPlayer::act(PlayContext& ctx) {
    ctx.waitingFor = "the loading bar to fill";
    co_return co_await ctx.moves.wait(0.25f);
}

PlayerMove SelectionPlayer::act(PlayContext& ctx) {
    // The rating question comes first: a child presses "later" once it is up, and waits while
    // it fades in (its backdrop swallows every press).
    if (ctx.visible("RatePanel")) {
        ctx.waitingFor = "the rating pop-up's later button \"LaterBtn\"";
        if (!ctx.usable("LaterBtn")) co_return co_await ctx.pause(0.1f);
        co_return co_await ctx.tapAfterPause("LaterBtn");
    }
    if (ratingFadingIn(ctx)) co_return co_await ctx.pause(0.1f);
    ctx.waitingFor = "a usable selection button";
    // Each activity, once finished, opens the next button: the first usable one whose next
    // button is still shut comes first (a run that began past the first activity skipped it),
    // else the newest usable one.
    int choice = 0;
    if (wantsMiniGames_ && ctx.usable("Button6")) {
        choice = 6;
    } else {
        for (int i = 1; i <= 5 && !choice; ++i)
            if (!keyStored(ctx, i + 1) && ctx.usable("Button" + std::to_string(i))) choice = i;
        for (int i = 5; i >= 1 && !choice; --i)
            if (ctx.usable("Button" + std::to_string(i))) choice = i;
    }
    if (!choice) co_return co_await ctx.pause(0.1f);
    co_return co_await ctx.tapAfterPause("Button" + std::to_string(choice));
}

PlayerMove PlaceholderPlayer::act(PlayContext& ctx) {
    ctx.waitingFor = "the back button \"BackBtn\"";
    if (!ctx.usable("BackBtn")) co_return co_await ctx.pause(0.1f);
    co_return co_await ctx.tapAfterPause("BackBtn");
}

} // namespace pc
