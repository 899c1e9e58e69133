#include "activities/dressup/DressUpScene.h"

#include "activities/ActivitySteps.h"
#include "flow/SceneChange.h"
#include "platform/anim/Animator.h"
#include "platform/app/SettingsStore.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteMesh.h"
#include "platform/render/SpriteMeshRenderer.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/World.h"

namespace pc {
namespace {

SpriteMeshRenderer& slot(SceneObject* o, const char* what) { return must(o, what).get<SpriteMeshRenderer>(); }

} // namespace

void DressUpScene::onCreate() {
    mainCamera().aspect = 1.5f;
    a1 = a2 = a3 = a4 = false;
    chek = true;
}

bool DressUpScene::dressed(int category) const {
    switch (category) {
    case 0: return a1;
    case 1: return a2;
    case 2: return a3;
    case 3: return a4;
    default: return false;
    }
}

bool DressUpScene::choosing() const {
    const Animator* opening = OptionalGrid ? OptionalGrid->tryGet<Animator>() : nullptr;
    // Without a grid object or an animator on it there is nothing to wait for, so the answer is
    // true.
    return !(opening && opening->running());
}

SceneObject* DressUpScene::begunStep() const {
    // choice is 0 before any category has been opened, so it does not prove by itself that a grid
    // is open; the grid's own active flag decides that below. A dressed category gives nullptr
    // even while its grid is still active, which lets the hint move on to the next bare one.
    if (!OptionalGrid || choice < 0 || choice >= kCategories || dressed(choice)) return nullptr;
    SceneObject* grid = OptionalGrid->tryChild(choice);
    return grid && grid->activeSelf() ? grid->tryChild(0) : nullptr;
}

void DressUpScene::MainGridBtbCalling(int temp) {
    choice = temp;
    SceneObject& grid = must(OptionalGrid, "OptionalGrid");
    // Opening category 2 activates child 2 and hides children 0, 1 and 3, so at most one of the
    // grids is active.
    for (int i = 0; i < kCategories; ++i) grid.child(i).setActive(i == choice);
    Animator& opening = grid.get<Animator>();
    // One animator on the parent serves all four grids, so it is rebound before each opening.
    opening.rebind();
    opening.setEnabled(true);
}

void DressUpScene::OptionalGridBTnCalling(int temp) {
    // The same item number means a different mesh in each category: with choice 1, temp 2 is the
    // third entry of ShoeList; with choice 3 it is the third of HatList.
    switch (choice) {
    case 0:
        a1 = true;
        slot(ShirtsBack, "ShirtsBack").setColor(kDressed);
        slot(ShirtsFront, "ShirtsFront").setColor(kDressed);
        // A shirt is two meshes taken at the same index, so both lists need the same order and
        // length.
        slot(ShirtsBack, "ShirtsBack").setMesh(entry(ShirtsList, temp, "ShirtsList"));
        slot(ShirtsFront, "ShirtsFront").setMesh(entry(ShirtsFrontList, temp, "ShirtsFrontList"));
        break;
    case 1:
        slot(Shoe, "Shoe").setColor(kDressed);
        a2 = true;
        slot(Shoe, "Shoe").setMesh(entry(ShoeList, temp, "ShoeList"));
        break;
    case 2:
        slot(Glasses, "Glasses").setColor(kDressed);
        a3 = true;
        slot(Glasses, "Glasses").setMesh(entry(GlassesList, temp, "GlassesList"));
        break;
    case 3:
        slot(Hats, "Hats").setColor(kDressed);
        a4 = true;
        slot(Hats, "Hats").setMesh(entry(HatList, temp, "HatList"));
        break;
    default: break;
    }
}

void DressUpScene::onUpdate() {
    // Items can still be changed after all four flags are set; chek keeps the cheer to one time.
    if (a1 && a2 && a3 && a4 && chek) {
        chek = false;
        cheer(world());
        must(NextSceneBtn, "NextSceneBtn").setActive(true);
    }
}

void DressUpScene::NextsceneCalling() {
    settings().setInt("Button6", 1);
    loadThroughLoadingScreen(scenes(), 1);
}

void DressUpScene::describe(ClassInfo<DressUpScene>& c) {
    c.loads(kLoadingScene, 1)
        .field("OptionalGrid", &DressUpScene::OptionalGrid)
        .field("ShirtsList", &DressUpScene::ShirtsList, &checkMeshes)
        .field("ShirtsFrontList", &DressUpScene::ShirtsFrontList, &checkMeshes)
        .field("ShoeList", &DressUpScene::ShoeList, &checkMeshes)
        .field("GlassesList", &DressUpScene::GlassesList, &checkMeshes)
        .field("HatList", &DressUpScene::HatList, &checkMeshes)
        .field("ShirtsBack", &DressUpScene::ShirtsBack)
        .field("ShirtsFront", &DressUpScene::ShirtsFront)
        .field("Shoe", &DressUpScene::Shoe)
        .field("Glasses", &DressUpScene::Glasses)
        .field("Hats", &DressUpScene::Hats)
        .field("NextSceneBtn", &DressUpScene::NextSceneBtn)
        .op("MainGridBtbCalling", &DressUpScene::MainGridBtbCalling)
        .op("OptionalGridBTnCalling", &DressUpScene::OptionalGridBTnCalling)
        .op("NextsceneCalling", &DressUpScene::NextsceneCalling)
        .needs("particless");
}

} // namespace pc
