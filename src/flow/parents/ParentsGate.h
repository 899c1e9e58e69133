#pragma once
// Stands before whatever leaves the game (the store page, a promotion's link) unless a parent
// has switched the gate off ("ParentsGate" = 0): the address opens only once the gate's
// hold-to-open control has been held. A tap outside the control, the back key, or `Timeout`
// seconds without a hold, closes the gate and opens nothing. With the gate off, addresses open
// at once; one that is not a web address is refused at once either way.
// The script sits on the gate prefab's root; "ParentsGate" is its overlay, hidden while closed.
#include <functional>
#include <string>

#include "platform/data/Registry.h"
#include "platform/scene/Behaviour.h"

namespace pc {

class Engine;
class HoldToOpen;
class World;

class ParentsGate : public Behaviour {
public:
    SceneObject* Gate = nullptr;   // "ParentsGate"
    HoldToOpen* Hold = nullptr;    // its hold-to-open control
    float Timeout = 10;            // unscaled seconds without a hold before the gate closes

    // Opens `url` now, or after the gate when it is switched on. Returns whether it opened now;
    // `opened` runs when it does open, now or after the hold.
    static bool openUrl(Engine& engine, const std::string& url, std::function<void()> opened = {});

    // The scene's gate ("GateCanvas"), if it has one; whether it stands open now.
    static ParentsGate* in(World& world);
    static bool openIn(World& world);

    void onCreate() override;
    void onUpdate() override;
    void Pass();    // the hold was completed: open what waits
    void Close();   // a tap outside, the back key or the time-out: open nothing
    bool isOpen() const { return !pending_.empty(); }

    static void describe(ClassInfo<ParentsGate>& c);

private:
    void show(const std::string& url, std::function<void()> opened);
    std::string pending_;
    std::function<void()> opened_;   // what the link's opener does once it has opened
    float idle_ = 0;
};

} // namespace pc
