#pragma once
// The matching game's restart asks first: its button opens a question (the exit pop-up's
// pictogram yes and no, "RestartYes" and "RestartNo", over a backdrop that keeps the cards out
// of reach). Yes starts the game again; no, or the back key, closes the question and leaves
// everything as it was: the found pairs, the turned card, the hint. The back key's press
// closes it and is claimed, so a parent's home button does not also take that press home.
#include <vector>

#include "platform/data/Registry.h"
#include "platform/scene/Behaviour.h"

namespace pc {

class RestartQuestion : public Behaviour {
public:
    SceneObject* Panel = nullptr;               // the question, with RestartYes and RestartNo
    SceneObject* Backdrop = nullptr;            // behind it, over the cards
    SceneObject* Game = nullptr;                // the card whose Check restarts the game
    std::vector<SceneObject*> ButtonsToHide;    // the restart button, while asking

    void onStart() override;
    void onUpdate() override;
    void Ask();
    void RestartYes();
    void RestartNo();
    bool open() const;

    static void describe(ClassInfo<RestartQuestion>& c);

private:
    void show(bool open);
};

} // namespace pc
