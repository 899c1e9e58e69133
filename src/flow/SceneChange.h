#pragma once
// A scene change through the loading screen: the target goes into the game state and scene 14
// is loaded, which loads the target when its bar is full.
#include "flow/GameManager.h"
#include "platform/scene/SceneManager.h"

namespace pc {

constexpr int kLoadingScene = 14;

inline void loadThroughLoadingScreen(SceneManager& scenes, int target) {
    GameManager::Instance().sceneNumber = target;
    scenes.load(kLoadingScene);
}

} // namespace pc
