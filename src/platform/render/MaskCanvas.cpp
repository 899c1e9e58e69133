/*
 * Holds two pixel buffers, the start picture and the working copy that the brush edits, and passes
 * the working one to the draw list by pointer. The buffers are made once, on creation or by the
 * first call that has to change pixels; until then drawing adds nothing. The per-frame update
 * turns the followed object's movement into dabs, which are mapped from world space to pixels and
 * written in place. The dab helpers only report whether a pixel changed, so whoever calls them
 * must raise the image's version, or the texture stays stale.
 */
#include "platform/render/MaskCanvas.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>

#include "platform/core/Log.h"
#include "platform/data/Assets.h"
#include "platform/input/Input.h"
#include "platform/render/ImageDecoder.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/World.h"

namespace pc {

// `out` is written only after all four elements pass, so a failed read leaves the old colour:
// [255, 128, 0, 256] is refused at its last element and changes nothing.
bool FieldCodec<Color32>::read(const DataNode& n, Color32& out, BindContext& ctx) {
    if (n.kind() != DataNode::Kind::Array || n.size() != 4) {
        ctx.error("expected [r, g, b, a] with each 0..255, got " + n.dump());
        return false;
    }
    uint8_t v[4];
    for (size_t i = 0; i < 4; ++i) {
        const DataNode e = n.at(i);
        if (e.kind() != DataNode::Kind::Int || e.asInt() < 0 || e.asInt() > 255) {
            ctx.error("expected [r, g, b, a] with each 0..255, got " + n.dump());
            return false;
        }
        v[i] = uint8_t(e.asInt());
    }
    out = {v[0], v[1], v[2], v[3]};
    return true;
}

namespace {

// A layer of soap bubbles: soft white discs with a light blue rim, always the same layout.
void drawBubbles(PixelImage& img) {
    // The fixed seed gives every canvas of one size the same bubbles. It must not be zero, since
    // xorshift would then return zero for ever.
    uint32_t seed = 0x9E3779B9u;
    auto next = [&seed] {
        seed ^= seed << 13, seed ^= seed >> 17, seed ^= seed << 5;
        // The low 24 bits over 2^24 give a value from 0 up to, but not including, 1, which a float
        // holds exactly.
        return float(seed & 0xFFFFFF) / float(0x1000000);
    };
    const int w = img.width, h = img.height;
    const float unit = float(std::min(w, h));
    // The count grows with the area measured in squares of the shorter side: 256 x 256 gets 40
    // bubbles, 512 x 256 gets 80.
    const int count = std::max(12, int(float(w) * float(h) / (unit * unit) * 40));
    for (int i = 0; i < count; ++i) {
        const float cx = next() * float(w), cy = next() * float(h);
        const float r = unit * (0.05f + 0.08f * next());
        const int x0 = std::max(0, int(cx - r)), x1 = std::min(w - 1, int(cx + r));
        const int y0 = std::max(0, int(cy - r)), y1 = std::min(h - 1, int(cy + r));
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) {
                const float d = std::hypot(float(x) + 0.5f - cx, float(y) + 0.5f - cy) / r;
                if (d > 1) continue;
                uint8_t* p = &img.rgba[(size_t(y) * size_t(w) + size_t(x)) * 4];
                const bool rim = d > 0.82f;
                p[0] = rim ? 150 : 245, p[1] = rim ? 215 : 250, p[2] = 255;
                // Where bubbles overlap, the later one sets the colour but the higher alpha stays,
                // so a rim's 235 is not lowered to 200 by a disc drawn over it.
                p[3] = std::max<uint8_t>(p[3], rim ? 235 : 200);
            }
    }
}

} // namespace

// An explicit size counts only when both sides are positive; {3, -1} is ignored as a whole.
Vec2 MaskCanvas::quadSize() const {
    if (size.x > 0 && size.y > 0) return size;
    if (image) return image.worldSize();
    return {4, 4};
}

void MaskCanvas::build() {
    built_ = true;
    const Vec2 q = quadSize();
    // A 4-unit quad at 64 pixels per unit is 256 pixels wide. The clamp keeps the buffer from
    // being empty and limits it to 64 MiB; painting maps by fractions of the quad, so a clamped
    // canvas is only coarser.
    const int w = std::clamp(int(std::lround(q.x * pixelsPerUnit)), 1, 4096);
    const int h = std::clamp(int(std::lround(q.y * pixelsPerUnit)), 1, 4096);
    start_.width = w, start_.height = h;
    start_.rgba.assign(size_t(w) * size_t(h) * 4, 0);
    bool decoded = false;
    if (image) {
        decoded = decodeStartPicture(w, h);
        if (!decoded) Log::error("mask canvas on \"" + object().name() + "\": cannot decode " + image.path());
    }
    if (!decoded) drawBubbles(start_);
    // Set before the copy, so both images begin at version 1 and later edits count up from there.
    start_.version = 1;
    image_ = start_;
}

bool MaskCanvas::decodeStartPicture(int w, int h) {
    // Decoded once per picture and size for the process: a scene loaded again copies it.
    AssetCatalogue& assets = service<AssetCatalogue>();
    // The size is part of the key because the same file at another resolution gives different
    // pixels.
    const std::string key = "mask-canvas:" + image.info()->file + "@" + std::to_string(w) + "x" + std::to_string(h);
    if (auto kept = std::static_pointer_cast<const std::vector<uint8_t>>(assets.parsed(key))) {
        start_.rgba = *kept;
        return true;
    }
    ImageDecoder* decoder = findService<ImageDecoder>();
    // A failure is not kept, so the next canvas with this picture tries again; the caller falls
    // back to bubbles.
    if (!decoder || !decoder->decodeFile(image.info()->file, w, h, start_.rgba)) return false;
    assets.keepParsed(key, std::make_shared<const std::vector<uint8_t>>(start_.rgba));
    return true;
}

void MaskCanvas::onCreate() {
    if (!built_) build();
}

// Centre and radius are in canvas pixels, y down. The square around the dab is clipped to the
// image, so a dab wholly outside runs no loop and returns false.
bool MaskCanvas::dab(float cx, float cy, float radius) {
    const int w = image_.width, h = image_.height;
    const int x0 = std::max(0, int(std::floor(cx - radius))), x1 = std::min(w - 1, int(std::ceil(cx + radius)));
    const int y0 = std::max(0, int(std::floor(cy - radius))), y1 = std::min(h - 1, int(std::ceil(cy + radius)));
    const bool erase = paintColor.a == 0;
    bool changed = false;
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            const float dx = float(x) + 0.5f - cx, dy = float(y) + 0.5f - cy;
            // Pixel centres are tested: at centre (10, 10) with radius 1, columns and rows 9 and
            // 10 are 0.5 away and painted, while 11 is 1.5 away and left.
            if (dx * dx + dy * dy > radius * radius) continue;
            uint8_t* p = &image_.rgba[(size_t(y) * size_t(w) + size_t(x)) * 4];
            if (erase) {
                if (p[3] != 0) p[3] = 0, changed = true;
            } else if (p[0] != paintColor.r || p[1] != paintColor.g || p[2] != paintColor.b || p[3] != paintColor.a) {
                p[0] = paintColor.r, p[1] = paintColor.g, p[2] = paintColor.b, p[3] = paintColor.a;
                changed = true;
            }
        }
    return changed;
}

// Local x from -2 to 2 on a 4-unit quad becomes 0 to the full width; y is turned over, so the
// quad's top edge is row 0.
bool MaskCanvas::dabAt(Vec2 world) {
    const Vec2 q = quadSize();
    const Vec3 l = transform().inverseTransformPoint({world.x, world.y, transform().position().z});
    const float cx = (l.x / q.x + 0.5f) * float(image_.width);
    const float cy = (0.5f - l.y / q.y) * float(image_.height);
    const Vec3 s = transform().lossyScale();
    const float sx = std::abs(s.x) > 1e-6f ? std::abs(s.x) : 1.0f;
    // World radius to local, then to pixels: 0.35 at scale 2 on a 4-unit quad 256 pixels wide is
    // 0.35 / 2 / 4 * 256 = 11.2. A scale near zero counts as 1 to avoid the division.
    return dab(cx, cy, brushRadius / sx / q.x * float(image_.width));
}

bool MaskCanvas::paintAt(Vec2 world) {
    if (!built_) build();
    if (!dabAt(world)) return false;
    ++image_.version;
    return true;
}

void MaskCanvas::makeImageTransparent() {
    if (!built_) build();
    bool changed = false;
    for (size_t i = 3; i < image_.rgba.size(); i += 4)
        if (image_.rgba[i] != 0) image_.rgba[i] = 0, changed = true;
    if (changed) ++image_.version;
}

void MaskCanvas::restoreImage() {
    if (!built_) build();
    // Comparing first avoids a new version, and so an upload, when nothing was painted.
    if (image_.rgba == start_.rgba) return;
    image_.rgba = start_.rgba;
    ++image_.version;
}

// Gathered afresh on each call by walking the whole world. The pointers are not owned, so use them
// at once and do not keep them across frames.
std::vector<const MeshCollider*> MaskCanvas::surfaces() const {
    std::vector<const MeshCollider*> out;
    for (auto& o : world().objects()) {
        if (!o->activeInHierarchy() || o->destroying()) continue;
        for (auto& c : o->components()) {
            auto* m = dynamic_cast<const MeshCollider*>(c.get());
            if (m && m->enabled() && !m->destroying() && m->layer == paintLayer) out.push_back(m);
        }
    }
    return out;
}

bool MaskCanvas::overSurface(Vec2 p) const {
    for (const MeshCollider* m : surfaces())
        if (m->containsPoint(p)) return true;
    return false;
}

void MaskCanvas::onUpdate() {
    const bool down = input().mouseButton(0) || input().touchCount() > 0;
    if (!down || !followed || followed->destroying() || !followed->activeInHierarchy()) {
        // Ending the stroke here makes the next touch start at its own point instead of drawing a
        // line from the old one.
        stroking_ = false;
        return;
    }
    const Vec2 p = followed->transform().position().xy();
    // Only the frame's end point is tested; the dabs between it and the last point go down
    // untested.
    if (!overSurface(p)) {
        stroking_ = false;
        return;
    }
    // Dabs along the way from the last point, so a fast move leaves no gaps.
    const float spacing = std::max(0.01f, brushRadius * 0.5f);
    const Vec2 from = stroking_ ? last_ : p;
    const float length = std::hypot(p.x - from.x, p.y - from.y);
    // With radius 0.35 the spacing is 0.175, so a move of 1 unit takes 6 dabs. The cap of 256
    // bounds the work of a very long jump, whose dabs then lie further apart.
    const int steps = std::min(256, std::max(1, int(std::ceil(length / spacing))));
    if (!built_) build();
    bool changed = false;
    for (int i = stroking_ ? 1 : steps; i <= steps; ++i) {
        const float t = float(i) / float(steps);
        // dabAt stands before the `||` on purpose: the other way round, the first change would
        // skip the remaining dabs.
        changed = dabAt({from.x + (p.x - from.x) * t, from.y + (p.y - from.y) * t}) || changed;
    }
    if (changed) ++image_.version;  // one new version for the frame's dabs
    stroking_ = true;
    last_ = p;
}

void MaskCanvas::addDrawCommands(DrawList& list, const Camera& camera, const Screen& screen) const {
    if (!built_ || image_.width == 0) return;
    const Transform& t = transform();
    const Vec2 q = quadSize();
    const Vec3 s = t.lossyScale();
    // The view is twice orthographicSize high in world units: at size 5 and 1280 pixels, one unit
    // is 128 pixels.
    const float pxX = float(screen.width()) / (2 * camera.orthographicSize * camera.aspect);
    const float pxY = float(screen.height()) / (2 * camera.orthographicSize);
    const float w = q.x * std::abs(s.x) * pxX, h = q.y * std::abs(s.y) * pxY;
    const Vec3 at = camera.worldToScreenPoint(t.position());
    DrawCommand c;
    // A pointer, not a copy: this canvas must outlive the use of the draw list.
    c.pixels = &image_;
    c.dest = {at.x - w * 0.5f, at.y - h * 0.5f, w, h};
    c.rotation = -t.eulerAngles().z;
    c.flipX = s.x < 0, c.flipY = s.y < 0;
    c.color = Color32::from(tint);
    c.order = sortingOrder;
    list.add(std::move(c));
}

void MaskCanvas::describe(ClassInfo<MaskCanvas>& c) {
    c.field("image", &MaskCanvas::image)
        .field("size", &MaskCanvas::size)
        .field("pixelsPerUnit", &MaskCanvas::pixelsPerUnit)
        .field("brushRadius", &MaskCanvas::brushRadius)
        .field("paintColor", &MaskCanvas::paintColor)
        .field("followed", &MaskCanvas::followed)
        .field("paintLayer", &MaskCanvas::paintLayer)
        .field("sortingOrder", &MaskCanvas::sortingOrder)
        .field("tint", &MaskCanvas::tint)
        .op("makeImageTransparent", &MaskCanvas::makeImageTransparent)
        .op("restoreImage", &MaskCanvas::restoreImage);
}

} // namespace pc
