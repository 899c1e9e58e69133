/*
 * Holds an address back until a grown-up has completed the hold. openUrl() opens it at once or
 * hands it, with its callback, to the scene's gate, where a filled pending_ is what being open
 * means. From there Pass() opens it, or Close() drops it after the back key or the time-out seen
 * by onUpdate().
 */
#include "flow/parents/ParentsGate.h"

#include "flow/parents/HoldToOpen.h"
#include "flow/parents/ParentsSettings.h"
#include "platform/app/Application.h"
#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/input/Input.h"
#include "platform/net/WebAddress.h"
#include "platform/scene/World.h"
#include "platform/time/FrameClock.h"

namespace pc {

// False can also mean that the gate now waits, so work that depends on the opening belongs in
// `opened`. If the gate is on but the scene has none, that callback is dropped unrun.
bool ParentsGate::openUrl(Engine& engine, const std::string& url, std::function<void()> opened) {
    // An address the platform refuses anyway is refused at once, without asking for a hold.
    if (!isWebAddress(url) || !parents::switchedOn(engine.settings(), parents::kGate)) {
        const bool now = engine.app().openUrl(url);
        if (now && opened) opened();
        return now;
    }
    ParentsGate* gate = in(engine.world());
    if (!gate) {
        Log::info("the parents' gate is on and this scene has none: " + url + " is not opened");
        return false;
    }
    gate->show(url, std::move(opened));
    return false;
}

ParentsGate* ParentsGate::in(World& world) {
    SceneObject* root = world.find("GateCanvas").object;
    return root ? root->tryGet<ParentsGate>() : nullptr;
}

bool ParentsGate::openIn(World& world) {
    const ParentsGate* gate = in(world);
    return gate && gate->isOpen();
}

void ParentsGate::onCreate() { must(Gate, "ParentsGate.Gate").setActive(false); }

void ParentsGate::show(const std::string& url, std::function<void()> opened) {
    // A second address shown while one waits replaces it, callback included, and restarts the idle
    // time.
    pending_ = url;
    opened_ = std::move(opened);
    idle_ = 0;
    must(Gate, "ParentsGate.Gate").setActive(true);
    Log::info("the parents' gate waits for a grown-up before opening " + url);
}

void ParentsGate::onUpdate() {
    if (pending_.empty()) return;
    // The back key closes the gate and does nothing else (the exit question waits for it).
    if (input().backReleased()) return Close();
    // The gate cannot time out during a counting hold. With a Timeout of 10, a hold begun after 9
    // seconds and let go leaves a full 10 again.
    if (Hold && Hold->heldSeconds() > 0) idle_ = 0;
    else idle_ += time().unscaledDeltaTime();
    if (idle_ >= Timeout) Close();
}

void ParentsGate::Pass() {
    // Both are moved out first, so the gate already counts as closed when the callback runs and a
    // new address it asks for is not wiped. A second Pass() finds nothing to open.
    const std::string url = std::exchange(pending_, {});
    const std::function<void()> opened = std::exchange(opened_, {});
    must(Gate, "ParentsGate.Gate").setActive(false);
    if (!url.empty() && app().openUrl(url) && opened) opened();
}

void ParentsGate::Close() {
    if (!pending_.empty()) Log::info("the parents' gate closed; nothing opened");
    pending_.clear();
    opened_ = nullptr;
    must(Gate, "ParentsGate.Gate").setActive(false);
}

void ParentsGate::describe(ClassInfo<ParentsGate>& c) {
    c.field("Gate", &ParentsGate::Gate)
        .field("Hold", &ParentsGate::Hold)
        .field("Timeout", &ParentsGate::Timeout)
        .op("Pass", &ParentsGate::Pass)
        .op("Close", &ParentsGate::Close);
}

} // namespace pc
