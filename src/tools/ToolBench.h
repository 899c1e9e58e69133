#pragma once
// The controller on "bg" of the tool scene (content/scenes/tool-scene.json), a bench where
// every drag tool mechanic can be tried: it answers the step-done operations the tools call
// (writing them to the log and cheering), hides the next button and empties the bar when the
// next button is pressed, cheers on its cheer button and loads the tool scene again on its
// reload button.
#include <string>

#include "platform/data/Registry.h"
#include "platform/scene/Behaviour.h"

namespace pc {

class ToolBench : public Behaviour {
public:
    SceneObject* NextBtn = nullptr;
    SceneObject* LoadBar = nullptr;
    SceneObject* BarBg = nullptr;
    std::string SceneFile = "tool-scene.json";   // relative to the scenes folder

    void ShoweWorkDone() { stepDone("ShoweWorkDone"); }
    void SoapWorkDone() { stepDone("SoapWorkDone"); }
    void PlauseCallingAfterDone() { stepDone("PlauseCallingAfterDone"); }
    void ForDrinkingMilk() { stepDone("ForDrinkingMilk"); }
    void Paintcomplte() { stepDone("Paintcomplte"); }
    void NExtBtnCalling();
    void Cheer();
    void Reload();

    static void describe(ClassInfo<ToolBench>& c);

private:
    void stepDone(const char* what);
};

} // namespace pc
