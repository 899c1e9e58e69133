#pragma once
// The cheer, on the object named "particless": each all_sound() takes the next of ten
// variants (the game state's snd, 1..10, continuing across scenes) and plays "greet"+n and
// "task"+n in the same frame and the particle burst "pr"+n. A missing object of the variant
// ends the cheer there; the variant is used up all the same.
#include <vector>

#include "platform/data/Registry.h"
#include "platform/scene/Behaviour.h"

namespace pc {

class sounding : public Behaviour {
public:
    static constexpr int kVariants = 10;

    void all_sound();

    // Every variant a cheer took since the process started, in order (for the run report).
    static const std::vector<int>& played() { return played_; }
    static void resetClassState() { played_.clear(); }

    static void describe(ClassInfo<sounding>& c);

private:
    static std::vector<int> played_;
};

} // namespace pc
