#pragma once
// A sprite mesh asset: a picture cut into a grid of triangles that a bone rig can bend.
// Read from a JSON file in content/meshes/:
//
//   {"sprite": "art/dressup/hat-1.svg", "pivot": [0.5, 0.5], "grid": [4, 4]}
//
// `sprite` is the picture (its size in world units is its pixel size over 128); `pivot` the
// point of the picture (fractions of it, y up; -8..8, so it may lie outside) that sits at the
// renderer's object; `grid` the number of cells across and down (1..32 each, default 4 x 4). The vertices lie on the grid's corners,
// row by row from the top; each cell is two triangles.
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Vec.h"
#include "platform/data/Assets.h"

namespace pc {

class BindContext;

struct SpriteMesh {
    Sprite sprite;
    Vec2 pivot{0.5f, 0.5f};       // the picture's point at the renderer's object (fractions, y up)
    std::vector<Vec2> vertices;   // world units, relative to the pivot, y up
    std::vector<Vec2> uvs;        // fractions of the picture, origin top-left, y down
    std::vector<int> triangles;   // three vertex indices each
};

bool loadSpriteMesh(const std::string& file, AssetCatalogue& assets, SpriteMesh& out, std::string& error);
// The mesh of an asset, parsed once and kept by the catalogue; nullptr with `error` set when
// its file cannot be read.
std::shared_ptr<const SpriteMesh> spriteMesh(AssetCatalogue& assets, const Mesh& mesh, std::string& error);

// Load-time checks for mesh fields: a scene naming a broken mesh file is refused.
bool checkMesh(const Mesh& mesh, BindContext& ctx);
bool checkMeshes(const std::vector<Mesh>& meshes, BindContext& ctx);

} // namespace pc
