#pragma once
// The puppy answering a touch: a tap on it (a press nothing on or over it takes) plays one of
// its giggles or barks and a little move of its rig: a hop, a head-and-body tilt or a wiggle.
// The move is made by the rig's hips while the rig shows, else by the puppy itself; the
// animator never drives that bone, so an idle or eating animation goes on under it. One
// reaction at a time: a tap during one does nothing. happy() is the hop of a finished activity.
// The move is posed from the time each frame (no tween chain that a caller's end could cut).
#include <vector>

#include "platform/core/Vec.h"
#include "platform/data/Registry.h"
#include "platform/scene/Behaviour.h"

namespace pc {

class PuppyReaction : public Behaviour {
public:
    std::vector<AudioClip> Sounds;     // giggles and barks; one is drawn at random per tap
    SceneObject* Rig = nullptr;        // the skinned rig; while it is active its hips move
    SceneObject* Hips = nullptr;       // the rig's root bone
    float Hop = 0.3f;                  // world units the hop rises

    enum class Move { Hop, Tilt, Wiggle };
    static constexpr int kMoves = 3;

    void onCreate() override;
    void onPress() override;
    void onUpdate() override;
    // A reaction to a tap: a sound and a move, unless one is under way.
    void react();
    // The finished activity's double hop, without a sound of its own (the cheer speaks).
    void happy();
    bool reacting() const { return reacting_; }

    static void describe(ClassInfo<PuppyReaction>& c);

private:
    SceneObject& body();
    void play(Move move, int times);
    void pose(SceneObject& b, float t) const;   // t: 0..1 through one move
    Vec3 restPosition_{};       // of the body, before any move
    Vec3 restRotation_{};
    SceneObject* rested_ = nullptr;
    bool reacting_ = false;
    Move move_ = Move::Hop;
    int left_ = 0;              // moves still to make, this one included
    double since_ = 0;          // scaled game time the current move began
};

// Every puppy of the scene that answers touches hops for joy.
void puppiesHappy(class World& world);

} // namespace pc
