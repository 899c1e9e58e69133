/*
 * Ties each concrete tool behaviour to the name it is registered under; a new tool needs both its
 * header and an add line here.
 */
#include "game/Scripts.h"
#include "platform/data/Registry.h"
#include "tools/BarFullFade.h"
#include "tools/BottleDrag.h"
#include "tools/BrushDrag.h"
#include "tools/BrushDrag1.h"
#include "tools/CombingDrag.h"
#include "tools/HammerDrag.h"
#include "tools/IndividualObjectPlacement.h"
#include "tools/NailPaintDrag.h"
#include "tools/PaintRoller.h"
#include "tools/PickerDrag.h"
#include "tools/PlauseDrag.h"
#include "tools/ShowerDrag.h"
#include "tools/ShowerDrag1.h"
#include "tools/ShowerDrag2.h"
#include "tools/ShowerDrag3.h"
#include "tools/SoapDrag.h"
#include "tools/SoapDrag1.h"
#include "tools/ToolBench.h"
#include "tools/ToolDrag.h"
#include "tools/WoodDrop.h"
#include "tools/dryerDrag.h"

namespace pc {

// The names are string literals, so renaming a C++ class does not change the name it is registered
// by. The shared bases such as DropTool, BarTool and CarryTool are left out because they only
// supply fields and helpers to the classes listed. Not every entry is a drag tool: WoodDrop and
// ToolBench derive straight from Behaviour.
void registerToolScripts(Registry& r) {
    r.add<ShowerDrag>("ShowerDrag");
    r.add<ShowerDrag1>("ShowerDrag1");
    r.add<ShowerDrag2>("ShowerDrag2");
    r.add<ShowerDrag3>("ShowerDrag3");
    r.add<SoapDrag>("SoapDrag");
    r.add<SoapDrag1>("SoapDrag1");
    r.add<BrushDrag>("BrushDrag");
    r.add<BrushDrag1>("BrushDrag1");
    r.add<CombingDrag>("CombingDrag");
    r.add<dryerDrag>("dryerDrag");
    r.add<PaintRoller>("PaintRoller");
    r.add<ToolDrag>("ToolDrag");
    r.add<BarFullFade>("BarFullFade");
    r.add<NailPaintDrag>("NailPaintDrag");
    r.add<PickerDrag>("PickerDrag");
    r.add<PlauseDrag>("PlauseDrag");
    r.add<HammerDrag>("HammerDrag");
    r.add<BottleDrag>("BottleDrag");
    r.add<IndividualObjectPlacement>("IndividualObjectPlacement");
    r.add<WoodDrop>("WoodDrop");
    r.add<ToolBench>("ToolBench");
    // The mask canvas is an engine component the tool scenes use; registered here until the
    // engine's own list names it (whichever comes first registers it once).
}

} // namespace pc
