#pragma once
// Small steps every activity controller takes: the cheer, tool buttons coming alive or going
// quiet, tools brought in or locked, the progress bar emptied.
#include <string>
#include <vector>

#include "platform/core/Vec.h"
#include "platform/scene/Missing.h"

namespace pc {

class World;
class SceneObject;
class TweenRunner;

// Plays the next cheer on "particless", and the puppy hops for joy.
void cheer(World& world);
// A tool button is usable with its attention animation, or neither.
void setToolButton(SceneObject& button, bool on);
// Switches a tool's drag script and its box collider.
void setToolLive(SceneObject& tool, bool scriptOn, bool colliderOn);
// The progress bar's width back to 0, its height kept.
void emptyBar(SceneObject& bar);
// A finished tool: no more dragging, its collider off.
void lockTool(SceneObject& tool);
// The indication hand ("Indication") to a point of the world, over `over` when it shows an object.
void placeHand(World& world, Vec3 at, const SceneObject* over = nullptr);
// Between two bar steps: the bar emptied, its background hidden, the hand at its spot.
void closeBarStep(World& world, SceneObject* bar, SceneObject* barBackground, Vec3 handSpot);
// Entry i of a list field: a missing or unset entry ends the operation (Missing).
template <class T>
T& entry(const std::vector<T*>& list, int i, const char* what) {
    if (i < 0 || size_t(i) >= list.size()) throw Missing(std::string(what) + " has no entry " + std::to_string(i));
    return must(list[size_t(i)], what);
}
template <class T>
const T& entry(const std::vector<T>& list, int i, const char* what) {
    if (i < 0 || size_t(i) >= list.size()) throw Missing(std::string(what) + " has no entry " + std::to_string(i));
    return list[size_t(i)];
}
// Moves a tool (or anything) over 0.5 s with the default ease.
void slide(TweenRunner& tweens, SceneObject& o, Vec3 to);
// A tool brought in for its step: it slides to `spot`, its drag script and box collider on.
void bringIn(TweenRunner& tweens, SceneObject& tool, Vec3 spot);
// The shower button's `press`-th press: the first brings the wetting shower in, any later one
// the rinsing shower, and "Bubbles" is erased wherever that one passes.
void bringInShower(World& world, TweenRunner& tweens, int press, SceneObject* shower, SceneObject* rinse, Vec3 spot);

} // namespace pc
