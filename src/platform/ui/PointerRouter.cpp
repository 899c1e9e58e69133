/*
 * Turns pointer events into presses, drags and releases on UI elements, buttons and world objects
 * with colliders. press() asks uiAt() first and colliderAt() only if no UI takes the point, then
 * remembers what is held; drag() and release() act on that memory, not on what lies under the
 * pointer. A held collider object and a held button are kept apart, since only the first gets
 * onDrag and onRelease. The held, selected and modal objects are raw pointers, so forget() has to
 * be called before one of them goes away.
 */
#include "platform/ui/PointerRouter.h"

#include "platform/input/Input.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/CallbackBoundary.h"
#include "platform/scene/SceneHost.h"
#include "platform/scene/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"

namespace pc {

void PointerRouter::route() {
    for (const PointerEvent& e : host_.input().pointerEvents()) {
        switch (e.type) {
        case PointerEvent::Type::Down: press(e.position); break;
        case PointerEvent::Type::Move: drag(e.position); break;
        case PointerEvent::Type::Up: release(e.position); break;
        }
    }
}

// The enabled and destroying tests are made just before each call, so a behaviour that an earlier
// one has disabled is passed over.
template <class F>
void PointerRouter::send(SceneObject& o, const char* name, F&& call) {
    // Index loop: a callback may add components; it may also destroy (deferred) this object.
    for (size_t i = 0; i < o.components().size(); ++i) {
        auto* b = dynamic_cast<Behaviour*>(o.components()[i].get());
        if (b && b->enabled() && !b->destroying()) host_.callbacks().invoke(*b, name, [&] { call(*b); });
    }
}

namespace {
// The root counts as being under itself.
bool under(const SceneObject& o, const SceneObject& root) {
    for (const SceneObject* p = &o; p; p = p->parent())
        if (p == &root) return true;
    return false;
}
} // namespace

SceneObject* PointerRouter::uiAt(Vec2 p) const {
    SceneObject* best = nullptr;
    int bestOrder = 0;
    for (auto& o : host_.world().objects()) {
        if (!o->activeInHierarchy() || o->destroying()) continue;
        auto* rect = o->tryGet<RectTransform>();
        if (!rect) continue;
        auto* g = o->tryGet<Graphic>();
        if (!g || !g->enabled() || !g->raycastTarget) continue;
        if (!rect->screenRect().contains(p)) continue;
        if (modal_ && !under(*o, *modal_)) continue;
        Canvas* c = rect->canvas();
        const int order = c ? c->sortingOrder : 0;
        // With orders 0, 5, 5, 2 in tree order the third element wins: >= lets a later equal
        // replace an earlier one.
        if (!best || order >= bestOrder) best = o.get(), bestOrder = order;  // later in the tree is on top
    }
    return best;
}

// Starts at the object itself, so a label inside a button leads to that button. A disabled button
// is skipped and the search goes on upwards; a null start gives null, which release() relies on.
Button* PointerRouter::buttonOf(SceneObject* o) const {
    for (; o; o = o->parent())
        if (auto* b = o->tryGet<Button>(); b && b->enabled()) return b;
    return nullptr;
}

bool PointerRouter::answersPress(const SceneObject& o) {
    for (auto& c : o.components())
        if (c->answersPointer() && c->enabled() && !c->destroying()) return true;
    return false;
}

SceneObject* PointerRouter::colliderAt(Vec2 p) const {
    Camera* cam = host_.mainCamera();
    if (!cam) return nullptr;
    // Colliders are tested in world space, so the screen point is converted once for all objects.
    const Vec3 w = cam->screenToWorldPoint({p.x, p.y, 0});
    SceneObject* best = nullptr;
    int bestOrder = 0;
    for (auto& o : host_.world().objects()) {
        if (!o->activeInHierarchy() || o->destroying() || !answersPress(*o)) continue;
        bool hit = false;
        for (auto& c : o->components())
            if (auto* col = dynamic_cast<Collider2D*>(c.get()); col && col->enabled() && !col->destroying() && col->containsPoint(w.xy())) {
                hit = true;
                break;
            }
        if (!hit) continue;
        auto* r = o->tryGet<Renderer>();
        // Without a renderer an object sorts as order 0.
        const int order = r ? r->sortingOrder : 0;
        if (!best || order >= bestOrder) best = o.get(), bestOrder = order;
    }
    return best;
}

void PointerRouter::press(Vec2 p) {
    // UI found here ends the press even if nothing answers it. The button's state is set before
    // onPress is sent, so callbacks already see it pressed and selected.
    if (SceneObject* ui = uiAt(p)) {
        Button* b = buttonOf(ui);
        if (b && b->interactable) {
            pressedButton_ = &b->object();
            b->setPressed(true);
            selected_ = &b->object();
        } else {
            selected_ = nullptr;
        }
        // Scripts on the element (a locked button's nudge) hear the press too.
        send(b ? b->object() : *ui, "onPress", [](Behaviour& x) { x.onPress(); });
        return;
    }
    selected_ = nullptr;
    // Only UI was limited to the modal root above; this keeps presses from reaching world objects
    // behind it.
    if (modal_) return;
    if (SceneObject* o = colliderAt(p)) {
        pressed_ = o;
        send(*o, "onPress", [](Behaviour& b) { b.onPress(); });
    }
}

void PointerRouter::drag(Vec2) {
    if (pressed_ && !pressed_->destroying()) send(*pressed_, "onDrag", [](Behaviour& b) { b.onDrag(); });
}

void PointerRouter::release(Vec2 p) {
    // The held pointer is cleared before the callback, so an onRelease that calls setModal() does
    // not cause a second onRelease.
    if (SceneObject* o = std::exchange(pressed_, nullptr); o && !o->destroying())
        send(*o, "onRelease", [](Behaviour& b) { b.onRelease(); });
    if (SceneObject* bo = std::exchange(pressedButton_, nullptr)) {
        Button* b = bo->tryGet<Button>();
        if (!b) return;
        b->setPressed(false);
        // The state is read again here because onRelease or anything since the press may have
        // disabled the button or hidden its object. Lifting over a child of the button still
        // counts.
        if (b->enabled() && b->interactable && bo->activeInHierarchy() && buttonOf(uiAt(p)) == b) b->click();
    }
}

void PointerRouter::setModal(SceneObject* root) {
    // Held presses are let go only on the change from no modal root to one; swapping roots or
    // clearing the root leaves them alone. modal_ is set last, so the onRelease callbacks still
    // see no modal root.
    if (root && !modal_) {
        if (SceneObject* o = std::exchange(pressed_, nullptr); o && !o->destroying())
            send(*o, "onRelease", [](Behaviour& b) { b.onRelease(); });
        if (SceneObject* bo = std::exchange(pressedButton_, nullptr))
            if (Button* b = bo->tryGet<Button>()) b->setPressed(false);
    }
    modal_ = root;
}

// Sends no callbacks, unlike setModal(): the object is only dropped from every place that may hold
// it.
void PointerRouter::forget(SceneObject& o) {
    if (modal_ == &o) modal_ = nullptr;
    if (pressed_ == &o) pressed_ = nullptr;
    if (pressedButton_ == &o) pressedButton_ = nullptr;
    if (selected_ == &o) selected_ = nullptr;
}

} // namespace pc
