#pragma once
// The parents' corner on the main menu, opened by a hold on "ParentsButton": switches for the
// music, the sound effects, the gate before leaving the game and the home button in
// activities, each stored at once; a row of languages ("Lang-en" .. "Lang-pl", "Lang-pt-BR",
// "Lang-es-419": the voice, the corner's labels and the privacy page follow the one chosen,
// stored as "ParentsLanguage"); and "start again", which after a confirmation removes the
// unlocks "Button2" to "Button6" so a sibling can play from the start (the parent's answer to
// the rating, "IsWeRated", stays).
#include <vector>

#include "platform/data/Assets.h"
#include "platform/data/Registry.h"
#include "platform/engine/EngineScript.h"

namespace pc {

class Image;

class ParentsCorner : public EngineScript {
public:
    SceneObject* Corner = nullptr;    // "ParentsCorner", hidden while closed
    SceneObject* Confirm = nullptr;   // the start-again question with "StartAgainYes"
    Image* MusicSwitch = nullptr;
    Image* SoundSwitch = nullptr;
    Image* GateSwitch = nullptr;
    Image* HomeSwitch = nullptr;
    Sprite SwitchOn, SwitchOff;
    std::vector<Image*> Languages;    // the language buttons, in the order of kLanguageCodes
    Sprite LanguageOn, LanguageOff;

    void onCreate() override;
    void onUpdate() override;
    void OpenCorner();
    void CloseCorner();
    void ToggleMusic();
    void ToggleSound();
    void ToggleGate();
    void ToggleHome();
    void ChooseLanguage(int language);
    void StartAgain();
    void StartAgainYes();
    void StartAgainNo();

    static void describe(ClassInfo<ParentsCorner>& c);

private:
    void toggle(const char* key);
    void showSwitches();
};

} // namespace pc
