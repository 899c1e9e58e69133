/*
 * Turns the world's components into draw commands, either for a live frame or as a forecast. A
 * frame goes through the world's objects, adds their world components and the elements under
 * top-level canvases, then sorts the list. A forecast handles one object, appends without clearing
 * or sorting, and keeps art that is hidden or out of view. Both use the same sizing code, so a
 * forecast size follows the arithmetic of the drawn one. Apart from this, the last function
 * gathers the distinct image assets that objects refer to.
 */
#include "platform/render/DrawListBuilder.h"

#include <algorithm>
#include <cmath>

#include "platform/render/Affine2D.h"
#include "platform/render/Camera.h"
#include "platform/render/DrawList.h"
#include "platform/render/DrawSource.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Screen.h"
#include "platform/render/SpriteMesh.h"
#include "platform/render/SpriteMeshRenderer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/SceneHost.h"
#include "platform/scene/Services.h"
#include "platform/scene/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"

namespace pc {
namespace {

// The layer outranks the sorting order: a sprite of order 1000 on layer 0 still draws beneath UI
// of order 0 on layer 1.
constexpr int kWorldLayer = 0;
constexpr int kScreenUiLayer = 1;
constexpr int kAboveUiLayer = 2;   // sprites asked to draw over the UI

Color operator*(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

// Accepts null, so a tryGet result can be passed straight in.
bool usable(const Component* c) { return c && c->enabled() && !c->destroying(); }

// Whether a command can show any pixel of the view (rotation taken into account).
bool onScreen(const DrawCommand& c, float viewW, float viewH) {
    if (c.color.a == 0 || c.dest.w <= 0 || c.dest.h <= 0) return false;
    Rect r = c.dest;
    if (c.rotation != 0) {
        // The corner farthest from the pivot gives a circle that holds the quad at any angle: 30
        // by 40 about its centre has radius 25, so a 50 by 50 box is tested. This may keep a quad
        // that just misses the view, but does not drop one that shows.
        const float px = c.dest.x + c.dest.w * c.pivot.x, py = c.dest.y + c.dest.h * c.pivot.y;
        const float dx = std::max(c.pivot.x, 1 - c.pivot.x) * c.dest.w, dy = std::max(c.pivot.y, 1 - c.pivot.y) * c.dest.h;
        const float radius = std::sqrt(dx * dx + dy * dy);
        r = {px - radius, py - radius, 2 * radius, 2 * radius};
    }
    return r.x < viewW && r.y < viewH && r.x + r.w > 0 && r.y + r.h > 0;
}

class Builder {
public:
    // `forecast`: what an object will draw once it shows (addForeseenArt), not what shows now.
    Builder(const SceneHost& host, DrawList& out, const Camera* camera, bool forecast = false)
        : host_(host), screen_(host.services().need<Screen>()), out_(out), camera_(camera), forecast_(forecast),
          viewW_(float(screen_.width())), viewH_(float(screen_.height())) {
        // A 1200 by 800 view at size 5 and aspect 1.5 gives 80 pixels a unit on both axes. Without
        // a camera both stay 0, and world components and world-space canvases are skipped.
        if (camera_) {
            pxPerUnitX_ = viewW_ / (2 * camera_->orthographicSize * camera_->aspect);
            pxPerUnitY_ = viewH_ / (2 * camera_->orthographicSize);
        }
    }

    void run() {
        out_.clear();
        out_.background = camera_ ? Color32::from(camera_->backgroundColor) : Color32{0, 0, 0, 255};
        for (auto& o : host_.world().objects()) {
            if (!o->activeInHierarchy() || o->destroying()) continue;
            if (camera_) addWorldComponents(*o);
            if (Canvas* c = o->tryGet<Canvas>(); usable(c) && !parentCanvas(*o)) addCanvas(*o, *c);
        }
        // The sort is stable, so commands equal in layer and order keep the order in which they
        // were added above.
        out_.sort();
    }

    // Does not descend to children; the caller walks them. The UI layer is passed whatever the
    // canvas's mode, which touches the command's rotation and sorting but not its size.
    void foresee(const SceneObject& o) {
        if (o.destroying()) return;
        addWorldComponents(o);
        if (auto* rt = o.tryGet<RectTransform>(); rt && !rt->destroying())
            if (Canvas* c = rt->canvas()) addElement(o, *rt, c->object(), kScreenUiLayer, 0);
    }

private:
    static Canvas* parentCanvas(const SceneObject& o) {
        for (SceneObject* p = o.parent(); p; p = p->parent())
            if (Canvas* c = p->tryGet<Canvas>(); usable(c)) return c;
        return nullptr;
    }

    // A component that draws now, or in a forecast one that may draw later.
    bool draws(const Component* c) const { return forecast_ ? c && !c->destroying() : usable(c); }

    // Needs camera_ to be set, as the paths below dereference it: run() checks first, and a
    // forecast is given one by reference.
    void addWorldComponents(const SceneObject& o) {
        for (auto& comp : o.components()) {
            if (!draws(comp.get())) continue;
            if (auto* s = dynamic_cast<const SpriteRenderer*>(comp.get())) {
                if (s->sprite)
                    addSprite(o, s->sprite, s->color, s->drawSize(), s->pivot, s->flipX, s->flipY, s->sortingOrder,
                              s->aboveUi ? kAboveUiLayer : kWorldLayer);
            } else if (auto* m = dynamic_cast<const SpriteMeshRenderer*>(comp.get())) {
                // Without geometry the mesh's sprite is drawn flat, at its own size and centred on
                // the object.
                if (m->geometry()) addMesh(o, *m);
                else if (m->sprite) addSprite(o, m->sprite, m->color, m->sprite.worldSize(), {0.5f, 0.5f}, false, false, m->sortingOrder);
            } else if (auto* d = dynamic_cast<const DrawSource*>(comp.get()); d && !forecast_) {
                // These write to the list themselves, so their commands do not pass the visibility
                // test in add().
                d->addDrawCommands(out_, *camera_, screen_);
            }
        }
    }

    // A picture of `size` world units whose pivot (0..1, y up) sits at the object's position.
    void addSprite(const SceneObject& o, const Sprite& sprite, Color color, Vec2 size, Vec2 pivot, bool flipX, bool flipY,
                   int order, int layer = kWorldLayer) {
        const Transform& t = o.transform();
        const Vec3 scale = t.lossyScale();
        // Only the magnitude of the scale sets the size: 2 units at scale -1.5 and 80 pixels a
        // unit are 240 pixels wide. The sign goes into the flip.
        const float w = size.x * std::abs(scale.x) * pxPerUnitX_, h = size.y * std::abs(scale.y) * pxPerUnitY_;
        // A negative scale mirrors like a flip; the picture mirrors about its pivot.
        const bool fx = flipX != (scale.x < 0), fy = flipY != (scale.y < 0);
        // Mirroring moves a pivot at 0.25 to 0.75, which keeps the same spot of the picture on the
        // object's position.
        const float px = fx ? 1 - pivot.x : pivot.x, py = fy ? 1 - pivot.y : pivot.y;
        const Vec3 at = camera_->worldToScreenPoint(t.position());
        DrawCommand c;
        c.image = sprite.info();
        // Pivot y counts up while dest y counts down, hence 1 - py: with a pivot at the bottom (0)
        // and h 100, the top edge is at.y - 100 and the picture stands on the object.
        c.dest = {at.x - w * px, at.y - h * (1 - py), w, h};
        c.pivot = {px, 1 - py};
        // The command's angle is clockwise on a y-down screen, so the world angle changes sign.
        c.rotation = -t.eulerAngles().z;
        c.flipX = fx, c.flipY = fy;
        c.color = Color32::from(color);
        c.layer = layer;
        c.order = order;
        add(std::move(c));
    }

    // A skinned mesh: its triangles where the rig holds them, the picture rasterised at its
    // unbent drawn size.
    void addMesh(const SceneObject& o, const SpriteMeshRenderer& r) {
        const SpriteMesh& m = *r.geometry();
        if (!m.sprite) return;
        // True from addRigidMesh means handled, even if nothing was added, so a flat or culled
        // mesh stops here. Only a shearing map goes on to the triangles.
        if (Affine2D a; r.rigid(a) && addRigidMesh(m, a, r)) return;
        if (!r.skin(skinned_)) return;
        MeshGeometry g;
        g.positions.reserve(skinned_.size());
        // Inverted bounds let the first vertex set all four; with no vertices a frame's extent
        // test below fails and nothing is added.
        float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
        for (const Vec2& p : skinned_) {
            // On whole pixels: a mesh at rest then copies its picture pixel for pixel.
            const Vec3 s = camera_->worldToScreenPoint({p.x, p.y, 0});
            g.positions.push_back({std::round(s.x), std::round(s.y)});
            x0 = std::min(x0, s.x), y0 = std::min(y0, s.y), x1 = std::max(x1, s.x), y1 = std::max(y1, s.y);
        }
        g.uvs = m.uvs;
        g.triangles = m.triangles;
        const Vec3 scale = o.transform().lossyScale();
        const Vec2 size = m.sprite.worldSize();
        const float w = size.x * std::abs(scale.x) * pxPerUnitX_, h = size.y * std::abs(scale.y) * pxPerUnitY_;
        DrawCommand c;
        c.image = m.sprite.info();
        // An extent from 100 to 300 with a picture 160 wide gives x = 120: the centres meet,
        // though the widths differ.
        c.dest = {(x0 + x1 - w) * 0.5f, (y0 + y1 - h) * 0.5f, w, h};
        c.color = Color32::from(r.color);
        c.layer = kWorldLayer;
        c.order = r.sortingOrder;
        // Culled by the triangles' own extent; the picture's size only sets its raster.
        const Rect extent{x0, y0, x1 - x0, y1 - y0};
        // Tested here and added directly, because add() would judge by dest, and bent triangles
        // can reach the view where dest does not. A forecast skips the test.
        if (!forecast_ && (c.color.a == 0 || w <= 0 || h <= 0 || !(extent.x < viewW_ && extent.y < viewH_ && x1 > 0 && y1 > 0))) return;
        // Stored only after culling, so a dropped mesh leaves no geometry behind. The index is
        // valid only for this list's meshes.
        c.mesh = out_.addMesh(std::move(g));
        out_.add(std::move(c));
    }

    // A mesh that one transform moves without shearing it: one picture, turned and scaled
    // (far cheaper to draw than its triangles). False when the map shears.
    bool addRigidMesh(const SpriteMesh& m, const Affine2D& a, const SpriteMeshRenderer& r) {
        // (a, b) is where the map sends the x axis: its length is the horizontal scale, its angle
        // the rotation.
        const float sx = std::sqrt(a.a * a.a + a.b * a.b);
        if (!(sx > 1e-6f)) return true;   // squashed flat: nothing to see
        // The determinant over sx is the vertical scale with its sign: a 0, b 2, c -3, d 0 gives
        // sx 2 and sy 3, a quarter turn.
        const float sy = (a.a * a.d - a.b * a.c) / sx;   // negative: mirrored
        const float sideLen = std::sqrt(a.c * a.c + a.d * a.d);
        // The dot product of the mapped axes is 0 while they stay square to each other.
        // Multiplying the limit by both lengths makes it a bound on the cosine, the same at any
        // scale.
        if (std::abs(a.a * a.c + a.b * a.d) > 1e-4f * sx * sideLen) return false;
        const Vec2 size = m.sprite.worldSize();
        const float w = size.x * sx * pxPerUnitX_, h = size.y * std::abs(sy) * pxPerUnitY_;
        // sx is positive, so any mirroring lands in y: a map that mirrors only x (a -1, d 1) comes
        // out as a half turn plus a vertical flip, which looks the same.
        const bool fy = sy < 0;
        const float py = fy ? 1 - m.pivot.y : m.pivot.y;
        const Vec3 at = camera_->worldToScreenPoint({a.tx, a.ty, 0});
        DrawCommand c;
        c.image = m.sprite.info();
        c.dest = {at.x - w * m.pivot.x, at.y - h * (1 - py), w, h};
        c.pivot = {m.pivot.x, 1 - py};
        c.rotation = -std::atan2(a.b, a.a) * 57.29578f;
        c.flipY = fy;
        c.color = Color32::from(r.color);
        c.layer = kWorldLayer;
        c.order = r.sortingOrder;
        add(std::move(c));
        return true;
    }

    void addCanvas(const SceneObject& root, const Canvas& canvas) {
        // A world-space canvas needs the camera to be placed; a screen-space one draws without it.
        if (canvas.renderMode == CanvasMode::WorldSpace && !camera_) return;
        const int layer = canvas.renderMode == CanvasMode::ScreenSpace ? kScreenUiLayer : kWorldLayer;
        walk(root, root, layer, canvas.sortingOrder);
    }

    // Depth first in child order, so later siblings and children draw over earlier ones.
    void walk(const SceneObject& o, const SceneObject& root, int layer, int order) {
        if (!o.activeInHierarchy() || o.destroying()) return;
        if (&o != &root)
            if (Canvas* c = o.tryGet<Canvas>(); usable(c)) return;  // a nested canvas draws as its own root
        // A disabled RectTransform hides just its own element; the children are still walked. An
        // inactive object ends its whole subtree above.
        if (auto* rt = o.tryGet<RectTransform>(); usable(rt)) addElement(o, *rt, root, layer, order);
        for (const Transform* child : o.transform().children()) walk(child->object(), root, layer, order);
    }

    void addElement(const SceneObject& o, const RectTransform& rt, const SceneObject& root, int layer, int order) {
        const Rect rect = rt.screenRect();
        if (rect.w <= 0 || rect.h <= 0) return;
        // White leaves colours unchanged when multiplied. The tint comes from a button on this
        // same object, so it does not reach pictures or labels on its children.
        Color tint{1, 1, 1, 1};
        // A button locked by disabling its component looks locked as well, not live.
        if (auto* b = o.tryGet<Button>(); b && !b->destroying())
            tint = !b->enabled() || !b->interactable ? b->disabledColor : b->isPressed() ? b->pressedColor : b->normalColor;
        const Vec3 scale = o.transform().lossyScale();
        DrawCommand base;
        base.dest = rect;
        base.pivot = {rt.pivot.x, 1 - rt.pivot.y};
        // On the screen layer the canvas root's own turn is taken out: an element at 45 degrees
        // under a root at 30 is drawn at -15. On the world layer the full angle stays.
        base.rotation = -(o.transform().eulerAngles().z - (layer == kScreenUiLayer ? root.transform().eulerAngles().z : 0));
        base.flipX = scale.x < 0, base.flipY = scale.y < 0;
        base.layer = layer;
        base.order = order;

        for (auto& comp : o.components()) {
            if (!draws(comp.get())) continue;
            if (auto* img = dynamic_cast<const Image*>(comp.get())) {
                DrawCommand c = base;
                // Without a sprite this stays null and the command is a plain rectangle, which a
                // forecast drops in add().
                c.image = img->sprite.info();
                c.color = Color32::from(img->color * tint);
                // A forecast keeps the picture whole, since the cut uses part of a picture
                // rasterised at full size.
                if (img->type == ImageType::Filled && !forecast_) {
                    const float fill = std::clamp(img->fillAmount, 0.0f, 1.0f);
                    // Cut, not scaled: the left part of the picture at its full size.
                    c.source.w = fill;
                    // An element 200 wide at x 100 with fill 0.25 becomes 50 wide; mirrored, the
                    // cut part sits at the right edge, x 250.
                    c.dest.w = rect.w * fill;
                    if (base.flipX) c.dest.x = rect.x + rect.w - c.dest.w;
                    // Unflipped, pivot 0.5 at fill 0.25 becomes 2: two cut widths of 50 reach the
                    // whole element's centre. At fill 0 the command has no width, and add() drops
                    // it before reading the pivot.
                    c.pivot.x = rt.pivot.x / fill;  // the element's pivot, as a fraction of the cut part
                }
                add(std::move(c));
            } else if (auto* raw = dynamic_cast<const RawImage*>(comp.get())) {
                // The command borrows the run-time pixels by raw pointer and does not keep them
                // alive.
                DrawCommand c = base;
                // A run-time picture (a download) is a PixelImage; it takes the place of the asset.
                c.pixels = raw->runtimeTexture.get();
                if (!c.pixels) c.image = raw->texture.info();
                // Unlike an Image, a RawImage with no picture draws nothing rather than a plain
                // rectangle.
                if (!c.pixels && !c.image) continue;
                c.color = Color32::from(raw->color * tint);
                add(std::move(c));
            } else if (auto* text = dynamic_cast<const Text*>(comp.get())) {
                if (text->text.empty() || forecast_) continue;
                DrawCommand c = base;
                c.text = text->text;
                // Reference pixels to view pixels as the element's rectangle is scaled.
                c.fontSize = rt.size.y > 0 ? text->fontSize * rect.h / rt.size.y : text->fontSize * viewW_ / Canvas::kReferenceWidth;
                c.color = Color32::from(text->color * tint);
                add(std::move(c));
            }
        }
    }

    // A frame keeps what may show a pixel; a forecast keeps image assets with a positive size,
    // wherever they lie and however transparent, as they may show later.
    void add(DrawCommand c) {
        if (forecast_ ? c.image && c.dest.w > 0 && c.dest.h > 0 : onScreen(c, viewW_, viewH_)) out_.add(std::move(c));
    }

    const SceneHost& host_;
    const Screen& screen_;
    DrawList& out_;
    // Null when a frame has no main camera.
    const Camera* camera_;
    bool forecast_;
    float viewW_, viewH_;
    float pxPerUnitX_ = 0, pxPerUnitY_ = 0;
    // Scratch for skinned vertices, a member so that its storage is reused from mesh to mesh.
    std::vector<Vec2> skinned_;
};

} // namespace

// With no main camera the background is black and only screen-space canvases draw.
void buildDrawList(const SceneHost& host, DrawList& out) { Builder(host, out, host.mainCamera()).run(); }

// Appends to the list, so one list can collect many objects; clearing it is up to the caller.
void addForeseenArt(const SceneHost& host, const Camera& camera, const SceneObject& object, DrawList& out) {
    Builder(host, out, &camera, true).foresee(object);
}

// Only destruction is tested, so pictures of inactive objects and disabled components are
// included.
void collectSceneImages(const World& world, std::vector<const AssetInfo*>& out) {
    out.clear();
    auto add = [&](const AssetInfo* a) {
        if (a) out.push_back(a);
    };
    for (auto& o : world.objects()) {
        if (o->destroying()) continue;
        for (auto& comp : o->components()) {
            const Component* c = comp.get();
            if (auto* s = dynamic_cast<const SpriteRenderer*>(c)) add(s->sprite.info());
            else if (auto* m = dynamic_cast<const SpriteMeshRenderer*>(c)) {
                add(m->sprite.info());
                // The geometry names its own sprite, which is collected besides the renderer's;
                // duplicates go at the end.
                if (const SpriteMesh* g = m->geometry()) add(g->sprite.info());
            }
            else if (auto* p = dynamic_cast<const ParticleSystem*>(c)) add(p->sprite.info());
            else if (auto* i = dynamic_cast<const Image*>(c)) add(i->sprite.info());
            else if (auto* r = dynamic_cast<const RawImage*>(c)) add(r->texture.info());
        }
    }
    // unique removes only neighbouring duplicates, so the sort must come first. The order is by
    // address and carries no meaning.
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
}

} // namespace pc
