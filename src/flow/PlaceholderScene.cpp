/*
 * Offers one op, BackToSelection, and declares the two scenes it leads to.
 */
#include "flow/PlaceholderScene.h"

#include "flow/SceneChange.h"

namespace pc {

void PlaceholderScene::BackToSelection() { loadThroughLoadingScreen(scenes(), 1); }

void PlaceholderScene::describe(ClassInfo<PlaceholderScene>& c) { c.op("BackToSelection", &PlaceholderScene::BackToSelection).loads(kLoadingScene, 1); }

} // namespace pc
