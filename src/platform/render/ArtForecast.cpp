#include "platform/render/ArtForecast.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>

#include "platform/anim/Animator.h"
#include "platform/core/Log.h"
#include "platform/data/Assets.h"
#include "platform/data/Registry.h"
#include "platform/render/Camera.h"
#include "platform/render/DrawList.h"
#include "platform/render/DrawListBuilder.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Screen.h"
#include "platform/render/SizeGrid.h"
#include "platform/render/SpriteMesh.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/SceneHost.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/SceneSource.h"
#include "platform/scene/Services.h"
#include "platform/scene/World.h"

namespace pc {
namespace {

// The scratch copy's scene handle: never a loaded scene's (those count up from 1).
constexpr int kForecastScene = -998;

class Forecast {
public:
    Forecast(const SceneHost& host, const Camera& camera, DrawList& out, ArtAlternates* alternates, DrawList& resting)
        : host_(host), assets_(host.services().need<AssetCatalogue>()), registry_(host.services().need<Registry>()),
          camera_(camera), out_(out), resting_(resting), alternates_(alternates),
          pxPerUnitX_(float(host.services().need<Screen>().width()) / (2 * camera.orthographicSize * camera.aspect)),
          pxPerUnitY_(float(host.services().need<Screen>().height()) / (2 * camera.orthographicSize)) {}

    // Every picture of `o` and its children as placed now.
    void subtree(SceneObject& o) {
        addForeseenArt(host_, camera_, o, out_);
        for (int i = 0; i < o.childCount(); ++i)
            if (SceneObject* c = o.tryChild(i)) subtree(*c);
    }

    // The sizes the scene reaches later: zero-scaled objects grown, animation end poses, where
    // bars and pulses may rest; and
    // pictures whose size the scene data cannot say, at their own size on this screen, so that
    // whatever size they are drawn at a texture of them is held to draw until that size is made.
    void later(SceneObject& o) {
        const Vec3 s = o.transform().localScale();
        if (s.x == 0 || s.y == 0) withScale(o, {1, 1, s.z == 0 ? 1 : s.z});
        if (auto* a = o.tryGet<Animator>()) clipEnds(o, *a);
        for (auto& comp : o.components()) {
            if (comp->destroying()) continue;
            if (auto* p = dynamic_cast<const ParticleSystem*>(comp.get())) {
                ownSize(p->sprite, {p->startSize, p->startSize});
            } else if (auto* r = dynamic_cast<const SpriteRenderer*>(comp.get())) {
                if (r->drawMode == SpriteDrawMode::Sized && (r->size.x == 0 || r->size.y == 0)) growingBar(*r);
            } else if (dynamic_cast<const Behaviour*>(comp.get()) && !dynamic_cast<const Animator*>(comp.get())) {
                stock(*comp);
                scriptPulses(*comp);
            }
        }
        for (int i = 0; i < o.childCount(); ++i)
            if (SceneObject* c = o.tryChild(i)) later(*c);
    }

private:
    void withScale(SceneObject& o, Vec3 scale) {
        Transform& t = o.transform();
        const Vec3 was = t.localScale();
        t.setLocalScale(scale);
        subtree(o);
        t.setLocalScale(was);
    }

    void clipEnds(SceneObject& o, const Animator& a) {
        if (a.clip.empty()) return;
        std::string error;
        const auto clip = animationClip(assets_, a.clip, error);
        if (!clip) return;   // the scene's load reports it
        for (const AnimationState& state : clip->states)
            for (const AnimationTrack& track : state.tracks) {
                SceneObject* target = animationTarget(o, track.path);
                if (!target) continue;
                if (track.property == AnimationTrack::Property::Scale && !track.values.empty()) {
                    const auto& v = track.values.back();
                    withScale(*target, {v[0], v[1], v[2]});
                    if (state.loop) pulse(*target, track);
                } else if (track.property == AnimationTrack::Property::Sprite) {
                    auto* r = target->tryGet<SpriteRenderer>();
                    if (!r) continue;
                    const Sprite was = r->sprite;
                    for (const AssetInfo* picture : track.sprites) {
                        if (!picture) continue;
                        r->sprite = Sprite(picture);
                        addForeseenArt(host_, camera_, *target, out_);
                    }
                    r->sprite = was;
                }
            }
    }

    // A looping scale of a little (a button's pulse) may be stopped anywhere on its way, and the
    // picture then rests at that size (a button pressed mid-pulse): every grid size it passes.
    // A wider loop passes through too many sizes to make ahead; the worker makes where it rests.
    void pulse(SceneObject& target, const AnimationTrack& track) {
        Vec3 lo{track.values[0][0], track.values[0][1], track.values[0][2]}, hi = lo;
        for (const auto& v : track.values)
            lo = {std::min(lo.x, v[0]), std::min(lo.y, v[1]), std::min(lo.z, v[2])}, hi = {std::max(hi.x, v[0]), std::max(hi.y, v[1]), std::max(hi.z, v[2])};
        pulse(target, lo, hi);
    }

    // The same for a script's own pulses (by tween), as its class declares them.
    void scriptPulses(const Component& c) {
        const ClassDescriptor* d = registry_.find(std::type_index(typeid(c)));
        if (!d) return;
        for (const ClassDescriptor::Scaled& s : d->scales) {
            SceneObject* o = s.object(c);
            if (!o) continue;
            const Vec3 own = o->transform().localScale();
            pulse(*o, {std::min(own.x, s.to.x), std::min(own.y, s.to.y), own.z}, {std::max(own.x, s.to.x), std::max(own.y, s.to.y), own.z});
        }
    }

    void pulse(SceneObject& target, Vec3 lo, Vec3 hi) {
        constexpr float kWidest = 1.5f;
        if (!(lo.x > 0 && lo.y > 0 && hi.x <= kWidest * lo.x && hi.y <= kWidest * lo.y)) return;
        const size_t a = out_.commands().size();
        withScale(target, lo);   // the subtree at its smallest; its sizes grow in proportion
        const size_t b = out_.commands().size();
        for (size_t i = a; i < b; ++i) {
            const DrawCommand from = out_.commands()[i];   // a copy: the list grows
            const float w0 = from.dest.w / from.source.w, h0 = from.dest.h / from.source.h;
            const float w1 = w0 * hi.x / lo.x, h1 = h0 * hi.y / lo.y;
            const int steps = int(std::ceil(std::max(w1 - w0, h1 - h0)));
            PixelSize last;
            for (int k = 1; k <= steps && k < 1 << 12; ++k) {   // one a pixel
                const float t = float(k) / float(steps);
                const PixelSize g = gridSize({int(std::lround(w0 + t * (w1 - w0))), int(std::lround(h0 + t * (h1 - h0)))});
                // A frame draws from a size within 3 % of its grid size: the smallest is made.
                const bool nearSmallest = std::abs(g.w - w0) <= 0.03f * w0 && std::abs(g.h - h0) <= 0.03f * h0;
                if (g == last || nearSmallest) continue;
                last = g;
                DrawCommand c = from;
                c.dest.w = float(g.w) * from.source.w, c.dest.h = float(g.h) * from.source.h;
                resting_.add(std::move(c));
            }
        }
    }

    // The pictures and meshes a script's fields name: what it may put on a renderer later.
    void stock(const Component& c) {
        const ClassDescriptor* d = registry_.find(std::type_index(typeid(c)));
        if (!d) return;
        for (const FieldDesc& f : d->fields) {
            if (!f.art) continue;
            sprites_.clear(), meshes_.clear();
            f.art(c, sprites_, meshes_);
            for (const Mesh& mesh : meshes_) {
                std::string error;
                if (const auto m = mesh ? spriteMesh(assets_, mesh, error) : nullptr) sprites_.push_back(m->sprite);
            }
            for (const Sprite& picture : sprites_) ownSize(picture, picture.worldSize());
            choices(sprites_);
        }
    }

    // One field's pictures of one own size are choices of one kind (the colours of a brush):
    // pictures of other sizes are other things (a hat, a shoe) and are drawn elsewhere.
    void choices(const std::vector<Sprite>& pictures) {
        if (!alternates_) return;
        std::vector<const AssetInfo*> left;
        for (const Sprite& p : pictures)
            if (p && std::find(left.begin(), left.end(), p.info()) == left.end()) left.push_back(p.info());
        while (!left.empty()) {
            const AssetInfo* first = left.front();
            std::vector<const AssetInfo*> kind;
            std::erase_if(left, [&](const AssetInfo* a) {
                const bool same = a->width == first->width && a->height == first->height;
                if (same) kind.push_back(a);
                return same;
            });
            if (kind.size() > 1) alternates_->push_back(std::move(kind));
        }
    }

    // A bar that grows from nothing: its picture whole, and every length on the size grid it
    // may rest at on the way there (how far it has filled whenever the player pauses differs
    // from game to game). Shorter than half its thickness, a bar's rounded ends hardly show.
    void growingBar(const SpriteRenderer& r) {
        ownSize(r.sprite, r.sprite.worldSize());
        if (!r.sprite) return;
        const bool wide = r.size.x == 0;   // fills along its width
        const Vec2 own = r.sprite.worldSize();
        const float across = wide ? (r.size.y > 0 ? r.size.y : own.y) * pxPerUnitY_ : (r.size.x > 0 ? r.size.x : own.x) * pxPerUnitX_;
        const float along = wide ? own.x * pxPerUnitX_ : own.y * pxPerUnitY_;
        if (!(across >= 1) || !(along >= 1) || along > 1 << 14) return;
        int last = 0;
        for (int v = std::max(1, int(across / 2)); v <= int(along); ++v) {
            const int g = gridSize({v, v}).w;
            if (g == last) continue;
            last = g;
            DrawCommand c;
            c.image = r.sprite.info();
            c.dest = wide ? Rect{0, 0, float(g), across} : Rect{0, 0, across, float(g)};
            resting_.add(std::move(c));
        }
    }

    void ownSize(const Sprite& picture, Vec2 worldSize) {
        if (!picture) return;
        DrawCommand c;
        c.image = picture.info();
        c.dest = {0, 0, worldSize.x * pxPerUnitX_, worldSize.y * pxPerUnitY_};
        if (c.dest.w > 0 && c.dest.h > 0) out_.add(std::move(c));
    }

    const SceneHost& host_;
    AssetCatalogue& assets_;
    const Registry& registry_;
    const Camera& camera_;
    DrawList& out_;
    DrawList& resting_;   // sizes a picture may come to rest at
    ArtAlternates* alternates_;
    float pxPerUnitX_, pxPerUnitY_;
    std::vector<Sprite> sprites_;
    std::vector<Mesh> meshes_;
};

// The scene's own main camera (else any of its cameras), else the one drawing now.
const Camera* cameraOf(const SceneHost& host, const std::vector<SceneObject*>& roots) {
    const Camera* any = nullptr;
    std::vector<const SceneObject*> open(roots.begin(), roots.end());
    while (!open.empty()) {
        const SceneObject* o = open.back();
        open.pop_back();
        if (const Camera* c = o->tryGet<Camera>()) {
            if (o->tag() == "MainCamera") return c;
            if (!any) any = c;
        }
        for (int i = 0; i < o->childCount(); ++i)
            if (const SceneObject* c = o->tryChild(i)) open.push_back(c);
    }
    return any ? any : host.mainCamera();
}

} // namespace

int takeArtForecast(SceneHost& host, DrawList& out, ArtAlternates* alternates, DrawList* resting) {
    out.clear();
    if (alternates) alternates->clear();
    if (resting) resting->clear();
    const int index = host.scenes().takeForeseen();
    const SceneEntry* entry = index >= 0 ? host.scenes().entry(index) : nullptr;
    if (!entry) return -1;
    const auto started = std::chrono::steady_clock::now();
    SceneSource::Result scene = host.sceneSource().instantiate(host.world(), entry->file, kForecastScene);
    if (!scene.ok) {
        // Nothing of it stays; loading the scene itself says what is wrong with it.
        Log::debug("no art forecast for scene " + std::to_string(index) + ": it does not build");
        return -1;
    }
    const Camera* camera = cameraOf(host, scene.roots);
    if (camera) {
        Forecast forecast(host, *camera, out, alternates, resting ? *resting : out);
        for (SceneObject* root : scene.roots) forecast.subtree(*root);
        for (SceneObject* root : scene.roots) forecast.later(*root);
    }
    host.world().destroyScene(kForecastScene);
    char line[120];
    std::snprintf(line, sizeof line, "art forecast for scene %d: %zu pictures at their sizes (%.2f ms)", index, out.commands().size(),
                  std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count());
    Log::debug(line);
    return camera ? index : -1;
}

} // namespace pc
