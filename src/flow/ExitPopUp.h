#pragma once
// The main menu's exit question: holding the back key opens a panel (over a backdrop, with the
// menu's buttons hidden) whose yes button quits the app and whose no button closes it. The key
// does nothing while the privacy page or the parents' corner is open: there it closes the corner
// (or its question), and only that.
#include <vector>

#include "platform/data/Assets.h"
#include "platform/data/Registry.h"
#include "platform/scene/Behaviour.h"

namespace pc {

class AudioSource;

class ExitPopUp : public Behaviour {
public:
    SceneObject* ExitPopBg = nullptr;                // the panel with its yes and no buttons
    SceneObject* blackTexture = nullptr;             // the backdrop behind it
    std::vector<SceneObject*> arrayOfButtonsToHide;  // hidden while the panel is open
    SceneObject* pp_Page = nullptr;                  // the privacy page
    SceneObject* ParentsCorner = nullptr;            // the parents' corner's panel (optional)
    AudioSource* buttonAudioSource = nullptr;
    AudioClip buttonClickSound;

    void onStart() override;
    void onUpdate() override;
    void YesButton();
    void NoButton();

    static void describe(ClassInfo<ExitPopUp>& c);
};

} // namespace pc
