/*
 * Enters the flow scripts in the registry, each class under a text name. The list is the one place
 * here that joins the two, so a new script needs both its header above and a line in the function
 * below.
 */
#include "flow/BgSoundController.h"
#include "flow/bedtime/Goodnight.h"
#include "flow/BlinkEffect.h"
#include "flow/BlinkEffect1.h"
#include "flow/CameraController.h"
#include "flow/HomeButton.h"
#include "flow/ExitPopUp.h"
#include "flow/feedback/HintHand.h"
#include "flow/feedback/NotYourTurn.h"
#include "flow/feedback/PoppingBubble.h"
#include "flow/feedback/PuppyReaction.h"
#include "flow/LoadingScene.h"
#include "flow/LockedButton.h"
#include "flow/MainMenu.h"
#include "flow/parents/HoldToOpen.h"
#include "flow/parents/ParentsCorner.h"
#include "flow/parents/ParentsGate.h"
#include "flow/PlaceholderScene.h"
#include "flow/profiles/ProfilePicker.h"
#include "flow/profiles/PuppyColour.h"
#include "flow/PrivacyPolicy.h"
#include "flow/RateUsScript.h"
#include "flow/SelectionEvent.h"
#include "flow/sounding.h"
#include "game/Scripts.h"
#include "platform/data/Registry.h"

namespace pc {

// The string is the registered name and does not follow the class: renaming a class in C++ leaves
// its name here unchanged, and whatever looks a script up by name depends on the exact spelling,
// lower case included, as in "sounding".
void registerFlowScripts(Registry& r) {
    r.add<MainMenu>("MainMenu");
    r.add<SelectionEvent>("SelectionEvent");
    r.add<CameraController>("CameraController");
    // Declared in CameraController.h, beside the class it works with.
    r.add<UPixelPerfectCamera>("UPixelPerfectCamera");
    r.add<LoadingScene>("LoadingScene");
    // Declared in LoadingScene.h, so it has no include of its own.
    r.add<SplashPanel>("SplashPanel");
    r.add<PlaceholderScene>("PlaceholderScene");
    r.add<HomeButton>("HomeButton");
    r.add<sounding>("sounding");
    // The two blinks are separate classes: this one tints a skinned sprite mesh renderer, the next
    // a sprite.
    r.add<BlinkEffect>("BlinkEffect");
    r.add<BlinkEffect1>("BlinkEffect1");
    r.add<BgSoundController>("BgSoundController");
    r.add<HoldToOpen>("HoldToOpen");
    r.add<ParentsCorner>("ParentsCorner");
    r.add<ParentsGate>("ParentsGate");
    r.add<LockedButton>("LockedButton");
    r.add<ExitPopUp>("ExitPopUp");
    r.add<PrivacyPolicy>("PrivacyPolicy");
    r.add<RateUsScript>("RateUsScript");
    r.add<HintHand>("HintHand");
    r.add<PuppyReaction>("PuppyReaction");
    r.add<ProfilePicker>("ProfilePicker");
    r.add<Goodnight>("Goodnight");
    r.add<PuppyColour>("PuppyColour");
    r.add<NotYourTurn>("NotYourTurn");
    r.add<PoppingBubble>("PoppingBubble");
}

} // namespace pc
