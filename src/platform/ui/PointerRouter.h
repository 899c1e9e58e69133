#pragma once
// Routes this frame's pointer events. A press goes first to the UI under the pointer (the
// topmost raycast target; a button there is pressed and becomes the selected object, any
// other target just swallows the press; the behaviours of the element, or of its button's
// object, get onPress whether or not the button is interactable), else to the topmost object with an enabled collider
// under it that answers presses (an enabled behaviour that overrides a pointer callback; a
// collider whose object answers nothing lets the press fall through to the one below), by
// highest sorting order, then the later created: its enabled behaviours get
// onPress, then onDrag while the pointer moves, then onRelease when it lifts. A button clicks
// when the pointer lifts over the button it pressed.
#include "platform/core/Vec.h"

namespace pc {

class SceneHost;
class SceneObject;
class Button;

class PointerRouter {
public:
    explicit PointerRouter(SceneHost& host) : host_(host) {}

    void route();

    SceneObject* pressedObject() const { return pressed_; }
    // The UI event system's selected object: the interactable element pressed last.
    SceneObject* selected() const { return selected_; }
    void setSelected(SceneObject* o) { selected_ = o; }

    // The UI element that takes a press at a screen point (or nullptr), and the collider object.
    SceneObject* uiAt(Vec2 screen) const;
    SceneObject* colliderAt(Vec2 screen) const;
    Button* buttonOf(SceneObject* uiElement) const;

    // While a modal root is set (a full-screen ad) only UI under it takes presses and the
    // game's held press is let go (its object gets onRelease, a held button no click).
    void setModal(SceneObject* root);
    SceneObject* modal() const { return modal_; }

    void forget(SceneObject& o);
    // An enabled component of the object overrides a pointer callback.
    static bool answersPress(const SceneObject& o);

private:
    void press(Vec2 p);
    void drag(Vec2 p);
    void release(Vec2 p);
    template <class F> void send(SceneObject& o, const char* name, F&& call);

    SceneHost& host_;
    SceneObject* pressed_ = nullptr;
    SceneObject* pressedButton_ = nullptr;
    SceneObject* selected_ = nullptr;
    SceneObject* modal_ = nullptr;
};

} // namespace pc
