/*
 * Opens and closes the page with the same call, differing in the last argument: page and close
 * button get the flag, the menu buttons its opposite. No open flag is kept here.
 */
#include "flow/PrivacyPolicy.h"

#include "flow/ObjectGroup.h"
#include "platform/scene/SceneObject.h"

namespace pc {

void PrivacyPolicy::PrivacyPolicyCalling() {
    // Both must checks run before the call, so an unset page or close button ends this before
    // anything is switched.
    setPopUpOpen(must(PrivacyImage, "PrivacyImage"), must(CloseBtns, "CloseBtns"), arrayOfButtonsToHide, true);
}

void PrivacyPolicy::CloseBtn() {
    setPopUpOpen(must(PrivacyImage, "PrivacyImage"), must(CloseBtns, "CloseBtns"), arrayOfButtonsToHide, false);
}

void PrivacyPolicy::describe(ClassInfo<PrivacyPolicy>& c) {
    c.field("PrivacyImage", &PrivacyPolicy::PrivacyImage)
        .field("arrayOfButtonsToHide", &PrivacyPolicy::arrayOfButtonsToHide)
        .field("CloseBtns", &PrivacyPolicy::CloseBtns)
        .op("PrivacyPolicyCalling", &PrivacyPolicy::PrivacyPolicyCalling)
        .op("CloseBtn", &PrivacyPolicy::CloseBtn);
}

} // namespace pc
