#pragma once
// The menu buttons a pop-up hides while it is open and shows again when it closes.
#include <vector>

#include "platform/scene/Missing.h"
#include "platform/scene/SceneObject.h"

namespace pc {

// Sets every object of the list active or not, in list order; an empty entry ends the caller.
inline void setAllActive(const std::vector<SceneObject*>& objects, bool active) {
    for (SceneObject* o : objects) must(o, "arrayOfButtonsToHide entry").setActive(active);
}

// Opens or closes a pop-up of two objects (a panel and its backdrop, a page and its close
// button); the listed menu buttons are hidden while it is open.
inline void setPopUpOpen(SceneObject& first, SceneObject& second, const std::vector<SceneObject*>& buttons, bool open) {
    first.setActive(open);
    second.setActive(open);
    setAllActive(buttons, !open);
}

} // namespace pc
