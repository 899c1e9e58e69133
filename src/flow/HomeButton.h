#pragma once
// The parents' way home from an activity or a mini game. Its button ("HomeBtn") shows only
// while a parent has switched it on (setting "ParentsHome" = 1); then the button and the back
// key load the selection screen through the loading screen and store nothing. Switched off,
// the scene keeps its own rules: no way back.
#include "platform/data/Registry.h"
#include "platform/scene/Behaviour.h"

namespace pc {

class HomeButton : public Behaviour {
public:
    SceneObject* Button = nullptr;  // the "HomeBtn" object, shown only while switched on

    void onCreate() override;
    void onUpdate() override;
    void GoHome();
    static void describe(ClassInfo<HomeButton>& c);

private:
    bool switchedOn_ = false;
    bool leaving_ = false;  // a second press or the back key in the same frames loads nothing more
};

} // namespace pc
