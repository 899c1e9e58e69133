#pragma once
// The drag tool: the press, drag, release and contact handling every care tool shares, and
// the four progress mechanics the tools make progress with. Each tool class derives from it,
// keeps its own public fields after the five common ones (in its declared order) and says
// through the hooks below where it differs from the base handling.
//
// Press (only while AllowToDrag): 1 pos <- the tool's position; 2 OffSet <- pos - the finger's
// world point (depth screenPoint.z); 3 every renderer on the tool and its active descendants
// +100 sorting order; 4 play "Click"; 5 play ToolSound if set (pressPlaysSound); 6 the hand
// above SecondObject; 7 pressEffect() (particles of child 0); then afterPress().
// Drag and release act only while AllowToDrag, and only after a press the tool took.
// Drag: the tool at the finger's world point + OffSet, z 0.
// Release: beforeRelease(); 1 back to pos; 2 renderers -100; 3 stop ToolSound if set
// (releaseStopsSound); 4 the hand above the tool; 5 releaseEffect().
// Contacts count only with an object named like SecondObject (counts()); anything else does
// nothing at all. A new counting contact calls newContact(), every contact step (one physics
// step while touching, the first included) contactStep(); every ending contact, counting or
// not, contactEnded(). A child scrubs without leaving the target: while held, every stretch
// of kScrubStretch travelled over it counts as a new contact too; held still, it counts once.
//
// Easy touch (the parents' "ParentsEasyTouch" = 1): a press and release that hardly moves
// picks the tool up instead of putting it back: it stays lifted and wiggles, the hand over its
// target. A tap on a target it counts then makes it work by itself (TapStroke): held as a
// finger holds it, it travels onto the target and across it, through the same contacts a drag
// makes, then it is let go as a drag's release lets it go. Presses on any tool are ignored
// while one works; a tap anywhere else, or the back key, puts a picked-up tool back. Drags
// work as ever. Off, none of this happens.
//
// A failed lookup (no "Click", an unset field, a missing child) ends the handler where it
// stands; what it did before stays done.
#include <cstdint>
#include <string>

#include "platform/core/Vec.h"
#include "platform/data/Registry.h"
#include "platform/scene/Behaviour.h"
#include "platform/time/Sequence.h"

namespace pc {

class AudioSource;
class World;
struct TapStroke;

// Calls a step-done operation (by name) of the activity controller on "bg"; a controller
// without it, or no "bg", ends the calling handler.
void callController(World& world, const char* operation);

class DragTool : public Behaviour {
public:
    Vec3 pos{};                       // world position at the last press; the release returns here
    Vec3 OffSet{};                    // tool position minus the finger's world point at the last press
    Vec3 screenPoint{};               // only z: the depth of the finger's world point
    bool AllowToDrag = false;         // press, drag and release do nothing while false
    SceneObject* SecondObject = nullptr;  // the target; contacts count by its name

    void onPress() final;
    void onDrag() final;
    void onRelease() final;
    void onTriggerBegin(SceneObject& other) final;
    void onTriggerStay(SceneObject& other) final;
    void onTriggerEnd(SceneObject& other) final;
    // A tool taken out of play while it works or waits picked up starts afresh when it comes back.
    void onDisable() override;
    // With easy touch on, a tool smaller than kMinTarget grows its collider to that size, so a
    // small finger can tap it.
    void onCreate() override;

    // Counting contact steps since the scene started (diagnostics).
    int contactSteps() const { return contactSteps_; }

    // Easy touch: picked up by a tap, waiting for a tap on its target; working by itself.
    bool pickedUp() const { return taps_ == Taps::PickedUp; }
    bool working() const { return taps_ == Taps::Working; }
    // Whether a tap at world point `p` lands on something this tool works on (a target's
    // collider, grown to kMinTarget where it is smaller); that object, or nullptr.
    SceneObject* targetAt(Vec2 p) const;
    // Whether any tool of the world works by itself now.
    static bool anyWorking(const World& world);

    static constexpr int kHeldOrderRaise = 100;
    static constexpr float kDropStep = 0.1f;
    static constexpr float kBarStep = 0.01f;
    static constexpr float kBarFull = 2.87f;
    static inline const Vec3 kHandParking{6, 6, 0};
    static constexpr float kTapSlop = 0.25f;        // world units a tap may drift and stay a tap
    static constexpr float kLift = 0.3f;            // how far a picked-up tool rises
    static constexpr float kLiftScale = 1.12f;      // and how much nearer it looks
    static constexpr float kWiggleDegrees = 6;
    static constexpr float kWiggleHertz = 2.5f;
    // 12 mm on a 10-inch 1280x800 tablet: the 3:2 view is 1200x800 there, 80 px a world unit,
    // and 12 mm are 71 px.
    static constexpr float kMinTarget = 0.9f;
    static constexpr float kScrubStretch = 1.0f;   // world units, about a quarter of the puppy's width

    static void describe(ClassInfo<DragTool>& c);

protected:
    // The tool's own fields, for the shared steps.
    virtual SceneObject* indication() const = 0;
    virtual AudioSource* toolSound() const { return nullptr; }
    // A quiet tool plays no ToolSound and no particles on press and release (soap, comb...).
    virtual bool quiet() const { return false; }
    virtual bool pressPlaysSound() const { return !quiet(); }
    virtual bool releaseStopsSound() const { return !quiet(); }
    virtual void pressEffect();       // base: play the particle system of child 0
    virtual void releaseEffect();     // base: stop it
    virtual void afterPress() {}
    virtual void beforeRelease() {}
    virtual bool counts(SceneObject& other) const;
    virtual void newContact(SceneObject&) {}
    virtual void contactStep(SceneObject&) {}
    virtual void contactEnded(SceneObject&) {}

    // The progress mechanics.
    // Drop fade-in: when child 0 of `drops` is below alpha 1, every child becomes (1,1,1,a+0.1)
    // and it returns true; false (nothing changed) once child 0 is at 1 or above.
    static bool raiseDrops(SceneObject& drops);
    // Drop fade-out: when child 0 is above alpha 0, every child becomes (1,1,1,a-0.1): true.
    static bool lowerDrops(SceneObject& drops);
    // Bar growth, step 2: the bar grows by 0.01 while below 2.87; once full, `next` is shown.
    // Returns true when the bar was already full (the next button was activated).
    bool growBar(SceneObject* bar, SceneObject* next);
    // Lock on contact, the shared start: the target's name written to the log, AllowToDrag off.
    // Each tool then switches its collider and moves the hand in its own order.
    void lockOn(SceneObject& target);
    void setOwnCollider(bool on);
    // Calls a step-done operation of the activity controller on "bg" by name.
    void callController(const char* operation) { pc::callController(world(), operation); }
    // Sorting order of every renderer on the tool and its active descendants.
    void raiseRenderers(int delta);
    // Sprite colour (1, 1, 1, its alpha + delta), no clamping.
    static void fadeSprite(SceneObject& o, float delta);
    // Whether an object seen earlier (pointer and id) still exists, for tween chains that
    // carry a touched object along.
    bool stillExists(const SceneObject* o, uint64_t id) const;

private:
    enum class Taps { None, PickedUp, Working };
    Vec3 fingerWorldPoint() const;
    void putBack();
    bool easyTouch() const;
    void pickUp();
    void endWiggle();
    bool anotherHeld() const;   // another tool took the finger's press
    void work(SceneObject& target);
    Sequence watchWhilePickedUp(int turn);
    Sequence stroke(TapStroke path, int turn);
    void scrub(SceneObject& other);
    int contactSteps_ = 0;
    Vec3 scrubFrom_{};         // where the tool stood at the last contact step
    float scrubbed_ = 0;       // travel over the target since the last counted contact
    Taps taps_ = Taps::None;
    int turn_ = 0;               // counts pick-ups and strokes, so a sequence of an earlier one ends
    Vec3 pressPoint_{};          // the finger's world point at the press
    float drift_ = 0;            // how far the finger has gone from it since
    Vec3 restAngles_{};          // the tool's rotation before it wiggled
    Vec3 restScale_{};           // and its size before it was lifted
    // The press of the finger now down was taken. A tool pressed while it could not be dragged
    // (still sliding in) ignores that finger's drag and release even once it can: its pos and
    // OffSet are not that press's, and it would jump to them.
    bool held_ = false;
};

} // namespace pc
