#include "flow/PrivacyPolicy.h"

#include "flow/ObjectGroup.h"
#include "platform/scene/SceneObject.h"

namespace pc {

void PrivacyPolicy::PrivacyPolicyCalling() {
    must(PrivacyImage, "PrivacyImage").setActive(true);
    must(CloseBtns, "CloseBtns").setActive(true);
    setAllActive(arrayOfButtonsToHide, false);
}

void PrivacyPolicy::CloseBtn() {
    must(PrivacyImage, "PrivacyImage").setActive(false);
    must(CloseBtns, "CloseBtns").setActive(false);
    setAllActive(arrayOfButtonsToHide, true);
}

void PrivacyPolicy::describe(ClassInfo<PrivacyPolicy>& c) {
    c.field("PrivacyImage", &PrivacyPolicy::PrivacyImage)
        .field("arrayOfButtonsToHide", &PrivacyPolicy::arrayOfButtonsToHide)
        .field("CloseBtns", &PrivacyPolicy::CloseBtns)
        .op("PrivacyPolicyCalling", &PrivacyPolicy::PrivacyPolicyCalling)
        .op("CloseBtn", &PrivacyPolicy::CloseBtn);
}

} // namespace pc
