#pragma once
// Dresses the puppy of an activity in the colour of the child playing (white, the puppy as
// drawn, for child 1): its sprite and the skins of its rig are tinted once, when it is made.
#include <vector>

#include "platform/data/Registry.h"
#include "platform/scene/Behaviour.h"

namespace pc {

class SpriteRenderer;
class SpriteMeshRenderer;

class PuppyColour : public Behaviour {
public:
    std::vector<SpriteRenderer*> Sprites;
    std::vector<SpriteMeshRenderer*> Skins;

    void onCreate() override;

    static void describe(ClassInfo<PuppyColour>& c);
};

} // namespace pc
