/*
 * Registers the roller with BarTool's description, adding no fields.
 */
#include "tools/PaintRoller.h"

namespace pc {

void PaintRoller::describe(ClassInfo<PaintRoller>& c) { c.inherit<BarTool>(); }

} // namespace pc
