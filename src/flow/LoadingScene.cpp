#include "flow/LoadingScene.h"

#include "ads/VornAdHandler.h"
#include "flow/GameManager.h"
#include "flow/SceneChange.h"
#include "platform/app/Application.h"
#include "platform/app/SettingsStore.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/SceneManager.h"
#include "platform/tween/TweenRunner.h"
#include "platform/ui/Image.h"

namespace pc {

int32_t LoadingScene::sceneInd = 0;

void LoadingScene::onCreate() {
    const NetworkReach reach = app().internetReachability();
    if (reach == NetworkReach::ViaCarrierData || reach == NetworkReach::ViaLocalNetwork) {
        must(loadingAd, "loadingAd").setEnabled(true);
        must(loading, "loading").setEnabled(false);
    }
    VornAdHandler::showMREC();  // the medium rectangle shows while the bar fills
    GameManager& game = GameManager::Instance();
    game.sceneNumber = game.playTime.sceneAfterFinish(settings(), game.sceneNumber);
    scenes().foresee(game.sceneNumber);   // its pictures are made meanwhile
    FillBarFilling();
}

void LoadingScene::FillBarFilling() {
    Image& bar = must(fillBar, "fillBar");
    bar.fillAmount = 0;
    const float half = 0.5f;
    tweens().channel(bar, fillChannel(bar), &half, 2.0f).ease(Ease::Linear).onComplete([this] {
        GameManager& game = GameManager::Instance();
        // A restart of the game the child just lost is no step toward an ad.
        if (game.restarting) {
            ComplateLoading();
            return;
        }
        game.currentaddnumber += 1;
        ComplateLoading();
        // An interstitial on every second loading screen, if one is ready; the bar goes on.
        if ((game.currentaddnumber & 1) == 0) VornAdHandler::showSuccessInterstitial();
    });
}

void LoadingScene::ComplateLoading() {
    Image& bar = must(fillBar, "fillBar");
    const float full = 1.0f;
    tweens().channel(bar, fillChannel(bar), &full, 2.0f).ease(Ease::Linear).onComplete([this] {
        VornAdHandler::hideMREC();
        // The way back comes through here again: this screen's pictures are kept meanwhile.
        scenes().foresee(kLoadingScene);
        scenes().load(GameManager::Instance().sceneNumber);
    });
}

void LoadingScene::describe(ClassInfo<LoadingScene>& c) {
    c.field("fillBar", &LoadingScene::fillBar)
        .field("loading", &LoadingScene::loading)
        .field("loadingAd", &LoadingScene::loadingAd)
        .op("FillBarFilling", &LoadingScene::FillBarFilling)
        .op("ComplateLoading", &LoadingScene::ComplateLoading)
        // The target scenes name theirs; without one, the menu; goodnight once the play time is up.
        .loads(GameManager{}.sceneNumber, kGoodnightScene);
}

void SplashPanel::onStart() {
    scenes().foresee(1);
    startSequence(changeScene(), "changeScene");
}

Sequence SplashPanel::changeScene() {
    co_await wait(3.0f);
    scenes().load(1);
}

} // namespace pc
