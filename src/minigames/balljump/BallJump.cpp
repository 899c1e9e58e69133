/*
 * Plays the ball jump through three cooperating scripts. BallJump lays out the platforms and
 * bombs, moves the camera, launches the ball and detects a ball left behind or fallen. A jump
 * clears the static check, and a first landing on a Platforms object sets it again and adds to the
 * static barFloat. Platforms::full() is the shared win test: BallJump then holds the ball, and
 * BombTrigger ignores contacts. Losses end in a delayed reload of the scene.
 */
#include "minigames/balljump/BallJump.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "flow/SceneChange.h"
#include "flow/feedback/Celebrate.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/ClassState.h"
#include "platform/core/Random.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/World.h"
#include "platform/time/FrameClock.h"

namespace pc {

// Shared by the class, so a platform can allow the next jump without a pointer to the controller.
bool BallJump::check = false;
float Platforms::barFloat = 0;

namespace {
constexpr int kBallJumpScene = 10;

// The first two children of the user interface root are the jump buttons.
void hideJumpButtons(SceneObject& canvas) {
    canvas.child(0).setActive(false);
    canvas.child(1).setActive(false);
}
} // namespace

void BallJump::onCreate() {
    must(popUp, "popUp").setActive(true);
    callLater("next123", 2.0f);
    check = true;
    check1 = true;
    std::array<float, kPlatformHeights> heights{};
    for (float& h : heights) h = random().range(kLowest, kHighest);
    // A longer list than the heights is outside what the game holds; the rest keep their place.
    for (size_t j = 0; j < platforms.size() && j < heights.size(); ++j) {
        SceneObject& p = must(platforms[j], "a platform");
        p.transform().setPosition({p.transform().position().x, heights[j], 0});
    }
    placeBombs();
}

void BallJump::placeBombs() {
    for (size_t k = 0; k < bombs.size(); ++k) {
        // Bomb 0 draws from platforms 2 to 4 and bomb 1 from 5 to 7. The stretches do not overlap,
        // so no two bombs share a platform.
        const size_t j = size_t(kFirstBombPlatform) + size_t(kBombStretch) * k + size_t(random().range(0, kBombStretch));
        // Later bombs would draw still higher indices, so this one and the rest stay where the
        // scene put them.
        if (j >= platforms.size()) return;
        SceneObject& bomb = must(bombs[k], "a bomb");
        const Vec3 at = bomb.transform().position();
        // Takes only x from the platform; the bomb keeps its own height, which BombTrigger later
        // uses as the middle of its bobbing.
        bomb.transform().setPosition({must(platforms[j], "a platform").transform().position().x, at.y, 0});
    }
}

void playLoseSound(World& world) { must(world.find("LoseSound")).get<AudioSource>().play(); }

void BallJump::next123() {
    must(popUp, "popUp").setActive(false);
    startthegame = true;
}

void BallJump::jump(const char* sound, float vx, float vy) {
    // One jump per new platform: the flag is cleared below and comes back only through
    // Platforms::onCollisionBegin, so a second press in the air does nothing.
    if (!check) return;
    must(world().find(sound)).get<AudioSource>().play();
    SceneObject& b = must(ball, "ball");
    Animator& a = b.get<Animator>();
    a.setEnabled(true);
    a.rebind();
    check = false;
    // Replaces the velocity instead of adding to it, so a jump has the same launch speed whatever
    // the ball was doing.
    b.get<Rigidbody2D>().velocity = {vx, vy};
}

void BallJump::singleJump() { jump("Menu OK", singleJumpX, singleJumpY); }
void BallJump::doubleJump() { jump("Menu Back", doubleJumpX, doubleJumpY); }

void BallJump::lose() {
    // Two losing conditions at once, or one over many frames, ask for one restart.
    if (restarting_) return;
    restarting_ = true;
    callLater("next", kRestartDelay);
    playLoseSound(world());
}

void BallJump::onUpdate() {
    if (!startthegame) return;
    // Comes before the losing checks, so once the bar is full neither the lag nor the floor can
    // start a restart.
    if (Platforms::full()) return holdTheWin();
    Transform& cam = must(camera, "camera").transform();
    if (check1) f += difficultyIncrement;  // per frame, as the game has it, not per second
    // A ball that got well ahead pulls the view along, as far as the goal.
    if (Found b = world().find("ball"); b && !restarting_) f = std::max(f, std::min(kFollowStop, b->transform().position().x - kLead));
    // After the steady scroll has ended, the camera moves only when the ball has pulled f past it.
    if (check1 || f > cam.position().x) cam.setPosition({f, cam.position().y, kCameraDepth});
    const float camX = cam.position().x;
    if (Found b = world().find("ball"); b && b->transform().position().x < camX - kLagLimit) {
        hideJumpButtons(must(world().find("Canvas")));
        lose();
    }
    if (Found b = world().find("ball"); b && b->transform().position().y <= kFloor) lose();
    // Ends only the steady advance; the pull of the ball can still carry the view from 47.8 on to
    // 56.
    if (camX >= kCameraStop) check1 = false;
}

// A win is never taken back: the view stops where it is and the ball rests where it landed
// until Next is tapped, so nothing can lose.
void BallJump::holdTheWin() {
    check1 = false;
    if (Found b = world().find("ball")) {
        // Called on every frame after the win, so speed gained from a later contact is cleared
        // again.
        Rigidbody2D& body = b->get<Rigidbody2D>();
        body.velocity = {0, 0};
        body.gravityScale = 0;
    }
}

void BallJump::next() { restartThroughLoadingScreen(scenes(), kBallJumpScene); }

void BallJump::NExtSceneCalling() { loadThroughLoadingScreen(scenes(), 1); }

void BallJump::describe(ClassInfo<BallJump>& c) {
    ClassState::add(&BallJump::resetClassState);
    c.loads(kLoadingScene, 1, kBallJumpScene)
        .field("ball", &BallJump::ball)
        .field("singleJumpX", &BallJump::singleJumpX)
        .field("singleJumpY", &BallJump::singleJumpY)
        .field("doubleJumpX", &BallJump::doubleJumpX)
        .field("doubleJumpY", &BallJump::doubleJumpY)
        .field("platforms", &BallJump::platforms)
        .field("camera", &BallJump::camera)
        .field("difficultyIncrement", &BallJump::difficultyIncrement)
        .field("popUp", &BallJump::popUp)
        .field("bombs", &BallJump::bombs)
        .op("singleJump", &BallJump::singleJump)
        .op("doubleJump", &BallJump::doubleJump)
        .op("next123", &BallJump::next123)
        .op("next", &BallJump::next)
        .op("NExtSceneCalling", &BallJump::NExtSceneCalling)
        .needs("ball", "Canvas", "Menu OK", "Menu Back", "LoseSound");
}

void Platforms::onCreate() {
    // The static width outlives the scene, so each platform clears it here; otherwise a restarted
    // game would begin with the last try's bar.
    barFloat = 0;
    f = 0.287f;
}

void Platforms::onCollisionBegin(SceneObject&) {
    // Landing again on the same platform neither allows a jump nor grows the bar. Nine different
    // platforms give 2.583 and the tenth 2.87, which passes kFull.
    if (i != 0) return;
    BallJump::check = true;
    barFloat += f;
    auto& bar = must(camera, "camera").child(0).child(0).get<SpriteRenderer>();
    bar.setSize({barFloat, bar.drawSize().y});
    i += 1;
}

void Platforms::onUpdate() {
    auto& bar = must(camera, "camera").child(0).child(0).get<SpriteRenderer>();
    if (bar.drawSize().x < kFull) return;
    hideJumpButtons(must(canvas, "canvas"));
    finishWith(world(), must(next, "next"));
}

void Platforms::describe(ClassInfo<Platforms>& c) {
    ClassState::add(&Platforms::resetClassState);
    c.field("camera", &Platforms::camera).field("next", &Platforms::next).field("canvas", &Platforms::canvas);
}

// A start anywhere in a full turn of 2π radians keeps the bombs from bobbing in step.
void BombTrigger::onCreate() { phase_ = random().range(0.0f, 6.2831853f); }

void BombTrigger::onUpdate() {
    // Returning on a BobSeconds of 0 or less also keeps the division below from meeting zero.
    if (fired_ || Bob == 0 || BobSeconds <= 0) return;   // a bomb that went off hangs still
    Transform& t = transform();
    if (!placed_) baseY_ = t.position().y, placed_ = true;
    // With Bob 0.5 and a base height of 1, the bomb moves between 0.5 and 1.5.
    const float y = baseY_ + Bob * std::sin(phase_ + 6.2831853f * float(time().time()) / BobSeconds);
    t.setPosition({t.position().x, y, t.position().z});
}

void BombTrigger::onTriggerBegin(SceneObject& other) {
    if (fired_ || Platforms::full()) return;   // a won game cannot be lost
    fired_ = true;
    // The buttons have to go along with the ball, because jump still reaches it through its stored
    // pointer.
    hideJumpButtons(must(world().find("Canvas")));
    destroy(other);
    callLater("next", kRestartDelay);
    must(world().find("alarm")).get<AudioSource>().play();
    playLoseSound(world());
    SceneObject& explosion = must(world().find("Explosion"));
    explosion.transform().setLocalPosition(transform().position());
    explosion.get<ParticleSystem>().play();
}

// Loads the scene directly, whereas BallJump::next goes through the loading screen.
void BombTrigger::next() {
    scenes().load(kBallJumpScene);
    destroy(object());
}

void BombTrigger::describe(ClassInfo<BombTrigger>& c) {
    c.field("Bob", &BombTrigger::Bob).field("BobSeconds", &BombTrigger::BobSeconds).op("next", &BombTrigger::next).loads(kBallJumpScene).needs("Canvas", "alarm", "Explosion", "LoseSound");
}

} // namespace pc
