#include "activities/dressup/DecorScene.h"

#include "activities/ActivitySteps.h"
#include "flow/SceneChange.h"
#include "platform/anim/Animator.h"
#include "platform/app/SettingsStore.h"
#include "platform/ui/PointerRouter.h"
#include "platform/render/Camera.h"
#include "platform/engine/Engine.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/World.h"

namespace pc {

void DecorScene::onCreate() {
    mainCamera().aspect = 1.5f;
    chek = false;
    a1 = a2 = a3 = a4 = false;
}

bool DecorScene::placed(int item) const {
    switch (item) {
    case 0: return a1;
    case 1: return a2;
    case 2: return a3;
    case 3: return a4;
    default: return false;
    }
}

bool DecorScene::choosing() const {
    // An unset item, or one without an animator, counts as not running, so it does not hold the
    // hint back.
    for (const SceneObject* item : {mealPlate, huttplate, DogTag, Flag})
        if (const Animator* a = item ? item->tryGet<Animator>() : nullptr; a && a->running()) return false;
    return true;
}

void DecorScene::btnCalling(int temp) {
    // The pressed button is taken from the pointer's current selection, so this operation relies
    // on being called by a button press. With nothing selected it ends here, before a flag is set.
    must(engine().pointer().selected(), "the selected button").get<Animator>().setEnabled(false);
    switch (temp) {
    case 0:
        must(mealPlate, "mealPlate").get<Animator>().setEnabled(true);
        a1 = true;
        break;
    case 1:
        must(huttplate, "huttplate").get<Animator>().setEnabled(true);
        a2 = true;
        break;
    case 2:
        a3 = true;
        must(DogTag, "DogTag").get<Animator>().setEnabled(true);
        break;
    case 3:
        must(Flag, "Flag").get<Animator>().setEnabled(true);
        a4 = true;
        break;
    default: break;
    }
}

void DecorScene::onUpdate() {
    // The four flags stay true once set, so without chek the cheer would start again on every
    // frame.
    if (a1 && a2 && a3 && a4 && !chek) {
        chek = true;
        cheer(world());
        must(NextBtn, "NextBtn").setActive(true);
    }
}

void DecorScene::nextSceneCAlling() {
    settings().setInt("Button5", 1);
    loadThroughLoadingScreen(scenes(), 1);
}

void DecorScene::describe(ClassInfo<DecorScene>& c) {
    c.loads(kLoadingScene, 1)
        .field("mealPlate", &DecorScene::mealPlate)
        .field("huttplate", &DecorScene::huttplate)
        .field("Flag", &DecorScene::Flag)
        .field("DogTag", &DecorScene::DogTag)
        .field("NextBtn", &DecorScene::NextBtn)
        .op("btnCalling", &DecorScene::btnCalling)
        .op("nextSceneCAlling", &DecorScene::nextSceneCAlling)
        .needs("particless");
}

} // namespace pc
