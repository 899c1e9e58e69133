#pragma once
// What a bar step leaves once its bar is full, made whole: while `During` is the tool at work
// (its drag script on and draggable), a full bar fades `FadeIn` in over `Seconds` and fades
// out `FadeOut` and the canvas `FadeOutCanvas`, and stops the particle systems of `Stop`. The
// repair's finished coat covers the wall over the strokes and the fallen planks go; the bath's
// last bubbles go when the rinse is done.
#include <vector>

#include "platform/data/Registry.h"
#include "platform/scene/Behaviour.h"

namespace pc {

class MaskCanvas;

class BarFullFade : public Behaviour {
public:
    SceneObject* Bar = nullptr;               // the progress bar (sprite renderer, width = progress)
    SceneObject* During = nullptr;            // the tool whose step it is; unset: any step
    SceneObject* FadeIn = nullptr;            // a sprite, transparent until the bar is full
    MaskCanvas* FadeOutCanvas = nullptr;
    std::vector<SceneObject*> FadeOut;        // sprites that fade away
    std::vector<SceneObject*> Stop;           // particle systems that stop
    float Seconds = 0.6f;                     // length of the fade

    void onUpdate() override;
    bool fading() const { return started_ >= 0; }

    static void describe(ClassInfo<BarFullFade>& c);

private:
    bool stepDone() const;
    void fade(float t);
    double started_ = -1;   // scaled game time the bar was found full
    bool done_ = false;
};

} // namespace pc
