#pragma once
// The main menu's row of puppies, one for each child ("Profile1" .. "Profile3"), shown while a
// parent has set two or three children. A tap makes that child's puppy the current one
// (stored as "CurrentProfile"): it barks and hops, and the chosen puppy stands a little larger
// than the others. With one child the row stays hidden and the menu is as it always was.
#include <vector>

#include "platform/core/Vec.h"
#include "platform/data/Registry.h"
#include "platform/scene/Behaviour.h"

namespace pc {

class AudioSource;

class ProfilePicker : public Behaviour {
public:
    std::vector<SceneObject*> Pictures;   // the children's puppies, child 1 first
    AudioSource* Bark = nullptr;
    float Hop = 40;                       // reference pixels the chosen puppy rises

    void onCreate() override;
    void onUpdate() override;
    void Choose(int profile);

    static void describe(ClassInfo<ProfilePicker>& c);

private:
    void showRow();
    void showChosen();
    void hop(size_t index);
    std::vector<Vec3> rest_;   // where each picture stands between hops
    int shownCount_ = 0;
};

} // namespace pc
