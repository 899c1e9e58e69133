#include "flow/parents/ParentsCorner.h"

#include "flow/parents/ParentsSettings.h"
#include "platform/app/Application.h"
#include "platform/app/SettingsStore.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/ui/Image.h"

namespace pc {

void ParentsCorner::onCreate() {
    must(Corner, "ParentsCorner.Corner").setActive(false);
    if (Confirm) Confirm->setActive(false);
}

void ParentsCorner::onUpdate() {
    // The back key closes the corner (a question first, then the corner itself).
    if (!Corner || !Corner->activeSelf() || !input().backReleased()) return;
    if (Confirm && Confirm->activeSelf()) StartAgainNo();
    else CloseCorner();
}

void ParentsCorner::OpenCorner() {
    Log::info("parents' corner opened");
    showSwitches();
    if (Confirm) Confirm->setActive(false);
    must(Corner, "ParentsCorner.Corner").setActive(true);
}

void ParentsCorner::CloseCorner() { must(Corner, "ParentsCorner.Corner").setActive(false); }

void ParentsCorner::ToggleMusic() { toggle(parents::kMusic); }
void ParentsCorner::ToggleSound() { toggle(parents::kSound); }
void ParentsCorner::ToggleGate() { toggle(parents::kGate); }
void ParentsCorner::ToggleHome() { toggle(parents::kHome); }

void ParentsCorner::ChooseLanguage(int language) {
    if (!LanguageChoice::valid(language)) return Log::info("parents' corner: no language " + std::to_string(language));
    settings().setInt(parents::kLanguage, language);
    app().language().choose(language);
    Log::info("parents' language " + std::string(kLanguageCodes[size_t(language)]));
    showSwitches();
}

void ParentsCorner::toggle(const char* key) {
    const bool on = !parents::switchedOn(settings(), key);
    settings().setInt(key, on ? 1 : 0);
    Log::info(std::string("parents' switch ") + key + (on ? " on" : " off"));
    parents::applySoundSwitches(engine());
    showSwitches();
}

void ParentsCorner::showSwitches() {
    const std::pair<Image*, const char*> switches[] = {
        {MusicSwitch, parents::kMusic}, {SoundSwitch, parents::kSound}, {GateSwitch, parents::kGate}, {HomeSwitch, parents::kHome}};
    for (auto [image, key] : switches)
        if (image) image->sprite = parents::switchedOn(settings(), key) ? SwitchOn : SwitchOff;
    const int spoken = app().language().current();
    for (size_t i = 0; i < Languages.size(); ++i)
        if (Languages[i]) Languages[i]->sprite = int(i) == spoken ? LanguageOn : LanguageOff;
}

void ParentsCorner::StartAgain() { must(Confirm, "ParentsCorner.Confirm").setActive(true); }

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
        .op("OpenCorner", &ParentsCorner::OpenCorner)
        .op("CloseCorner", &ParentsCorner::CloseCorner)
        .op("ToggleMusic", &ParentsCorner::ToggleMusic)
        .op("ToggleSound", &ParentsCorner::ToggleSound)
        .op("ToggleGate", &ParentsCorner::ToggleGate)
        .op("ToggleHome", &ParentsCorner::ToggleHome)
        .op("ChooseLanguage", &ParentsCorner::ChooseLanguage)
        .op("StartAgain", &ParentsCorner::StartAgain)
        .op("StartAgainYes", &ParentsCorner::StartAgainYes)
        .op("StartAgainNo", &ParentsCorner::StartAgainNo);
}

} // namespace pc
