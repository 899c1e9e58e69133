#pragma once
// The loading screen (scene 14): fills its bar in two halves of 2 s, asks for an interstitial
// at half-way on every second loading screen, then loads the scene the game state names. A
// loading screen that restarts a mini game after a lost try (restartThroughLoadingScreen) is
// not counted, so losing never brings an interstitial.
#include <cstdint>

#include "platform/data/Registry.h"
#include "platform/scene/Behaviour.h"

namespace pc {

class Image;
class SpriteRenderer;

class LoadingScene : public Behaviour {
public:
    Image* fillBar = nullptr;
    // The puppy in the middle, in one of two forms; it is the loading screen's puppy that
    // answers taps ("LoadingPuppy"), so the picture a child sees is the one that hops.
    SpriteRenderer* loading = nullptr;      // shown when no network is available
    SpriteRenderer* loadingAd = nullptr;    // shown instead when the network is reachable
    static int32_t sceneInd;       // reserved

    void onCreate() override;
    void FillBarFilling();
    void ComplateLoading();

    static void describe(ClassInfo<LoadingScene>& c);
};

// Goes to the selection screen 3 s after it starts, without the loading screen.
class SplashPanel : public Behaviour {
public:
    void onStart() override;
    static void describe(ClassInfo<SplashPanel>& c) { c.loads(1); }

private:
    Sequence changeScene();
};

} // namespace pc
