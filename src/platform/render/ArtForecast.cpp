#include "platform/render/ArtForecast.h"

#include <chrono>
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
    Forecast(const SceneHost& host, const Camera& camera, DrawList& out)
        : host_(host), assets_(host.services().need<AssetCatalogue>()), registry_(host.services().need<Registry>()),
          camera_(camera), out_(out),
          pxPerUnitX_(float(host.services().need<Screen>().width()) / (2 * camera.orthographicSize * camera.aspect)),
          pxPerUnitY_(float(host.services().need<Screen>().height()) / (2 * camera.orthographicSize)) {}

    // Every picture of `o` and its children as placed now.
    void subtree(SceneObject& o) {
        addForeseenArt(host_, camera_, o, out_);
        for (int i = 0; i < o.childCount(); ++i)
            if (SceneObject* c = o.tryChild(i)) subtree(*c);
    }

    // The sizes the scene reaches later: zero-scaled objects grown, animation end poses; and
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
                // A bar that grows from nothing.
                if (r->drawMode == SpriteDrawMode::Sized && (r->size.x == 0 || r->size.y == 0)) ownSize(r->sprite, r->sprite.worldSize());
            } else if (dynamic_cast<const Behaviour*>(comp.get()) && !dynamic_cast<const Animator*>(comp.get())) {
                stock(*comp);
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

    // The pictures and meshes a script's fields name: what it may put on a renderer later.
    void stock(const Component& c) {
        const ClassDescriptor* d = registry_.find(std::type_index(typeid(c)));
        if (!d) return;
        sprites_.clear(), meshes_.clear();
        for (const FieldDesc& f : d->fields)
            if (f.art) f.art(c, sprites_, meshes_);
        for (const Sprite& picture : sprites_) ownSize(picture, picture.worldSize());
        for (const Mesh& mesh : meshes_) {
            std::string error;
            if (const auto m = mesh ? spriteMesh(assets_, mesh, error) : nullptr) ownSize(m->sprite, m->sprite.worldSize());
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

int takeArtForecast(SceneHost& host, DrawList& out) {
    out.clear();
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
        Forecast forecast(host, *camera, out);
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
