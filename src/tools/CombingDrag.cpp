/*
 * Hooks press and release to the tweens running on the comb's own object.
 */
#include "tools/CombingDrag.h"

#include "platform/tween/TweenRunner.h"

namespace pc {

void CombingDrag::afterPress() { tweens().kill(object()); }
void CombingDrag::beforeRelease() { tweens().restart(object()); }

void CombingDrag::describe(ClassInfo<CombingDrag>& c) { c.inherit<BarTool>(); }

} // namespace pc
