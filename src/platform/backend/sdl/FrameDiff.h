#pragma once
// Which parts of the view a frame must draw again, where the target keeps the last frame's pixels
// (SDL's software renderer drawing straight into the window's framebuffer). The frame's calls are
// compared with the last frame's: a call that changed (texture or its pixels, source, destination,
// colour, angle, flip, blending, a mesh's vertices), appeared or went away marks the pixels it
// covered and covers. The calls alike are paired in order in both lists, so outside those regions
// every pixel sees the same calls in the same order over the same backdrop, and would come out as
// it is.
//
// Inside a region the frame is drawn clipped to it. The software renderer gives the same pixels
// clipped or not for fills and copies at the texture's own size; a scaled, turned or flipped copy
// or a mesh may sample its picture differently when cut by a clip, so a region that touches one
// grows until it holds the whole of it.
//
// The whole view is drawn on any doubt: the first frame, after forget() (a resize, an expose, a
// screenshot), another view, output size, backdrop colour or coverage, or regions that together
// cover most of the view anyway.
#include <cstdint>
#include <vector>

#include "platform/backend/sdl/SdlCall.h"
#include "platform/core/Vec.h"

namespace pc {

// Pixels [x0, x1) x [y0, y1) of the view.
struct PixelBox {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool empty() const { return x1 <= x0 || y1 <= y0; }
    long long area() const { return empty() ? 0 : (long long)(x1 - x0) * (y1 - y0); }
    bool intersects(const PixelBox& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
    bool contains(const PixelBox& o) const { return o.empty() || (x0 <= o.x0 && y0 <= o.y0 && o.x1 <= x1 && o.y1 <= y1); }
    PixelBox joined(const PixelBox& o) const;
    PixelBox cut(const PixelBox& o) const;   // the intersection
};

// A frame as the diff sees it: the calls in drawing order (a mesh's `geometry` indexes `meshes`)
// and what is drawn under them.
struct FrameCalls {
    const std::vector<SdlCall>& calls;
    const std::vector<SdlGeometry>& meshes;
    ViewRect view;
    int outputW = 0, outputH = 0;   // the render target's size
    Color32 background;
    bool covered = false;   // an opaque call covers the whole view: no background fill
};

// Every pixel a call may set, in view pixels (a margin over the renderer's own rounding).
PixelBox callBounds(const SdlCall& c, const std::vector<SdlGeometry>& meshes);
// Whether the renderer gives the same pixels for the call clipped as unclipped, inside the clip.
bool clipExact(const SdlCall& c);

class FrameDiff {
public:
    // Regions at most this share of the view are drawn as regions; more and the view is drawn whole.
    static constexpr double kWholeShare = 0.6;
    static constexpr size_t kMaxRegions = 12;
    // How far on the lists are searched for a pair of calls alike after a difference.
    static constexpr size_t kLookAhead = 4;

    // Compares `now` with the last frame given and keeps `now` as the last. True with the regions
    // to draw (none: nothing changed); false when the whole view is to be drawn.
    bool compare(const FrameCalls& now, std::vector<PixelBox>& regions);
    // The next frame is drawn whole.
    void forget() { held_ = false; }
    // The bounds of the calls of the frame last compared (callBounds of each).
    const std::vector<PixelBox>& bounds() const { return bounds_; }

private:
    bool same(size_t last, const FrameCalls& now, size_t i) const;
    // Merges overlapping regions and grows them over the calls they must hold whole.
    void settle(const FrameCalls& now, std::vector<PixelBox>& regions) const;
    void keep(const FrameCalls& now);

    bool held_ = false;
    ViewRect view_;
    int outputW_ = 0, outputH_ = 0;
    Color32 background_;
    bool covered_ = false;
    std::vector<SdlCall> calls_;
    std::vector<uint64_t> stamps_;   // each call's texture's pixel stamp when drawn
    std::vector<SdlGeometry> meshes_;
    std::vector<PixelBox> lastBounds_, bounds_;
    std::vector<uint64_t> nowStamps_;
};

} // namespace pc
