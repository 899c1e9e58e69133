#pragma once
// The main menu (scene 0): starts the advertising once per process and its play button goes to
// the selection screen through the loading screen.
#include "platform/data/Registry.h"
#include "platform/scene/Behaviour.h"

namespace pc {

class MainMenu : public Behaviour {
public:
    void onCreate() override;
    // Bound to the play button.
    void NextSceneCalling();

    static void describe(ClassInfo<MainMenu>& c);
};

} // namespace pc
