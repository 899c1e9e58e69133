#pragma once
// A scene change through the loading screen: the target goes into the game state and scene 14
// is loaded, which loads the target when its bar is full.
#include "flow/GameManager.h"
#include "platform/scene/SceneManager.h"

namespace pc {

constexpr int kSelectionScene = 1;
constexpr int kLoadingScene = 14;
constexpr int kGoodnightScene = 15;   // shown instead of the selection screen once the play time is up

inline void loadThroughLoadingScreen(SceneManager& scenes, int target) {
    GameManager::Instance().sceneNumber = target;
    GameManager::Instance().restarting = false;
    scenes.load(kLoadingScene);
}

// The same game started again after a lost try: through the loading screen, which does not
// count it toward the interstitials.
inline void restartThroughLoadingScreen(SceneManager& scenes, int target) {
    loadThroughLoadingScreen(scenes, target);
    GameManager::Instance().restarting = true;
}

} // namespace pc
