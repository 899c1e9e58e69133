/*
 * Supplies the balloon game's spawn range and the behaviour of each balloon. GeneratingBalons
 * starts a rise when it appears and tests the pointer every frame; a pop or an escape marks it
 * gone and reports to the controller found on "bg". That controller moves the bar, while the base
 * class's update watches for the win.
 */
#include "minigames/balloons/BallonMiniGame.h"

#include "flow/SceneChange.h"
#include "minigames/PointerDown.h"
#include "platform/app/SettingsStore.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Random.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Screen.h"
#include "platform/scene/World.h"
#include "platform/tween/TweenRunner.h"

namespace pc {

float BallonMiniGame::spawnX() { return random().range(-kSpawnHalfWidth, kSpawnHalfWidth); }

void BallonMiniGame::onUpdate() {
    screen().setOrientation(ScreenOrientation::LandscapeLeft);
    // The override has to pass the call on, since the base update holds the check for a full bar.
    BarMiniGame::onUpdate();
}

void BallonMiniGame::NextBtn() {
    settings().setInt("Button4", 1);
    loadThroughLoadingScreen(scenes(), 1);
}

void BallonMiniGame::describe(ClassInfo<BallonMiniGame>& c) {
    c.inherit<BarMiniGame>().op("NextBtn", &BallonMiniGame::NextBtn).loads(kLoadingScene, 1).needs("bg", "Explosion", "ExpSound");
}

namespace {
BallonMiniGame& controller(World& world) { return must(world.find("bg")).get<BallonMiniGame>(); }
bool dirty(const SceneObject& o) { return o.tag() == "Dirty"; }
} // namespace

void GeneratingBalons::onStart() {
    SceneObject& self = object();
    // A balloon that starts at y -5 ends at y 5, at a steady 3.3 units a second.
    tweens()
        .moveAxis(self, 1, self.transform().position().y + kRise, kRiseSeconds)
        .ease(Ease::Linear)
        .onComplete([this] {
            if (gone_) return;
            gone_ = true;
            destroy(object());
            // A good balloon that escapes costs a step; a dirty one costs nothing.
            if (!dirty(object())) controller(world()).DecrementOFBar();
        });
}

void GeneratingBalons::onUpdate() {
    if (gone_) return;
    Vec2 at;
    // Each balloon tests the press for itself, so one press where two bounding boxes overlap pops
    // both.
    if (!pointerWentDown(input(), at)) return;
    const Vec3 w = mainCamera().screenToWorldPoint({at.x, at.y, 0});
    if (!object().get<PolygonCollider2D>().worldBounds().contains({w.x, w.y})) return;
    // A muddy balloon bursts with a splat of mud and its own soft sound, so a child hears it cost.
    const bool mud = dirty(object());
    SceneObject& burst = must(world().find(mud ? "MudSplat" : "Explosion"));
    burst.transform().setPosition(transform().position());
    tweens().kill(object());  // the rise ends without its completion: a pop is not an escape
    // Set before the object is destroyed, so neither a further update nor the tween's completion
    // can score this balloon again.
    gone_ = true;
    destroy(object());
    burst.get<ParticleSystem>().play();
    must(world().find(mud ? "SplatSound" : "ExpSound")).get<AudioSource>().play();
    if (mud) controller(world()).DecrementOFBar();
    else controller(world()).IncrementOFBar();
}

void GeneratingBalons::describe(ClassInfo<GeneratingBalons>& c) { c.needs("bg", "Explosion", "ExpSound", "MudSplat", "SplatSound"); }

} // namespace pc
