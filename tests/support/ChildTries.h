#pragma once
// What a child might do at one moment of a scene instead of the next step: each object on the
// screen that answers a press dragged fast and dragged slowly (4 s) onto each other object on the
// screen and onto empty ground, tapped twice, and pressed and held still for 4 s. The list is
// made from what the scene shows, in object order, so the same state gives the same tries.
#include <algorithm>
#include <string>
#include <vector>

#include "driver/Driver.h"
#include "platform/render/Screen.h"
#include "platform/scene/Behaviour.h"
#include "support/Pressables.h"
#include "tools/DragTool.h"

namespace pc::test {

struct ChildTry {
    enum class Kind { FastDrag, SlowDrag, TapTwice, Hold };
    Kind kind;
    std::string object;   // path of what is pressed
    Vec2 from;            // where it is pressed, in screen pixels
    std::string onto;     // path of what it is dragged onto, or "empty ground"
    Vec2 to;

    std::string describe() const {
        switch (kind) {
        case Kind::FastDrag: return object + " dragged fast onto " + onto;
        case Kind::SlowDrag: return object + " dragged slowly onto " + onto;
        case Kind::TapTwice: return object + " tapped twice";
        case Kind::Hold: return object + " pressed and held";
        }
        return {};
    }
};

constexpr float kFastDragSeconds = 0.25f;
constexpr float kSlowSeconds = 4.0f;

namespace detail {

struct Spot {
    SceneObject* object;
    Rect rect;   // on the screen, pixels, y down
};

inline bool inside(const Rect& r, Vec2 p) { return p.x >= r.x && p.y >= r.y && p.x <= r.x + r.w && p.y <= r.y + r.h; }

inline bool onScreen(const Engine& e, Vec2 p) {
    return p.x >= 0 && p.y >= 0 && p.x < float(e.screen().width()) && p.y < float(e.screen().height());
}

// Where a press on a pressable lands: its collider's centre, or its button's.
inline Vec2 pressPoint(const Pressable& p, const Camera& cam) {
    if (p.button) return screenRect(p, cam).center();
    Pressable byCollider = p;
    byCollider.sprite = nullptr;
    return screenRect(byCollider, cam).center();
}

// Scripts that read the pointer themselves (balloons, falling dogs) answer a press on their
// collider without a press handler: an enabled script on an object with an enabled collider.
inline bool readsThePointer(const SceneObject& o) {
    if (!enabledCollider(o) || !(picture(o) || childPictureSeen(o))) return false;
    for (auto& c : o.components())
        if (auto* b = dynamic_cast<const Behaviour*>(c.get()); b && b->enabled() && !b->destroying()) return true;
    return false;
}

// What a child can press: the pressables and the objects that read the pointer.
inline std::vector<Pressable> pressedObjects(Engine& e) {
    std::vector<Pressable> out = pressables(e, true);
    for (auto& o : e.world().objects())
        if (o->activeInHierarchy() && !o->destroying() && !PointerRouter::answersPress(*o) && !o->tryGet<RectTransform>() &&
            readsThePointer(*o))
            out.push_back({o.get(), nullptr, picture(*o), enabledCollider(*o)});
    return out;
}

// Every other object on the screen a dragged thing can be taken to: what answers presses, what
// has an enabled collider (the places tools and parts go) and every picture that is seen, but
// not a backdrop that covers most of the screen (that is the empty ground).
inline std::vector<Spot> targets(Engine& e, const std::vector<Pressable>& pressed, const Camera& cam) {
    std::vector<Spot> out;
    for (const Pressable& p : pressed) out.push_back({p.object, screenRect(p, cam)});
    const float screenArea = float(e.screen().width()) * float(e.screen().height());
    for (auto& o : e.world().objects()) {
        if (!o->activeInHierarchy() || o->destroying()) continue;
        if (std::any_of(out.begin(), out.end(), [&](const Spot& s) { return s.object == o.get(); })) continue;
        Rect r;
        if (auto* rect = o->tryGet<RectTransform>()) {
            if (!rect->canvas() || !visible(o->tryGet<Graphic>())) continue;
            r = rect->screenRect();
        } else if (const Collider2D* col = enabledCollider(*o)) {
            r = screenRect({o.get(), nullptr, nullptr, col}, cam);
        } else if (const SpriteRenderer* sprite = picture(*o)) {
            r = screenRect({o.get(), nullptr, sprite, nullptr}, cam);
        } else {
            continue;
        }
        if (onScreen(e, r.center()) && r.w * r.h < 0.5f * screenArea) out.push_back({o.get(), r});
    }
    return out;
}

// A point of the screen no target covers, above the banner strip; none when all are covered.
inline bool emptyGround(const Engine& e, const std::vector<Spot>& spots, Vec2& out) {
    const float w = float(e.screen().width()), h = float(e.screen().height());
    for (float fy : {0.55f, 0.7f, 0.4f, 0.25f, 0.8f})
        for (float fx : {0.3f, 0.5f, 0.7f, 0.15f, 0.85f}) {
            const Vec2 p{fx * w, fy * h};
            if (std::none_of(spots.begin(), spots.end(), [&](const Spot& s) { return inside(s.rect, p); })) {
                out = p;
                return true;
            }
        }
    return false;
}

} // namespace detail

inline std::vector<ChildTry> childTries(Engine& e) {
    std::vector<ChildTry> out;
    Camera* cam = e.mainCamera();
    if (!cam) return out;
    const std::vector<Pressable> pressed = detail::pressedObjects(e);
    const std::vector<detail::Spot> spots = detail::targets(e, pressed, *cam);
    Vec2 ground;
    const bool hasGround = detail::emptyGround(e, spots, ground);
    for (const Pressable& p : pressed) {
        const Vec2 from = detail::pressPoint(p, *cam);
        if (!detail::onScreen(e, from)) continue;
        const std::string name = p.object->path();
        for (auto kind : {ChildTry::Kind::FastDrag, ChildTry::Kind::SlowDrag}) {
            for (const detail::Spot& s : spots)
                if (s.object != p.object && detail::onScreen(e, s.rect.center()))
                    out.push_back({kind, name, from, s.object->path(), s.rect.center()});
            if (hasGround) out.push_back({kind, name, from, "empty ground", ground});
        }
        out.push_back({ChildTry::Kind::TapTwice, name, from, {}, {}});
        out.push_back({ChildTry::Kind::Hold, name, from, {}, {}});
    }
    return out;
}

// What a child can do at this moment, to tell moments apart: every try, and which drag tools
// follow a finger now.
inline std::string whatAChildCanDo(Engine& e) {
    std::string out;
    for (const ChildTry& t : childTries(e)) out += t.describe() + "\n";
    for (auto& o : e.world().objects())
        if (auto* tool = o->tryGet<DragTool>(); tool && o->activeInHierarchy() && !o->destroying())
            out += o->path() + (tool->AllowToDrag && hasEnabledCollider(*o) ? " follows\n" : " stays\n");
    return out;
}

// Gives the try through the pointer and lets go; "" or what the driver could not do.
inline std::string perform(Driver& d, const ChildTry& t) {
    auto glide = [&d, &t](float seconds) {
        const int frames = std::max(1, int(seconds / Driver::kFrame + 0.5f));
        for (int i = 1; i <= frames; ++i) {
            const float f = float(i) / float(frames);
            if (auto e = d.moveTo({t.from.x + (t.to.x - t.from.x) * f, t.from.y + (t.to.y - t.from.y) * f}); !e.empty()) return e;
        }
        return std::string();
    };
    if (auto e = d.pressAt(t.from); !e.empty()) return e;
    std::string e;
    switch (t.kind) {
    case ChildTry::Kind::FastDrag: e = glide(kFastDragSeconds); break;
    case ChildTry::Kind::SlowDrag: e = glide(kSlowSeconds); break;
    case ChildTry::Kind::Hold: e = d.wait(kSlowSeconds); break;
    case ChildTry::Kind::TapTwice:
        if (e = d.release(); e.empty()) e = d.wait(0.1f);
        if (e.empty()) e = d.pressAt(t.from);
        break;
    }
    const std::string released = d.release();
    return e.empty() ? released : e;
}

} // namespace pc::test
