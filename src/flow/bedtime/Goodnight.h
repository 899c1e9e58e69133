#pragma once
// The goodnight scene, shown instead of the selection screen once today's play time is up:
// the puppy yawns and falls asleep in its house, the music gives way to a lullaby that fades
// out, and a tap on the sleeping puppy plays a soft snore. Nothing else answers a child; a
// grown-up's hold on the gear opens the parents' corner, and when the corner closes with more
// time given, the game goes on to the selection screen through the loading screen.
// The script sits on the puppy, whose collider takes the taps.
#include "platform/data/Assets.h"
#include "platform/data/Registry.h"
#include "platform/scene/Behaviour.h"

namespace pc {

class AudioSource;

class Goodnight : public Behaviour {
public:
    Sprite Yawning, Asleep;              // the puppy's pictures after its awake one
    SceneObject* Dreams = nullptr;       // the "z z z" above the sleeping puppy
    AudioSource* Lullaby = nullptr;
    AudioSource* Snore = nullptr;
    float YawnAfter = 1.0f;              // seconds from the scene's start
    float SleepAfter = 2.5f;
    float FadeSeconds = 20.0f;           // the lullaby fades to silence over this long

    void onCreate() override;
    void onStart() override;
    void onUpdate() override;
    void onPress() override;
    void onDestroy() override;
    // Bound to the parents' corner closing: on to the selection screen if there is time again.
    void CornerClosed();
    bool asleep() const { return asleep_; }

    static void describe(ClassInfo<Goodnight>& c);

private:
    Sequence fallAsleep();
    void setMenuMusic(bool on);
    float faded_ = 0;
    bool asleep_ = false;
    bool leaving_ = false;
};

} // namespace pc
