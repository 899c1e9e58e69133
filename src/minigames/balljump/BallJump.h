#pragma once
// The ball jump: the camera scrolls right a fixed step a frame until x 47.8, and follows a ball
// that gets more than 2.5 units ahead of it (up to the goal pad beyond the last platform, which
// counts like a platform), so a ball ahead of the view is never lost; two
// buttons make the ball hop (a single and a double jump), allowed again only after it lands on
// a platform it has not touched before. Falling more than 5.4 units behind the camera or to
// y -4 restarts the game through the loading screen; a bomb restarts it directly. Each loss
// plays a soft sound. Once the bar is full nothing can lose: the view and the ball hold
// until Next is tapped. The bombs stand over platforms drawn at random, one in each stretch of
// three, so no fixed run of jumps always meets one; a single jump passes under every bomb.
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
    std::vector<SceneObject*> bombs;      // each placed over a platform drawn from its own stretch

    static constexpr int kPlatformHeights = 18;
    static constexpr float kLowest = -1.86f, kHighest = -1.3f;
    static constexpr float kCameraDepth = -10.0f;
    static constexpr float kCameraStop = 47.8f;
    static constexpr float kLagLimit = 5.4f;
    static constexpr float kFloor = -4.0f;
    static constexpr float kRestartDelay = 1.0f;
    static constexpr float kLead = 2.5f;          // the view follows a ball further ahead than this
    static constexpr float kFollowStop = 56.0f;   // ...up to the goal pad past the last platform
    static constexpr int kFirstBombPlatform = 2;  // bomb k stands over platform 2 + 3k + (0, 1 or 2)
    static constexpr int kBombStretch = 3;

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
    void holdTheWin();
    void placeBombs();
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
    static bool full() { return barFloat >= kFull; }   // the goal is reached

private:
    float f = 0.287f;          // bar growth for this platform
    int32_t i = 0;             // contacts counted; only the first counts
    static float barFloat;     // the bar's width, shared by every platform
};

// A lost try: the soft sound on "LoseSound".
void playLoseSound(class World& world);

// A bomb: whatever touches it is blown up and the game restarts at once. It bobs up and down
// (Bob units either side of where it stands, once every BobSeconds, from a random phase), so a
// big jump under it is lost only while it hangs low.
class BombTrigger : public Behaviour {
public:
    float Bob = 0;            // world units either side; 0: it hangs still
    float BobSeconds = 2.4f;

    static constexpr float kRestartDelay = 0.7f;

    void onCreate() override;
    void onUpdate() override;
    void onTriggerBegin(SceneObject& other) override;
    void next();
    static void describe(ClassInfo<BombTrigger>& c);

private:
    bool fired_ = false;
    float phase_ = 0;       // radians
    float baseY_ = 0;
    bool placed_ = false;   // baseY_ is read on the first frame, once the game has placed the bomb
};

// Marks an object in scene data; it does nothing.
class collider : public Behaviour {
public:
    static void describe(ClassInfo<collider>&) {}
};

} // namespace pc
