/*
 * Counting contacts raise the drops until raiseDrops returns false; that contact then disables the
 * tool and its collider and stops the particles before the controller hears of it.
 */
#include "tools/ShowerDrag2.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/SceneObject.h"

namespace pc {

void ShowerDrag2::newContact(SceneObject& other) {
    Log::info(other.name());
    if (raiseDrops(must(Alldrops, "Alldrops"))) return;
    AllowToDrag = false;
    setOwnCollider(false);
    setEnabled(false);
    object().child(0).get<ParticleSystem>().stop();
    // The sound is required here, not skipped when empty.
    must(ToolSound, "ToolSound").stop();
    callController("ShoweWorkDone");
    must(Indication, "Indication").transform().setPosition(kHandParking);
}

void ShowerDrag2::describe(ClassInfo<ShowerDrag2>& c) { c.inherit<DropTool>().needs("bg"); }

} // namespace pc
