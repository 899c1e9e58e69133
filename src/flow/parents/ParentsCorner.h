#pragma once
// The parents' corner on the main menu, opened by a hold on "ParentsButton": switches for the
// music, the sound effects, the gate before leaving the game and the home button in
// activities, each stored at once; a row of languages ("Lang-en" .. "Lang-pl", "Lang-pt-BR",
// "Lang-es-419": the voice, the corner's labels and the privacy page follow the one chosen,
// stored as "ParentsLanguage"); and "start again", which after a confirmation removes the
// current child's unlocks "Button2" to "Button6" so a sibling can play from the start (the
// parent's answer to the rating, "IsWeRated", stays).
// A second page ("CornerPage2", turned by "CornerPageTurn") holds how many children play
// ("Profiles-1" .. "Profiles-3", "ParentsProfiles"), the play time a day ("PlayTime-off",
// "PlayTime-10" .. "PlayTime-30", "ParentsPlayTime" in minutes) and easy touch
// ("EasyTouchSwitch", "ParentsEasyTouch"). While the corner is open no play time counts;
// `onClose` runs when it closes (the goodnight scene goes on from there).
#include <vector>

#include "platform/data/Assets.h"
#include "platform/data/Registry.h"
#include "platform/engine/EngineScript.h"
#include "platform/ui/Button.h"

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
    SceneObject* Page2 = nullptr;     // the second page, drawn over the first while turned
    std::vector<Image*> Profiles;     // one, two, three children
    std::vector<Image*> PlayTimes;    // off, 10, 20, 30 minutes
    Image* EasyTouchSwitch = nullptr;
    Sprite ChoiceOn, ChoiceOff;       // the look of the chosen and the other numbers
    std::vector<ClickBinding> onClose;

    void onCreate() override;
    void onUpdate() override;
    void onDestroy() override;
    void OpenCorner();
    void CloseCorner();
    void ToggleMusic();
    void ToggleSound();
    void ToggleGate();
    void ToggleHome();
    void ChooseLanguage(int language);
    void TurnPage();
    void ChooseProfiles(int children);
    void ChoosePlayTime(int minutes);
    void ToggleEasyTouch();
    void StartAgain();
    void StartAgainYes();
    void StartAgainNo();

    static void describe(ClassInfo<ParentsCorner>& c);

private:
    void toggle(const char* key);
    void showSwitches();
    bool open_ = false;
};

} // namespace pc
