#pragma once
// The main menu's privacy page: a picture of the policy with a close button, shown over the
// menu while its buttons are hidden.
#include <vector>

#include "platform/data/Registry.h"
#include "platform/scene/Behaviour.h"

namespace pc {

class PrivacyPolicy : public Behaviour {
public:
    SceneObject* PrivacyImage = nullptr;             // the policy page
    std::vector<SceneObject*> arrayOfButtonsToHide;  // hidden while the page shows
    SceneObject* CloseBtns = nullptr;                // the close button (or a group of them)

    // Bound to the menu's privacy button.
    void PrivacyPolicyCalling();
    // Bound to the close button.
    void CloseBtn();

    static void describe(ClassInfo<PrivacyPolicy>& c);
};

} // namespace pc
