#pragma once
// The repair's paint coat made whole: once the roller's bar is full, the finished coat (the
// whole wall, the door left clear) fades in while the strokes painted so far fade out, and the
// old broken planks lying on the path fade away.
#include <vector>

#include "platform/data/Registry.h"
#include "platform/scene/Behaviour.h"

namespace pc {

class MaskCanvas;

class CoatFinish : public Behaviour {
public:
    SceneObject* Bar = nullptr;               // the progress bar (sprite renderer, width = progress)
    SceneObject* Coat = nullptr;              // the finished coat's sprite, transparent until the bar is full
    MaskCanvas* Strokes = nullptr;            // the canvas the roller paints
    std::vector<SceneObject*> Leftovers;      // sprites that fade away with it
    float Seconds = 0.6f;                     // length of the fade

    void onUpdate() override;
    bool finishing() const { return started_ >= 0; }

    static void describe(ClassInfo<CoatFinish>& c);

private:
    void fade(float t);
    double started_ = -1;   // scaled game time the bar was found full
    bool done_ = false;
};

} // namespace pc
