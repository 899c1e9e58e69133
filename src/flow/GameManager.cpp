/*
 * Builds the shared game state on first use and registers its reset at the same moment; after a
 * reset the next Instance() call builds a new object, so references from before it must not be
 * kept.
 */
#include "flow/GameManager.h"

#include "platform/core/ClassState.h"

namespace pc {

GameManager* GameManager::instance = nullptr;

GameManager& GameManager::Instance() {
    if (!instance) {
        instance = new GameManager();  // lives until the process ends
        ClassState::add(&GameManager::resetForNewProcess);
    }
    return *instance;
}

void GameManager::resetForNewProcess() {
    delete instance;
    instance = nullptr;
}

} // namespace pc
