#pragma once
// A finished activity or mini game: the cheer (on "particless"), and every puppy that answers
// touches hops for joy. The next button it shows is pointed at and pulses by the hint hand.
namespace pc {

class SceneObject;
class World;

void celebrate(World& world);
// The finish of a scene: the celebration, once, as `next` (its next button) first shows.
void finishWith(World& world, SceneObject& next);

} // namespace pc
