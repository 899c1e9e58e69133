/*
 * Describes the fields that the shared tool bases add to DragTool and implements their small
 * helpers. Each describe takes DragTool's fields first and then adds its own, so a concrete tool
 * gets the whole list by inheriting from its base.
 */
#include "tools/ToolKinds.h"

#include "platform/audio/AudioSource.h"
#include "platform/scene/SceneObject.h"

namespace pc {

void DropTool::describe(ClassInfo<DropTool>& c) {
    c.inherit<DragTool>()
        .field("Indication", &DropTool::Indication)
        .field("Alldrops", &DropTool::Alldrops)
        .field("ToolSound", &DropTool::ToolSound);
}

void BarTool::describe(ClassInfo<BarTool>& c) {
    c.inherit<DragTool>()
        .field("Indication", &BarTool::Indication)
        .field("Loading", &BarTool::Loading)
        .field("LoadingBar", &BarTool::LoadingBar)
        .field("NextBtn", &BarTool::NextBtn)
        .field("ToolSound", &BarTool::ToolSound);
}

// The result of growBar is dropped, so a tool that must react to a full bar calls growBar itself,
// as ToolDrag does.
void BarTool::barStep() {
    must(Loading, "Loading").setActive(true);
    growBar(LoadingBar, NextBtn);
}

void DropBarTool::describe(ClassInfo<DropBarTool>& c) {
    // This class derives from DragTool, not BarTool, so the bar fields are listed again, with
    // Alldrops before ToolSound.
    c.inherit<DragTool>()
        .field("Indication", &DropBarTool::Indication)
        .field("Loading", &DropBarTool::Loading)
        .field("LoadingBar", &DropBarTool::LoadingBar)
        .field("NextBtn", &DropBarTool::NextBtn)
        .field("Alldrops", &DropBarTool::Alldrops)
        .field("ToolSound", &DropBarTool::ToolSound);
}

void DropBarTool::showLoading() { must(Loading, "Loading").setActive(true); }

void DropBarTool::playSoundIfSilent() {
    // Called on repeated contact steps, so a sound already playing is left alone.
    if (ToolSound && !ToolSound->isPlaying()) ToolSound->play();
}

void ThirdObjectTool::describe(ClassInfo<ThirdObjectTool>& c) {
    c.inherit<DragTool>().field("ThirdObject", &ThirdObjectTool::ThirdObject).field("Indication", &ThirdObjectTool::Indication);
}

void CarryTool::describe(ClassInfo<CarryTool>& c) {
    c.inherit<DragTool>()
        .field("InitialPosition", &CarryTool::InitialPosition)
        .field("LastPosition", &CarryTool::LastPosition)
        .field("Indication", &CarryTool::Indication);
}

// Unlike playSoundIfSilent, this does not accept an empty ToolSound.
void BrushTool::contactEnded(SceneObject&) { must(ToolSound, "ToolSound").stop(); }

} // namespace pc
