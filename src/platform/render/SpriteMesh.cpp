/*
 * Turns a JSON description into a grid of vertices, picture fractions and triangle indices.
 * spriteMesh() is the shared way in: it asks the catalogue first and calls loadSpriteMesh() only
 * on a miss. The load-time checks go through it too, so a mesh that passes is already kept for
 * later use. Failures come back as text, not as exceptions for bad JSON.
 */
#include "platform/render/SpriteMesh.h"

#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/data/BindContext.h"

namespace pc {
namespace {

using json = nlohmann::json;

bool fail(std::string& error, const std::string& file, const std::string& what) {
    error = file + ": " + what;
    return false;
}

// The outputs may be written even when this returns false, so callers must give up on failure.
bool readPair(const json& j, float& a, float& b) {
    if (!j.is_array() || j.size() != 2 || !j[0].is_number() || !j[1].is_number()) return false;
    a = j[0].get<float>(), b = j[1].get<float>();
    return std::isfinite(a) && std::isfinite(b);
}

constexpr int kMaxCells = 32;
constexpr float kMaxPivot = 8;

} // namespace

bool loadSpriteMesh(const std::string& file, AssetCatalogue& assets, SpriteMesh& out, std::string& error) {
    std::ifstream in(file);
    if (!in) return fail(error, file, "cannot open the sprite mesh");
    json j;
    try {
        j = json::parse(in);
    } catch (const json::parse_error& e) {
        return fail(error, file, std::string("not valid JSON: ") + e.what());
    }
    if (!j.is_object() || !j.contains("sprite") || !j["sprite"].is_string())
        return fail(error, file, "a sprite mesh is {\"sprite\": \"art/...svg\", \"pivot\": [x, y], \"grid\": [columns, rows]}");
    std::string err;
    const AssetInfo* picture = assets.image(j["sprite"].get<std::string>(), err);
    if (!picture) return fail(error, file, err);
    // These defaults stand when a key is absent; a key that is present but malformed is an error.
    float px = 0.5f, py = 0.5f, gc = 4, gr = 4;
    // A pivot may lie outside the picture (a hat above the head it sits on), within reason.
    if (j.contains("pivot") && (!readPair(j["pivot"], px, py) || std::abs(px) > kMaxPivot || std::abs(py) > kMaxPivot))
        return fail(error, file, "\"pivot\" is two numbers from -8 to 8");
    if (j.contains("grid") && (!readPair(j["grid"], gc, gr) || gc < 1 || gr < 1 || gc > kMaxCells || gr > kMaxCells ||
                               gc != std::floor(gc) || gr != std::floor(gr)))
        return fail(error, file, "\"grid\" is two whole numbers from 1 to 32");
    const int cols = int(gc), rows = int(gr);
    // `out` is touched only from here on, after the last check, so a failed load leaves it
    // unchanged.
    out = SpriteMesh{};
    out.sprite = Sprite(picture);
    out.pivot = {px, py};
    const Vec2 size = out.sprite.worldSize();
    for (int r = 0; r <= rows; ++r)
        for (int c = 0; c <= cols; ++c) {
            // v counts down from the top while vertex y points up, hence 1 - v. With the pivot at
            // 0.5 and a height of 1 unit, the top row is at y 0.5 and the bottom row at -0.5.
            const float u = float(c) / float(cols), v = float(r) / float(rows);
            out.uvs.push_back({u, v});
            out.vertices.push_back({(u - px) * size.x, (1 - v - py) * size.y});
        }
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c) {
            // A row has cols + 1 vertices. With 4 columns, the cell in row 1, column 2 has i = 7
            // and the triangles 7, 8, 12 and 8, 13, 12.
            const int i = r * (cols + 1) + c;
            out.triangles.insert(out.triangles.end(), {i, i + 1, i + cols + 1, i + 1, i + cols + 2, i + cols + 1});
        }
    return true;
}

// An unset mesh gives nullptr without touching `error`. A failed load is not kept, so the next
// call reads the file again.
std::shared_ptr<const SpriteMesh> spriteMesh(AssetCatalogue& assets, const Mesh& mesh, std::string& error) {
    if (!mesh) return nullptr;
    const std::string key = "mesh:" + mesh.path();
    if (auto p = assets.parsed(key)) return std::static_pointer_cast<const SpriteMesh>(p);
    auto m = std::make_shared<SpriteMesh>();
    if (!loadSpriteMesh(mesh.info()->file, assets, *m, error)) return nullptr;
    assets.keepParsed(key, m);
    return m;
}

bool checkMesh(const Mesh& mesh, BindContext& ctx) {
    // Without a catalogue there is nothing to load from, so the field passes unchecked.
    if (!mesh || !ctx.assets()) return true;
    std::string error;
    if (spriteMesh(*ctx.assets(), mesh, error)) return true;
    ctx.error(error);
    return false;
}

bool checkMeshes(const std::vector<Mesh>& meshes, BindContext& ctx) {
    bool ok = true;
    // checkMesh() comes first in the && so that a broken mesh does not hide errors in those after
    // it.
    for (const Mesh& m : meshes) ok = checkMesh(m, ctx) && ok;
    return ok;
}

} // namespace pc
