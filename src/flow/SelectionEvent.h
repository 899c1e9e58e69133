#pragma once
// The activity selection screen (scene 1): six buttons, usable when their unlock key is stored;
// a press becomes the index of the scene to play; the back key goes to the main menu.
#include <cstdint>

#include "platform/data/Registry.h"
#include "platform/scene/Behaviour.h"

namespace pc {

class SelectionEvent : public Behaviour {
public:
    SceneObject* FillingBar = nullptr;   // reserved
    SceneObject* LoadingBg = nullptr;    // reserved
    static int32_t currentaddnumber;     // reserved
    // Scene index of the last mini game chosen; the rotation lives for the process.
    static int32_t minigamenumber;

    void onCreate() override;
    void onUpdate() override;
    // Bound to the six buttons, each passing its number 1..6.
    void buttonChoice(int temp);

    static void describe(ClassInfo<SelectionEvent>& c);
    static void resetClassState();
    // The scenes a button's number can lead to (the last button's: every mini game in turn).
    static void scenesOfChoice(int choice, SceneTargets& out);

private:
    static constexpr int kActivityScenes[] = {2, 3, 5, 6, 9};   // buttons 1 to 5
    static constexpr int kMiniGameButton = 6;
    static constexpr int kFirstMiniGame = 10, kLastMiniGame = 13;

    bool isOk = false;
    bool check = false;
};

} // namespace pc
