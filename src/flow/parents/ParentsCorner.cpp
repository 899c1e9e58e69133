/*
 * Runs a settings panel that keeps no copy of the choices: a choice is checked, stored and, where
 * needed, applied, and then showSwitches() reads everything back and sets the sprites.
 * OpenCorner() tells the play time that the corner is open, and CloseCorner() or onDestroy() takes
 * that back; open_ remembers whether it is still owed. The start-again question is a separate
 * object over this, and only its "yes" removes progress.
 */
#include "flow/parents/ParentsCorner.h"

#include "flow/GameManager.h"
#include "flow/parents/ParentsSettings.h"
#include "flow/bedtime/PlayTime.h"
#include "flow/profiles/Profiles.h"
#include "platform/app/Application.h"
#include "platform/app/SettingsStore.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/scene/CallbackBoundary.h"
#include "platform/scene/SceneHost.h"
#include "platform/scene/World.h"
#include "platform/ui/Image.h"

namespace pc {

// Corner is required, while Page2 and Confirm may be left unset here. All start hidden, whatever
// the scene data says.
void ParentsCorner::onCreate() {
    must(Corner, "ParentsCorner.Corner").setActive(false);
    if (Page2) Page2->setActive(false);
    if (Confirm) Confirm->setActive(false);
}

void ParentsCorner::onUpdate() {
    // The back key closes the corner (a question first, then the corner itself).
    if (!Corner || !Corner->activeSelf() || !input().backReleased()) return;
    // One release of the back key undoes one layer, so with the question showing it takes a second
    // one to close the corner. The second page is no layer of its own: back closes the corner from
    // there as well.
    if (Confirm && Confirm->activeSelf()) StartAgainNo();
    else CloseCorner();
}

void ParentsCorner::OpenCorner() {
    Log::info("parents' corner opened");
    // The sprites are set before the panel shows, so it never appears with the look of an earlier
    // visit.
    showSwitches();
    // CloseCorner() hides only Corner itself, so a question or second page left showing is put
    // away here.
    if (Confirm) Confirm->setActive(false);
    if (Page2) Page2->setActive(false);
    must(Corner, "ParentsCorner.Corner").setActive(true);
    open_ = true;
    GameManager::Instance().playTime.setInCorner(true);
}

// A corner that goes with its scene while open leaves the play counted again.
void ParentsCorner::onDestroy() {
    if (open_) GameManager::Instance().playTime.setInCorner(false);
}

void ParentsCorner::CloseCorner() {
    must(Corner, "ParentsCorner.Corner").setActive(false);
    // Cleared before onClose runs: if a binding leads to this scene's end, onDestroy() finds the
    // corner already closed.
    open_ = false;
    GameManager::Instance().playTime.setInCorner(false);
    runClickBindings(world().host().callbacks(), onClose);
}

void ParentsCorner::TurnPage() {
    SceneObject& page = must(Page2, "ParentsCorner.Page2");
    // The page's own active flag is the only record of which page is turned.
    page.setActive(!page.activeSelf());
}

void ParentsCorner::ChooseProfiles(int children) {
    // A number outside 1 to profiles::kMost changes nothing and is not logged.
    if (children < 1 || children > profiles::kMost) return;
    settings().setInt(profiles::kCount, children);
    Log::info("parents' corner: " + std::to_string(children) + (children == 1 ? " child plays" : " children play"));
    showSwitches();
}

void ParentsCorner::ChoosePlayTime(int minutes) {
    // A refused limit is logged and the stored one stays. Zero minutes means no limit, which the
    // log below calls off.
    if (!PlayTime::validLimit(minutes)) return Log::info("parents' corner: no play time of " + std::to_string(minutes) + " minutes");
    settings().setInt(PlayTime::kLimit, minutes);
    Log::info(minutes ? "parents' play time " + std::to_string(minutes) + " minutes a day" : std::string("parents' play time off"));
    showSwitches();
}

void ParentsCorner::ToggleEasyTouch() { toggle(parents::kEasyTouch); }

void ParentsCorner::ToggleMusic() { toggle(parents::kMusic); }
void ParentsCorner::ToggleSound() { toggle(parents::kSound); }
void ParentsCorner::ToggleGate() { toggle(parents::kGate); }
void ParentsCorner::ToggleHome() { toggle(parents::kHome); }

// The number is checked first because it indexes kLanguageCodes below. Storing it keeps the choice
// for the next start, where applyLanguage() reads it; choose() makes it count now. showSwitches()
// comes last since it asks the language service what is current.
void ParentsCorner::ChooseLanguage(int language) {
    if (!LanguageChoice::valid(language)) return Log::info("parents' corner: no language " + std::to_string(language));
    settings().setInt(parents::kLanguage, language);
    app().language().choose(language);
    Log::info("parents' language " + std::string(kLanguageCodes[size_t(language)]));
    showSwitches();
}

// Flips what switchedOn() reports, not the raw number, so a key never stored flips from its
// default: the first toggle of kMusic stores 0, the first of kHome stores 1.
void ParentsCorner::toggle(const char* key) {
    const bool on = !parents::switchedOn(settings(), key);
    settings().setInt(key, on ? 1 : 0);
    Log::info(std::string("parents' switch ") + key + (on ? " on" : " off"));
    // Runs for every key, also those without a sound; the engine is then just given the same
    // values again.
    parents::applySoundSwitches(engine());
    showSwitches();
}

void ParentsCorner::showSwitches() {
    const std::pair<Image*, const char*> switches[] = {
        {MusicSwitch, parents::kMusic}, {SoundSwitch, parents::kSound}, {GateSwitch, parents::kGate}, {HomeSwitch, parents::kHome},
        {EasyTouchSwitch, parents::kEasyTouch}};
    for (auto [image, key] : switches)
        if (image) image->sprite = parents::switchedOn(settings(), key) ? SwitchOn : SwitchOff;
    // Asked of the language service because the stored key is absent until a parent chooses.
    const int spoken = app().language().current();
    for (size_t i = 0; i < Languages.size(); ++i)
        if (Languages[i]) Languages[i]->sprite = int(i) == spoken ? LanguageOn : LanguageOff;
    const int children = profiles::count(settings());
    // Index 0 stands for one child: with two children, Profiles[1] gets ChoiceOn and the others
    // ChoiceOff.
    for (size_t i = 0; i < Profiles.size(); ++i)
        if (Profiles[i]) Profiles[i]->sprite = int(i) + 1 == children ? ChoiceOn : ChoiceOff;
    const int limit = PlayTime::limitMinutes(settings());
    // The size test must come first: a button beyond the end of kLimits then reads no limit and
    // shows ChoiceOff.
    for (size_t i = 0; i < PlayTimes.size(); ++i)
        if (PlayTimes[i]) PlayTimes[i]->sprite = i < PlayTime::kLimits.size() && PlayTime::kLimits[i] == limit ? ChoiceOn : ChoiceOff;
}

void ParentsCorner::StartAgain() { must(Confirm, "ParentsCorner.Confirm").setActive(true); }

// Removes just these keys, so the parents' switches, language and play time limit stay as set. The
// corner remains open; only the question goes.
void ParentsCorner::StartAgainYes() {
    // The rating is the parent's answer, not the child's progress: it stays.
    settings().removeKeys({"Button2", "Button3", "Button4", "Button5", "Button6"});
    Log::info("parents' corner: progress cleared, the game starts again from the bath");
    must(Confirm, "ParentsCorner.Confirm").setActive(false);
}

void ParentsCorner::StartAgainNo() { must(Confirm, "ParentsCorner.Confirm").setActive(false); }

void ParentsCorner::describe(ClassInfo<ParentsCorner>& c) {
    c.field("Corner", &ParentsCorner::Corner)
        .field("Confirm", &ParentsCorner::Confirm)
        .field("MusicSwitch", &ParentsCorner::MusicSwitch)
        .field("SoundSwitch", &ParentsCorner::SoundSwitch)
        .field("GateSwitch", &ParentsCorner::GateSwitch)
        .field("HomeSwitch", &ParentsCorner::HomeSwitch)
        .field("SwitchOn", &ParentsCorner::SwitchOn)
        .field("SwitchOff", &ParentsCorner::SwitchOff)
        .field("Languages", &ParentsCorner::Languages)
        .field("LanguageOn", &ParentsCorner::LanguageOn)
        .field("LanguageOff", &ParentsCorner::LanguageOff)
        .field("Page2", &ParentsCorner::Page2)
        .field("Profiles", &ParentsCorner::Profiles)
        .field("PlayTimes", &ParentsCorner::PlayTimes)
        .field("EasyTouchSwitch", &ParentsCorner::EasyTouchSwitch)
        .field("ChoiceOn", &ParentsCorner::ChoiceOn)
        .field("ChoiceOff", &ParentsCorner::ChoiceOff)
        .field("onClose", &ParentsCorner::onClose)
        .op("OpenCorner", &ParentsCorner::OpenCorner)
        .op("CloseCorner", &ParentsCorner::CloseCorner)
        .op("ToggleMusic", &ParentsCorner::ToggleMusic)
        .op("ToggleSound", &ParentsCorner::ToggleSound)
        .op("ToggleGate", &ParentsCorner::ToggleGate)
        .op("ToggleHome", &ParentsCorner::ToggleHome)
        .op("ChooseLanguage", &ParentsCorner::ChooseLanguage)
        .op("TurnPage", &ParentsCorner::TurnPage)
        .op("ChooseProfiles", &ParentsCorner::ChooseProfiles)
        .op("ChoosePlayTime", &ParentsCorner::ChoosePlayTime)
        .op("ToggleEasyTouch", &ParentsCorner::ToggleEasyTouch)
        .op("StartAgain", &ParentsCorner::StartAgain)
        .op("StartAgainYes", &ParentsCorner::StartAgainYes)
        .op("StartAgainNo", &ParentsCorner::StartAgainNo);
}

} // namespace pc
