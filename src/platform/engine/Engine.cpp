/*
 * Wires the engine's services together and drives one frame of game logic. The constructor builds
 * the parts, then publishes many of them as raw pointers in the service table. frame() updates the
 * ads first, because they decide whether the game is paused, and then runs input, web answers,
 * fixed steps, timers, tweens and world updates in that order. Normal and paused frames both
 * finish in endOfFrame(), which removes destroyed objects and then applies pending scene loads.
 */
#include "platform/engine/Engine.h"

#include <algorithm>

#include "platform/ads/AdNetworks.h"
#include "platform/app/Application.h"
#include "platform/app/SettingsStore.h"
#include "platform/audio/AudioService.h"
#include "platform/core/Random.h"
#include "platform/data/Assets.h"
#include "platform/data/Registry.h"
#include "platform/data/SceneLoader.h"
#include "platform/input/Input.h"
#include "platform/render/Screen.h"
#include "platform/ui/PointerRouter.h"
#include "platform/net/HttpClient.h"
#include "platform/net/WebAddress.h"
#include "platform/net/WebTransport.h"
#include "platform/render/ImageDecoder.h"
#include "platform/render/Camera.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/World.h"
#include "platform/time/FrameClock.h"
#include "platform/time/Scheduler.h"
#include "platform/tween/TweenRunner.h"

namespace pc {

// Members are built in the order Engine.h declares them, whatever this list says. A part that
// takes another by reference must be declared after it: loader_ after assets_, scenes_ after
// loader_, ads_ after world_, pointer_ and screen_.
Engine::Engine(Registry& registry, Devices devices)
    : registry_(registry),
      devices_(std::move(devices)),
      clock_(std::make_unique<FrameClock>()),
      random_(std::make_unique<Random>()),
      settings_(std::make_unique<SettingsStore>()),
      app_(std::make_unique<Application>()),
      screen_(std::make_unique<Screen>()),
      assets_(std::make_unique<AssetCatalogue>()),
      input_(std::make_unique<Input>()),
      world_(std::make_unique<World>(*this)),
      scheduler_(std::make_unique<Scheduler>(*this)),
      tweens_(std::make_unique<TweenRunner>(*this)),
      pointer_(std::make_unique<PointerRouter>(*this)),
      loader_(std::make_unique<SceneLoader>(registry, *assets_)),
      scenes_(std::make_unique<SceneManager>(*this, *loader_)),
      ads_(std::make_unique<AdNetworks>(*world_, *pointer_, *screen_)),
      audio_(std::make_unique<AudioService>()) {
    // The screen first: cameras ask for it for every point they map.
    services_.provide<Screen>(screen_.get());
    services_.provide<AssetCatalogue>(assets_.get());
    services_.provide<AudioService>(audio_.get());
    services_.provide<SpokenLanguage>(&app_->language());
    services_.provide<ImageDecoder>(devices_.images.get());
    services_.provide<Registry>(&registry_);
    services_.provide<SettingsStore>(settings_.get());
    services_.provide<Application>(app_.get());
    services_.provide<Engine>(this);
    // Moves the page opener out, so devices_.pages is empty from here on.
    app_->setPages(std::move(devices_.pages), isWebAddress);
    app_->reachability().setCheck(devices_.network);
    if (devices_.voicesLater) assets_->setVoicesArriveLater(devices_.voicesLater);
    // A press an ad view takes reaches no script, also not one that reads the pointer itself.
    input_->setWithheldPresses([this](Vec2 p) {
        const SceneObject* ui = pointer_->uiAt(p);
        return ui && ads_->overlay().owns(*ui);
    });
}

Engine::~Engine() {
    // Members die in reverse order of declaration, so world_ would otherwise outlive the
    // scheduler, tweens and pointer router that forgetComponent and forgetObject call into.
    scenes_.reset();
    world_.reset();
}

HttpClient& Engine::http() const {
    // Without a web device the client gets a null transport. The factory runs at most once, as
    // http_ is kept.
    if (!http_) http_ = std::make_unique<HttpClient>(devices_.web ? devices_.web() : nullptr, devices_.images);
    return *http_;
}

Camera* Engine::mainCamera() const {
    Camera* any = nullptr;
    for (auto& o : world_->objects()) {
        if (!o->activeInHierarchy() || o->destroying()) continue;
        Camera* c = o->tryGet<Camera>();
        if (!c || !c->enabled()) continue;
        if (o->tag() == "MainCamera") return c;
        // Remembers the first usable camera as a fallback while the search for a tagged one goes
        // on; the result is null when there is none.
        if (!any) any = c;
    }
    return any;
}

bool Engine::paused() const { return ads_->gamePaused(); }

void Engine::frame(float unscaledSeconds) {
    ads_->frameStart(unscaledSeconds);
    if (paused()) return pausedFrame(unscaledSeconds);
    clock_->beginFrame(unscaledSeconds);
    input_->beginFrame();
    pointer_->route();
    if (http_) http_->poll(networkWaitMs_);
    if (fixed_) {
        // Time left over is carried to the next frame: from an empty accumulator, a deltaTime of
        // 0.05 s runs two steps and leaves 0.01 s.
        fixedAccumulator_ += clock_->deltaTime();
        // A small tolerance keeps 50 steps in each second of 60 frames despite rounding.
        while (fixedAccumulator_ >= kFixedStep - 1e-6) {
            fixedAccumulator_ -= kFixedStep;
            fixed_->fixedStep(kFixedStep);
        }
    }
    // Delayed calls, sequences and tweens share one timeline; a completion may schedule a call
    // that is due in this same frame, so go round until nothing more is due.
    const double until = clock_->time();
    // The cap ends the frame even when each round schedules more work that is already due.
    for (int round = 0; round < 16; ++round) {
        scheduler_->advanceTo(until);
        tweens_->update(until);
        if (!scheduler_->hasDue(until)) break;
    }
    world_->update();
    for (auto& hook : frameHooks_) hook(clock_->deltaTime());
    endOfFrame();
}

// Under a full-screen ad: unscaled time goes on, scaled time stands still, no script runs and
// only the ad takes presses.
void Engine::pausedFrame(float unscaledSeconds) {
    // Web polling, fixed steps and frame hooks are skipped too, and fixedAccumulator_ keeps its
    // remainder until play resumes.
    clock_->beginFrame(unscaledSeconds, true);
    input_->beginFrame();
    pointer_->route();
    endOfFrame();
}

void Engine::endOfFrame() {
    ads_->frameEnd();
    // Runs before the scene loads, so objects already marked for destruction are gone when a new
    // scene is built.
    world_->flushDestroys();
    if (scenes_->hasPending()) scenes_->applyPending();
}

SceneSource& Engine::sceneSource() const { return *loader_; }
const ClassCatalogue& Engine::classes() const { return registry_; }

void Engine::forgetComponent(Component& c) {
    // Only behaviours are passed to the scheduler; tweens are dropped for any component.
    if (auto* b = dynamic_cast<Behaviour*>(&c)) scheduler_->forget(*b);
    tweens_->forgetComponent(c);
}

void Engine::forgetObject(SceneObject& o) {
    tweens_->forgetObject(o);
    pointer_->forget(o);
}

} // namespace pc
