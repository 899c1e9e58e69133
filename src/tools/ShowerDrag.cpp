/*
 * Each counting contact goes to raiseDrops, and a true result ends the call there; the first false
 * result switches the tool off, reports to the controller, then parks the hand.
 */
#include "tools/ShowerDrag.h"

#include "platform/audio/AudioSource.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/SceneObject.h"

namespace pc {

void ShowerDrag::newContact(SceneObject&) {
    if (raiseDrops(must(Alldrops, "Alldrops"))) return;
    AllowToDrag = false;
    setOwnCollider(false);
    setEnabled(false);
    object().child(0).get<ParticleSystem>().stop();
    callController("ShoweWorkDone");
    must(Indication, "Indication").transform().setPosition(kHandParking);
    if (ToolSound) ToolSound->stop();
}

void ShowerDrag::describe(ClassInfo<ShowerDrag>& c) { c.inherit<DropTool>().needs("bg"); }

} // namespace pc
