#pragma once
// What a child can press at one moment of a scene: enabled buttons of a canvas whose picture is
// seen and takes presses, and seen pictures of objects that answer presses through an enabled
// collider. The rule tests over the real scenes look at these.
#include <vector>

#include "platform/ui/PointerRouter.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/engine/Engine.h"
#include "platform/scene/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"

namespace pc::test {

constexpr float kSeen = 0.1f;   // alpha above which a picture counts as visible

inline bool visible(const Graphic* g) { return g && g->enabled() && g->color.a > kSeen; }
// A picture shrunk to nothing (a hammered nail) is not seen either.
inline const SpriteRenderer* picture(const SceneObject& o) {
    auto* r = o.tryGet<SpriteRenderer>();
    if (!r || !r->enabled() || !r->sprite || !(r->color.a > kSeen)) return nullptr;
    const Rect b = r->worldBounds();
    return b.w > 0 && b.h > 0 ? r : nullptr;
}
inline const Collider2D* enabledCollider(const SceneObject& o) {
    for (auto& c : o.components())
        if (auto* col = dynamic_cast<Collider2D*>(c.get()); col && col->enabled() && !col->destroying()) return col;
    return nullptr;
}
inline bool hasEnabledCollider(const SceneObject& o) { return enabledCollider(o) != nullptr; }
// Whether a picture of one of the object's active descendants is seen (a tool drawn by a child).
inline bool childPictureSeen(const SceneObject& o) {
    for (const Transform* c : o.transform().children()) {
        const SceneObject& child = c->object();
        if (child.activeInHierarchy() && !child.destroying() && (picture(child) || childPictureSeen(child))) return true;
    }
    return false;
}

struct Pressable {
    SceneObject* object;
    Button* button;                 // a UI button, or nullptr for a collider target
    const SpriteRenderer* sprite;   // a collider target's own picture, or nullptr
    const Collider2D* collider;     // a collider target's collider
};

// With `drawnByChildren`, collider targets whose picture is drawn by their children count too
// (measured by their collider, since their own picture is missing).
inline std::vector<Pressable> pressables(Engine& e, bool drawnByChildren = false) {
    std::vector<Pressable> out;
    for (auto& o : e.world().objects()) {
        if (!o->activeInHierarchy() || o->destroying()) continue;
        if (auto* b = o->tryGet<Button>(); b && b->enabled() && o->tryGet<RectTransform>() && o->get<RectTransform>().canvas() &&
                                             visible(o->tryGet<Graphic>()) && o->get<Graphic>().raycastTarget)
            out.push_back({o.get(), b, nullptr, nullptr});
        else if (const Collider2D* col = enabledCollider(*o); col && PointerRouter::answersPress(*o)) {
            if (picture(*o)) out.push_back({o.get(), nullptr, picture(*o), col});
            else if (drawnByChildren && childPictureSeen(*o)) out.push_back({o.get(), nullptr, nullptr, col});
        }
    }
    return out;
}

// The rectangle a pressable covers on the screen, in pixels of the game view (y down).
inline Rect screenRect(const Pressable& p, const Camera& cam) {
    if (p.button) return p.object->get<RectTransform>().screenRect();
    const Rect w = p.sprite ? p.sprite->worldBounds() : p.collider->worldBounds();
    const Vec3 a = cam.worldToScreenPoint({w.x, w.y, 0}), b = cam.worldToScreenPoint({w.x + w.w, w.y + w.h, 0});
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

} // namespace pc::test
