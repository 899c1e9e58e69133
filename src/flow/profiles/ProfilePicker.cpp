/*
 * Shows two stored numbers, how many children play and whose turn it is, as a row of pictures.
 * onUpdate() watches the count and redraws the row when it changes; Choose() stores a new child,
 * then resizes the pictures and makes the chosen one hop.
 */
#include "flow/profiles/ProfilePicker.h"

#include "flow/profiles/Profiles.h"
#include "platform/app/SettingsStore.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/scene/SceneObject.h"
#include "platform/tween/TweenRunner.h"

namespace pc {

void ProfilePicker::onCreate() {
    // An unset picture still gets an entry, so that rest_ and Pictures share their indexes.
    for (SceneObject* p : Pictures) rest_.push_back(p ? p->transform().localPosition() : Vec3{});
    showRow();
}

// A parent may change the number of children in the corner over the menu: the row follows.
void ProfilePicker::onUpdate() {
    if (profiles::count(settings()) != shownCount_) showRow();
}

void ProfilePicker::showRow() {
    shownCount_ = profiles::count(settings());
    // With a count of 1 none show; with 2, the first two do.
    for (size_t i = 0; i < Pictures.size(); ++i)
        if (Pictures[i]) Pictures[i]->setActive(shownCount_ >= 2 && int(i) < shownCount_);
    showChosen();
}

void ProfilePicker::Choose(int profile) {
    // The last test keeps hop() within Pictures and rest_ when fewer pictures are set than
    // children.
    if (profile < 1 || profile > profiles::count(settings()) || size_t(profile) > Pictures.size()) return;
    settings().setInt(profiles::kCurrent, profile);
    Log::info("child " + std::to_string(profile) + " plays");
    if (Bark) Bark->play();
    showChosen();
    hop(size_t(profile - 1));
}

void ProfilePicker::showChosen() {
    const int chosen = profiles::current(settings());
    for (size_t i = 0; i < Pictures.size(); ++i) {
        if (!Pictures[i]) continue;
        const float s = int(i) + 1 == chosen ? 1.15f : 0.9f;
        Pictures[i]->transform().setLocalScale({s, s, 1});
    }
}

// Up and down again from where scene data placed it, so quick taps never make it climb.
void ProfilePicker::hop(size_t index) {
    SceneObject& picture = must(Pictures.at(index), "ProfilePicker.Pictures");
    const Vec3 rest = rest_.at(index);
    // The running hop is stopped before the picture is put back, or it would go on moving it. The
    // callback below holds its own copy of rest, as it runs after this method has returned.
    tweens().kill(picture);
    picture.transform().setLocalPosition(rest);
    tweens().localMove(picture, {rest.x, rest.y + Hop, rest.z}, 0.15f).onComplete([this, &picture, rest] {
        tweens().localMove(picture, rest, 0.2f).ease(Ease::InQuad);
    });
}

void ProfilePicker::describe(ClassInfo<ProfilePicker>& c) {
    c.field("Pictures", &ProfilePicker::Pictures)
        .field("Bark", &ProfilePicker::Bark)
        .field("Hop", &ProfilePicker::Hop)
        .op("Choose", &ProfilePicker::Choose);
}

} // namespace pc
