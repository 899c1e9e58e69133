#include "flow/RateUsScript.h"

#include "flow/CameraController.h"
#include "platform/app/Application.h"
#include "platform/app/Reachability.h"
#include "platform/app/SettingsStore.h"
#include "platform/core/ClassState.h"
#include "platform/render/Camera.h"
#include "platform/scene/SceneObject.h"
#include "platform/time/FrameClock.h"
#include "platform/tween/TweenRunner.h"
#include "platform/ui/Image.h"

namespace pc {

RateUsScript* RateUsScript::instance = nullptr;
int32_t RateUsScript::iterationCounter = 0;

void RateUsScript::resetClassState() {
    instance = nullptr;
    iterationCounter = 0;
}

void RateUsScript::onCreate() { instance = this; }

void RateUsScript::onDestroy() {
    // A newer instance may have taken the pointer before this one is destroyed; clearing it then
    // would lose the live one.
    if (instance == this) instance = nullptr;
}

// Tried on visits N + 1, 2N + 1, ... of the scene in one process.
void RateUsScript::onStart() {
    if (!isCounterBased) return;
    if (iterationCounter == 1) ShowRateUsPopUp();
    // With N = 3 the counter goes from 0 to -1 on visit 1 and is set to 3; visits 2 and 3 bring it
    // to 2 and 1, and visit 4 finds 1, tries to open and sets it back to 3. It restarts even if
    // the question was refused, so the next try is a full period later.
    if (--iterationCounter <= 0) iterationCounter = afterHowMuchIteration;
}

void RateUsScript::ShowRateUsPopUp() {
    // Leaves before anything is changed, so a refused opening has nothing to undo.
    if (settings().getInt(kRatedKey) != 0 || app().internetReachability() == NetworkReach::NotReachable) return;
    Image& backdrop = must(blackTexture, "blackTexture");
    backdrop.raycastTarget = true;
    setPanning(false);
    fadeBackdrop(0.5f).onComplete([this] {
        must(rateUsPopUp, "rateUsPopUp").setActive(true);
        // Time stops as the last step, once the panel with the buttons that restart it is showing.
        time().setTimeScale(0);
    });
}

void RateUsScript::rateUsButton() {
    time().setTimeScale(1);
    setPanning(true);
    std::string store = app().storeAddress();
    if (!store.empty() && store.back() == '/') store.pop_back();
    // With the parents' gate on, the page waits for a grown-up; all the rest happens now. The
    // game counts as rated once the page opens: a tap that no grown-up follows rates nothing.
    app().openLink(store + "/store/apps/details?id=" + app().identifier(), [&saved = settings()] { saved.setInt(kRatedKey, 1); });
    HideRateUs();
}

void RateUsScript::WillRateUsLaterButton() {
    time().setTimeScale(1);
    setPanning(true);
    HideRateUs();
}

// Restores neither the time scale nor panning; a caller closing an open question must do both, as
// the two buttons do.
void RateUsScript::HideRateUs() {
    must(blackTexture, "blackTexture").raycastTarget = false;
    fadeBackdrop(0);
    must(rateUsPopUp, "rateUsPopUp").setActive(false);
}

void RateUsScript::setPanning(bool on) {
    // SelectionEvent tests this same enabled flag before it obeys the back key, so switching
    // panning off blocks the key as well.
    must(mainCamera().object().tryGet<CameraController>(), "CameraController on the main camera").setEnabled(on);
}

// One fade at a time: a fade that is cut short never completes, so an opening fade overtaken by
// a close cannot stop time after the pop-up has gone.
TweenHandle RateUsScript::fadeBackdrop(float alpha) {
    Image& backdrop = must(blackTexture, "blackTexture");
    tweens().kill(backdrop);
    // The target colour is white in every case; the alpha alone tells opening (0.5) from closing
    // (0).
    const float to[4] = {1, 1, 1, alpha};
    return tweens().channel(backdrop, colorChannel(backdrop), to, 0.5f);
}

void RateUsScript::describe(ClassInfo<RateUsScript>& c) {
    ClassState::add(&RateUsScript::resetClassState);
    c.field("blackTexture", &RateUsScript::blackTexture)
        .field("rateUsPopUp", &RateUsScript::rateUsPopUp)
        .field("isCounterBased", &RateUsScript::isCounterBased)
        .field("afterHowMuchIteration", &RateUsScript::afterHowMuchIteration)
        .op("ShowRateUsPopUp", &RateUsScript::ShowRateUsPopUp)
        .op("HideRateUs", &RateUsScript::HideRateUs)
        .op("rateUsButton", &RateUsScript::rateUsButton)
        .op("WillRateUsLaterButton", &RateUsScript::WillRateUsLaterButton);
}

} // namespace pc
