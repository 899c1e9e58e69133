#pragma once
// The engine: owns the world and every service the scripts use, runs one frame of game logic
// at a time, and keeps the boundary around every script callback (a failed lookup ends just
// that callback; it is logged at debug level and counted for the report). It sits above every
// other engine folder; the scene layer knows it only as its SceneHost.
#include <cstdint>
#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Log.h"
#include "platform/engine/Devices.h"
#include "platform/scene/CallbackBoundary.h"
#include "platform/scene/SceneHost.h"
#include "platform/scene/Services.h"
#include "platform/time/FixedStepSystem.h"

namespace pc {

// The scene layer's services are declared in SceneHost.h.
class SettingsStore;
class Application;
class Screen;
class AssetCatalogue;
class PointerRouter;
class Registry;
class SceneLoader;
class AudioService;
class ColliderObserver;
class HttpClient;
class ImageDecoder;
class AdNetworks;
struct OpArg;

// The composition root: builds every engine service in order, hands the scene layer its host
// (SceneHost) and the scripts their services, and runs one frame of game logic at a time.
class Engine final : public SceneHost {
public:
    static constexpr float kFixedStep = 1.0f / 50.0f;

    // The devices come from a backend (engine/Devices.h); an engine without them runs the game
    // logic alone.
    explicit Engine(Registry& registry, Devices devices = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    Registry& registry() const { return registry_; }
    World& world() const override { return *world_; }
    Scheduler& scheduler() const override { return *scheduler_; }
    TweenRunner& tweens() const override { return *tweens_; }
    Input& input() const override { return *input_; }
    PointerRouter& pointer() const { return *pointer_; }
    FrameClock& clock() const override { return *clock_; }
    Random& random() const override { return *random_; }
    SceneManager& scenes() const override { return *scenes_; }
    SettingsStore& settings() const { return *settings_; }
    Application& app() const { return *app_; }
    Screen& screen() const { return *screen_; }
    SceneSource& sceneSource() const override;
    const ClassCatalogue& classes() const override;
    CallbackBoundary& callbacks() const override { return callbacks_; }
    // What the layers above the scene layer need, each by the interface its layer declares;
    // the engine itself is among them, for the game scripts (EngineScript.h) alone.
    Services& services() const override { return services_; }
    AssetCatalogue& assets() const { return *assets_; }
    SceneLoader& loader() const { return *loader_; }
    // Made on first use; polled at the start of every frame once it exists.
    HttpClient& http() const;
    // The device's picture decoder, or null.
    ImageDecoder* images() const { return devices_.images.get(); }
    // Headless: while requests are in flight a frame lets the web transport wait up to this
    // long for the network, so game time that runs faster than the clock does not outrun the
    // answers. A browser's transport never waits (WebTransport.h); 0 (the default) waits nowhere.
    void setNetworkWaitMs(int ms) { networkWaitMs_ = ms; }
    // The ad networks (simulated); while one shows a full-screen ad the game is paused: its
    // frames pass no scaled time, run no script callbacks and route presses only to the ad.
    AdNetworks& ads() const { return *ads_; }

    // The first enabled camera on an active object tagged "MainCamera" (else any camera).
    Camera* mainCamera() const override;

    // The engine keeps the system and steps it (it goes after the world).
    void adoptFixedStepSystem(std::unique_ptr<FixedStepSystem> system) {
        fixed_ = system.get();
        ownedFixed_ = std::move(system);
    }
    // Sound: the device, the parents' switches and the count of clips started.
    AudioService& audio() const { return *audio_; }
    // Told when a collider is switched on or off (the physics world ends its contacts); one of
    // the services.
    void setColliderObserver(ColliderObserver* o) { services_.provide<ColliderObserver>(o); }
    ColliderObserver* colliderObserver() const { return services_.find<ColliderObserver>(); }

    // Told after the scripts of every frame that runs (none under a full-screen ad), with its
    // scaled seconds: a game system that keeps count of play.
    void addFrameHook(std::function<void(float scaledSeconds)> hook) { frameHooks_.push_back(std::move(hook)); }

    // One frame of game logic of `unscaledSeconds` (input must already be fed in).
    void frame(float unscaledSeconds);
    bool paused() const;
    // Runs the end-of-frame work now: destroys, then pending scene loads.
    void endOfFrame();

    // The callback boundary (CallbackBoundary.h), at hand for the layers above.
    template <class F>
    bool invoke(Component& c, const char* operation, F&& f) noexcept {
        return callbacks_.invoke(c, operation, std::forward<F>(f));
    }
    bool callOperation(Component& c, std::string_view op, const OpArg& arg) { return callbacks_.callOperation(c, op, arg); }
    Component* caller() const { return callbacks_.caller(); }
    using MissingEntry = CallbackBoundary::MissingEntry;
    const std::vector<MissingEntry>& missing() const { return callbacks_.missing(); }
    uint64_t missingCount() const { return callbacks_.missingCount(); }

    // Called when a component is destroyed: drops its timers and tweens.
    void forgetComponent(Component& c) override;
    // Called when an object is destroyed: kills the tweens of its transform.
    void forgetObject(SceneObject& o) override;

private:
    void pausedFrame(float unscaledSeconds);

    Registry& registry_;
    Devices devices_;
    mutable CallbackBoundary callbacks_;
    mutable Services services_;
    std::unique_ptr<FrameClock> clock_;
    std::unique_ptr<Random> random_;
    std::unique_ptr<SettingsStore> settings_;
    std::unique_ptr<Application> app_;
    std::unique_ptr<Screen> screen_;
    std::unique_ptr<AssetCatalogue> assets_;
    std::unique_ptr<Input> input_;
    std::unique_ptr<World> world_;
    std::unique_ptr<Scheduler> scheduler_;
    std::unique_ptr<TweenRunner> tweens_;
    std::unique_ptr<PointerRouter> pointer_;
    std::unique_ptr<SceneLoader> loader_;
    std::unique_ptr<SceneManager> scenes_;
    mutable std::unique_ptr<HttpClient> http_;
    int networkWaitMs_ = 0;
    std::unique_ptr<AdNetworks> ads_;
    FixedStepSystem* fixed_ = nullptr;
    std::unique_ptr<AudioService> audio_;
    double fixedAccumulator_ = 0;
    std::vector<std::function<void(float)>> frameHooks_;
    // Last member: destroyed first, while every other part of the engine still stands.
    std::unique_ptr<FixedStepSystem> ownedFixed_;
};

} // namespace pc
