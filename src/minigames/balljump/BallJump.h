#pragma once
// The ball jump: the camera scrolls right a fixed step a frame until x 47.8; two buttons make
// the ball hop (a single and a double jump), allowed again only after it lands on a platform
// it has not touched before. Falling more than 5.4 units behind the camera or to y -4 restarts
// the game through the loading screen; a bomb restarts it directly.
#include <vector>

#include "platform/data/Registry.h"
#include "platform/scene/Behaviour.h"

namespace pc {

class BallJump : public Behaviour {
public:
    SceneObject* ball = nullptr;          // rigid body and animator
    float singleJumpX = 0, singleJumpY = 0;
    float doubleJumpX = 0, doubleJumpY = 0;
    static bool check;                    // a jump is allowed
    std::vector<SceneObject*> platforms;  // heights randomised at start; at most 18
    SceneObject* camera = nullptr;
    float difficultyIncrement = 0;        // camera advance per frame, world units
    SceneObject* popUp = nullptr;

    static constexpr int kPlatformHeights = 18;
    static constexpr float kLowest = -1.86f, kHighest = -1.3f;
    static constexpr float kCameraDepth = -10.0f;
    static constexpr float kCameraStop = 47.8f;
    static constexpr float kLagLimit = 5.4f;
    static constexpr float kFloor = -4.0f;
    static constexpr float kRestartDelay = 1.0f;

    void onCreate() override;
    void onUpdate() override;
    void singleJump();
    void doubleJump();
    void next123();
    void next();
    void NExtSceneCalling();

    static void describe(ClassInfo<BallJump>& c);
    static void resetClassState() { check = false; }

private:
    void jump(const char* sound, float vx, float vy);
    void lose();
    bool check1 = true;          // the camera still scrolls
    float f = 0;                 // the camera's x
    bool startthegame = false;   // the start pop-up is over
    bool restarting_ = false;    // a restart is already asked for: one per loss
};

// Each platform: the first collision with it allows the next jump and grows the bar carried
// by the camera by 0.287; a bar of 2.86 hides the jump buttons and shows the next button.
class Platforms : public Behaviour {
public:
    SceneObject* camera = nullptr;   // child 0's child 0 is the bar
    SceneObject* next = nullptr;
    SceneObject* canvas = nullptr;   // children 0 and 1 are the jump buttons

    static constexpr float kFull = 2.86f;

    void onCreate() override;
    void onUpdate() override;
    void onCollisionBegin(SceneObject& other) override;
    static void describe(ClassInfo<Platforms>& c);
    static void resetClassState() { barFloat = 0; }

private:
    float f = 0.287f;          // bar growth for this platform
    int32_t i = 0;             // contacts counted; only the first counts
    static float barFloat;     // the bar's width, shared by every platform
};

// A bomb: whatever touches it is blown up and the game restarts at once.
class BombTrigger : public Behaviour {
public:
    static constexpr float kRestartDelay = 0.7f;

    void onTriggerBegin(SceneObject& other) override;
    void next();
    static void describe(ClassInfo<BombTrigger>& c);

private:
    bool fired_ = false;
};

// Marks an object in scene data; it does nothing.
class collider : public Behaviour {
public:
    static void describe(ClassInfo<collider>&) {}
};

} // namespace pc
