#pragma once
// What one frame draws, in the order it is drawn: textured quads in game-view pixels. The
// scene's renderers (sprites, meshes, particles, the mask canvas, UI) fill it; the SDL backend
// replays it. Headless runs build it only for frames that are drawn (screenshots).
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Vec.h"

namespace pc {

struct AssetInfo;

// A picture made at run time (a mask canvas, a downloaded image): RGBA8 pixels, row-major.
// `version` changes whenever the pixels change, so the backend re-uploads only then.
struct PixelImage {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;
    uint64_t version = 0;
};

// A picture bent over triangles (a skinned sprite mesh): vertex positions in game-view pixels,
// picture coordinates as fractions (origin top-left), three vertex indices a triangle.
struct MeshGeometry {
    std::vector<Vec2> positions;
    std::vector<Vec2> uvs;
    std::vector<int> triangles;
};

struct DrawCommand {
    // Exactly one source: an image asset (rasterised at the drawn size), a run-time image,
    // a text label (centred in `dest`; wrapped, or made smaller, to fit it), or none (a plain rectangle).
    const AssetInfo* image = nullptr;
    const PixelImage* pixels = nullptr;
    std::string text;
    float fontSize = 0;           // text: pixels of the game view

    Rect source{0, 0, 1, 1};      // part of the source, as fractions of its width and height
    Rect dest;                    // game-view pixels, before rotation (origin top-left, y down)
    Vec2 pivot{0.5f, 0.5f};       // rotation centre inside dest, fractions
    float rotation = 0;           // degrees, clockwise on screen
    bool flipX = false, flipY = false;
    Color32 color{255, 255, 255, 255};
    // Sorting: layer (sprites 0, UI canvases above), then order within it, then submission.
    int layer = 0;
    int order = 0;
    // With an image: the index of its triangles in the list's meshes (-1: a quad). `dest` is
    // then the picture's unbent size, centred on the triangles, for rasterising and culling.
    int mesh = -1;
};

class DrawList {
public:
    void clear() {
        commands_.clear();
        meshes_.clear();
    }
    void add(DrawCommand c) { commands_.push_back(std::move(c)); }
    // Stable sort by layer, then order.
    void sort();
    const std::vector<DrawCommand>& commands() const { return commands_; }
    // Keeps a mesh's triangles for this frame; returns the index a command names.
    int addMesh(MeshGeometry m) {
        meshes_.push_back(std::move(m));
        return int(meshes_.size()) - 1;
    }
    const MeshGeometry& mesh(int index) const { return meshes_[size_t(index)]; }
    Color32 background{125, 200, 242, 255};

private:
    std::vector<DrawCommand> commands_;
    std::vector<MeshGeometry> meshes_;
};

} // namespace pc
