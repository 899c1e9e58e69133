/*
 * Registers the field lists the tool base classes share and does the bar and brush-sound work
 * their subclasses call. Each describe takes the fields of DragTool first and then appends its
 * own, so a concrete tool inherits the whole list through its base. The brush sound is run by two
 * timestamps: scrubbing notes the last counting contact and may start the sound, while onUpdate
 * notes the last movement and is what stops it.
 */
#include "tools/ToolKinds.h"

#include "platform/audio/AudioSource.h"
#include "platform/scene/SceneObject.h"
#include "platform/time/FrameClock.h"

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

// Loading goes through must, so a bar tool needs it set, whereas ToolSound may stay null.
void BarTool::barStep() {
    must(Loading, "Loading").setActive(true);
    growBar(LoadingBar, NextBtn);
}

void DropBarTool::describe(ClassInfo<DropBarTool>& c) {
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

// The contact is noted even when the brush rests, so onUpdate measures time off the target from
// the last contact step, not from the last audible one.
void BrushTool::scrubbing() {
    lastScrub_ = time().time();
    // A brush resting on its target scrubs nothing a child can hear.
    if (lastScrub_ - lastMove_ <= kStillSeconds) playSoundIfSilent();
}

// Only x and y count as movement. With the last contact at 10.0 s and the brush still moving, a
// return at 10.4 s keeps the sound going, while at 10.6 s it has already been stopped.
void BrushTool::onUpdate() {
    const double now = time().time();
    const Vec3 here = transform().position();
    if (here.x != lastPlace_.x || here.y != lastPlace_.y) lastMove_ = now;
    lastPlace_ = here;
    if (!ToolSound || !ToolSound->isPlaying()) return;
    if (now - lastMove_ > kStillSeconds || now - lastScrub_ > kOffSeconds) ToolSound->stop();
}

} // namespace pc
