/*
 * Compares a frame's draw calls with those of the frame before and yields the boxes of the view to
 * draw again. compare() first fills bounds_ and nowStamps_, which same(), settle() and keep()
 * read. It then walks both call lists in step and collects the boxes of calls that differ.
 * settle() clips, merges and grows those boxes, and keep() stores the new frame as the one to
 * compare with next.
 */
#include "platform/backend/sdl/FrameDiff.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/backend/sdl/TextureStamp.h"

namespace pc {
namespace {

// The renderer truncates float corners and sizes on its own ways (and a turned copy is placed by
// rounding); a margin over the float box holds every pixel it sets.
constexpr int kMargin = 1;
constexpr int kTurnedMargin = 3;

PixelBox around(float x0, float y0, float x1, float y1, int margin) {
    // A quarter of the int range keeps x1 - x0 near 2^30, which fits an int, and the area near
    // 2^60, which fits a long long.
    if (!(std::isfinite(x0) && std::isfinite(y0) && std::isfinite(x1) && std::isfinite(y1)))
        return {INT32_MIN / 4, INT32_MIN / 4, INT32_MAX / 4, INT32_MAX / 4};   // anywhere
    // Clamped before the cast, since converting a value outside the int range is undefined. With
    // margin 1, a span from 10.2 to 20.5 becomes 9 to 22.
    auto lo = [&](float v) { return int(std::clamp(std::floor(double(v)), -1e9, 1e9)) - margin; };
    auto hi = [&](float v) { return int(std::clamp(std::ceil(double(v)), -1e9, 1e9)) + margin; };
    return {lo(x0), lo(y0), hi(x1), hi(y1)};
}

bool sameVertices(const SdlGeometry& a, const SdlGeometry& b) {
    // The vertices are compared as raw bytes, so padding with stray values would make equal meshes
    // look different.
    static_assert(sizeof(SDL_Vertex) == 2 * sizeof(SDL_FPoint) + sizeof(SDL_Color), "SDL_Vertex has no padding");
    return a.vertices.size() == b.vertices.size() && a.indices == b.indices &&
           (a.vertices.empty() || std::memcmp(a.vertices.data(), b.vertices.data(), a.vertices.size() * sizeof(SDL_Vertex)) == 0);
}

} // namespace

PixelBox PixelBox::joined(const PixelBox& o) const {
    // An empty box adds nothing, so a default PixelBox can start a running union without pulling
    // in the corner at 0, 0.
    if (empty()) return o;
    if (o.empty()) return *this;
    return {std::min(x0, o.x0), std::min(y0, o.y0), std::max(x1, o.x1), std::max(y1, o.y1)};
}

PixelBox PixelBox::cut(const PixelBox& o) const {
    // Boxes that do not meet give x1 <= x0 or y1 <= y0, which empty() reports.
    return {std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)};
}

PixelBox callBounds(const SdlCall& c, const std::vector<SdlGeometry>& meshes) {
    if (c.geometry >= 0) {
        if (size_t(c.geometry) >= meshes.size() || meshes[size_t(c.geometry)].vertices.empty()) return {};
        float x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY;
        for (const SDL_Vertex& v : meshes[size_t(c.geometry)].vertices) {
            x0 = std::min(x0, v.position.x), y0 = std::min(y0, v.position.y);
            x1 = std::max(x1, v.position.x), y1 = std::max(y1, v.position.y);
        }
        return around(x0, y0, x1, y1, kMargin);
    }
    if (c.angle == 0) return around(c.dstX, c.dstY, c.dstX + c.dstW, c.dstY + c.dstH, kMargin);
    // A turned copy: the box of its corners turned about its centre.
    const double rad = c.angle * M_PI / 180, cs = std::cos(rad), sn = std::sin(rad);
    const double cx = double(c.dstX) + c.centerX, cy = double(c.dstY) + c.centerY;
    float x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY;
    for (const auto& [px, py] : {std::pair{0.0, 0.0}, {double(c.dstW), 0.0}, {0.0, double(c.dstH)}, {double(c.dstW), double(c.dstH)}}) {
        const double dx = double(c.dstX) + px - cx, dy = double(c.dstY) + py - cy;
        // For a 20x10 copy at 100, 100 turned 90 degrees about its middle (110, 105), the corners
        // span 105 to 115 across and 95 to 115 down, before the margin.
        const auto x = float(cx + dx * cs - dy * sn), y = float(cy + dx * sn + dy * cs);
        x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
    }
    return around(x0, y0, x1, y1, kTurnedMargin);
}

bool clipExact(const SdlCall& c) {
    if (c.geometry >= 0) return false;
    if (!c.texture) return true;   // a fill
    return c.angle == 0 && c.flip == 0 && c.dstW == float(c.srcW) && c.dstH == float(c.srcH);
}

bool FrameDiff::same(size_t last, const FrameCalls& now, size_t i) const {
    const SdlCall& a = calls_[last];
    const SdlCall& b = now.calls[i];
    // The texture pointer alone would miss a texture whose pixels changed in place; the stamps
    // tell those apart.
    if (a.texture != b.texture || stamps_[last] != nowStamps_[i] || a.srcX != b.srcX || a.srcY != b.srcY || a.srcW != b.srcW ||
        a.srcH != b.srcH || a.dstX != b.dstX || a.dstY != b.dstY || a.dstW != b.dstW || a.dstH != b.dstH || a.angle != b.angle ||
        a.centerX != b.centerX || a.centerY != b.centerY || a.flip != b.flip || a.r != b.r || a.g != b.g || a.b != b.b || a.a != b.a ||
        a.blend != b.blend || (a.geometry >= 0) != (b.geometry >= 0))
        return false;
    // Mesh indices are not compared, because the same mesh may sit at another place in the new
    // frame's list; its vertices and indices decide.
    if (a.geometry < 0) return true;
    if (size_t(a.geometry) >= meshes_.size() || size_t(b.geometry) >= now.meshes.size()) return false;
    return sameVertices(meshes_[size_t(a.geometry)], now.meshes[size_t(b.geometry)]);
}

bool FrameDiff::compare(const FrameCalls& now, std::vector<PixelBox>& regions) {
    regions.clear();
    const size_t m = now.calls.size();
    bounds_.resize(m);
    nowStamps_.resize(m);
    for (size_t i = 0; i < m; ++i) {
        bounds_[i] = callBounds(now.calls[i], now.meshes);
        nowStamps_[i] = pixelStamp(now.calls[i].texture);
    }
    const bool comparable = held_ && now.view.x == view_.x && now.view.y == view_.y && now.view.w == view_.w &&
                            now.view.h == view_.h && now.outputW == outputW_ && now.outputH == outputH_ &&
                            now.background == background_ && now.covered == covered_;
    // The frame is kept even when it cannot be compared, so the next one has something to be
    // compared with.
    if (!comparable) {
        keep(now);
        return false;
    }

    // Lines the two lists up: calls alike are passed over in step; where they differ, the nearest
    // pair alike within a few calls on (a call that came or went) takes the lists on again, and
    // every call passed over on either side marks its pixels.
    const size_t n = calls_.size();
    size_t i = 0, j = 0;
    while (i < n && j < m) {
        if (same(i, now, j)) {
            ++i, ++j;
            continue;
        }
        // With no pair found, one call on each side is marked and passed over, so the walk always
        // moves on.
        size_t skipLast = 1, skipNow = 1;
        bool found = false;
        // d is the number of calls skipped on both sides together, so the cheapest match wins.
        // From A B C to A X B C, the difference at B against X is solved by d = 1, a = 0: only X
        // is marked.
        for (size_t d = 1; d <= kLookAhead && !found; ++d)
            for (size_t a = 0; a <= d && !found; ++a)
                if (i + a < n && j + d - a < m && same(i + a, now, j + d - a)) skipLast = a, skipNow = d - a, found = true;
        for (size_t k = 0; k < skipLast; ++k) regions.push_back(lastBounds_[i++]);
        for (size_t k = 0; k < skipNow; ++k) regions.push_back(bounds_[j++]);
    }
    while (i < n) regions.push_back(lastBounds_[i++]);
    while (j < m) regions.push_back(bounds_[j++]);
    settle(now, regions);
    // Comes after the walk, which still reads the last frame's calls, stamps and bounds.
    keep(now);

    // Settled regions no longer overlap, so the sum counts no pixel twice. In a 1000x500 view, up
    // to 300000 pixels are drawn as regions.
    long long area = 0;
    for (const PixelBox& r : regions) area += r.area();
    return double(area) <= kWholeShare * double(now.view.w) * double(now.view.h);
}

void FrameDiff::settle(const FrameCalls& now, std::vector<PixelBox>& regions) const {
    const PixelBox view{0, 0, now.view.w, now.view.h};
    // Margins and unbounded boxes reach outside the view; uncut, they would inflate the area.
    for (PixelBox& r : regions) r = r.cut(view);
    regions.erase(std::remove_if(regions.begin(), regions.end(), [](const PixelBox& r) { return r.empty(); }), regions.end());
    // Merging can make a region cut another call, and growing can make two regions overlap, so
    // this repeats until a pass changes nothing. It ends because a change either removes a region
    // or enlarges one within the view.
    for (bool changed = true; changed;) {
        changed = false;
        // Overlapping regions, and two whose joined box is no larger than both, become one.
        for (size_t i = 0; i < regions.size(); ++i)
            for (size_t j = i + 1; j < regions.size(); ++j) {
                const PixelBox both = regions[i].joined(regions[j]);
                if (regions[i].intersects(regions[j]) || both.area() <= regions[i].area() + regions[j].area()) {
                    regions[i] = both;
                    regions.erase(regions.begin() + long(j));
                    changed = true;
                    // Region i has grown and may now meet regions already passed over, so its
                    // search starts again at i + 1.
                    j = i;
                }
            }
        // The single box is made before the growing step below, which must still see whether it
        // cuts a call.
        if (regions.size() > kMaxRegions) {
            PixelBox all;
            for (const PixelBox& r : regions) all = all.joined(r);
            regions.assign(1, all);
        }
        // A region that cuts a call that must be drawn unclipped takes all of it in.
        for (PixelBox& r : regions)
            for (size_t k = 0; k < now.calls.size(); ++k) {
                if (clipExact(now.calls[k])) continue;
                const PixelBox b = bounds_[k].cut(view);
                if (r.intersects(b) && !r.contains(b)) r = r.joined(b), changed = true;
            }
    }
}

void FrameDiff::keep(const FrameCalls& now) {
    held_ = true;
    view_ = now.view;
    outputW_ = now.outputW, outputH_ = now.outputH;
    background_ = now.background;
    covered_ = now.covered;
    calls_ = now.calls;
    stamps_ = nowStamps_;
    meshes_ = now.meshes;
    // Copied rather than swapped, as bounds() still hands out bounds_ for this frame.
    lastBounds_ = bounds_;
}

} // namespace pc
