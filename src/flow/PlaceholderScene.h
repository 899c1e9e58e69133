#pragma once
// Stands in for an activity that is not built yet: its button returns to the selection
// screen through the loading screen.
#include "platform/data/Registry.h"
#include "platform/scene/Behaviour.h"

namespace pc {

class PlaceholderScene : public Behaviour {
public:
    void BackToSelection();
    static void describe(ClassInfo<PlaceholderScene>& c);
};

} // namespace pc
