/*
 * Cuts an outline into convex, counter-clockwise pieces. convexPieces runs the corners through
 * cleaned, then reverses a clockwise outline, because isConvex and triangles both read a positive
 * cross product as a left turn. A convex outline is returned whole or cut as a fan, and any other
 * goes to ear clipping. Nothing is kept between calls.
 */
#include "platform/physics/PolygonPieces.h"

#include <algorithm>
#include <cmath>

namespace pc {
namespace {

constexpr float kWeld = 1e-4f;    // corners closer than this are one corner
// Compared with cross, which is twice a triangle's area, as well as with signedArea.
constexpr float kMinArea = 1e-6f;

float cross(Vec2 o, Vec2 a, Vec2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

std::vector<Vec2> cleaned(const std::vector<Vec2>& in) {
    std::vector<Vec2> p;
    for (Vec2 v : in)
        if (p.empty() || std::abs(v.x - p.back().x) > kWeld || std::abs(v.y - p.back().y) > kWeld) p.push_back(v);
    // An outline closed by repeating its first corner loses the repeat here, since the loop above
    // compares only neighbours in the list.
    while (p.size() > 1 && std::abs(p.front().x - p.back().x) <= kWeld && std::abs(p.front().y - p.back().y) <= kWeld)
        p.pop_back();
    // Drop collinear corners until none is left.
    for (bool again = true; again && p.size() >= 3;) {
        again = false;
        for (size_t i = 0; i < p.size() && p.size() >= 3; ++i) {
            const Vec2 a = p[(i + p.size() - 1) % p.size()], b = p[i], c = p[(i + 1) % p.size()];
            if (std::abs(cross(a, b, c)) <= kMinArea) {
                // Removing a corner gives its two neighbours new angles, so the scan starts again
                // from the first corner.
                p.erase(p.begin() + long(i));
                again = true;
                break;
            }
        }
    }
    return p;
}

bool isConvex(const std::vector<Vec2>& p) {
    for (size_t i = 0; i < p.size(); ++i)
        if (cross(p[i], p[(i + 1) % p.size()], p[(i + 2) % p.size()]) <= 0) return false;
    return true;
}

bool inTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
    // Points on an edge count as inside, so a corner that only touches a candidate ear still
    // blocks it.
    return cross(a, b, p) >= 0 && cross(b, c, p) >= 0 && cross(c, a, p) >= 0;
}

// Ear clipping of a counter-clockwise simple polygon.
std::vector<std::vector<Vec2>> triangles(std::vector<Vec2> p) {
    std::vector<std::vector<Vec2>> out;
    size_t guard = p.size() * p.size() + 8;
    while (p.size() > 3 && guard-- > 0) {
        bool clipped = false;
        for (size_t i = 0; i < p.size(); ++i) {
            const size_t ia = (i + p.size() - 1) % p.size(), ic = (i + 1) % p.size();
            const Vec2 a = p[ia], b = p[i], c = p[ic];
            // A reflex or flat corner cannot be an ear.
            if (cross(a, b, c) <= kMinArea) continue;
            bool empty = true;
            for (size_t j = 0; j < p.size() && empty; ++j)
                if (j != ia && j != i && j != ic && inTriangle(p[j], a, b, c)) empty = false;
            if (!empty) continue;
            out.push_back({a, b, c});
            p.erase(p.begin() + long(i));
            clipped = true;
            break;
        }
        if (!clipped) break;  // not simple: keep what was cut so far
    }
    if (p.size() == 3 && cross(p[0], p[1], p[2]) > kMinArea) out.push_back(p);
    return out;
}

} // namespace

float signedArea(const std::vector<Vec2>& p) {
    float a = 0;
    // j starts at the last corner so that the closing edge is counted. The unit square sums to 2,
    // halved to 1.
    for (size_t i = 0, j = p.size() ? p.size() - 1 : 0; i < p.size(); j = i++) a += p[j].x * p[i].y - p[i].x * p[j].y;
    return a * 0.5f;
}

std::vector<std::vector<Vec2>> convexPieces(const std::vector<Vec2>& polygon, int maxVertices) {
    std::vector<Vec2> p = cleaned(polygon);
    if (p.size() < 3 || std::abs(signedArea(p)) <= kMinArea) return {};
    if (signedArea(p) < 0) std::reverse(p.begin(), p.end());
    if (isConvex(p) && int(p.size()) <= maxVertices) return {p};
    if (isConvex(p)) {
        // A fan from the first corner, each blade as large as allowed.
        std::vector<std::vector<Vec2>> out;
        for (size_t start = 1; start + 1 < p.size();) {
            std::vector<Vec2> piece{p[0]};
            // Blades share p[0] and the edge between them, hence start = end. Ten corners with a
            // limit of 8 give 0 to 7, then 0, 7, 8, 9. The limit must be at least 3 for start to
            // advance.
            size_t end = std::min(p.size() - 1, start + size_t(maxVertices) - 2);
            for (size_t i = start; i <= end; ++i) piece.push_back(p[i]);
            out.push_back(std::move(piece));
            start = end;
        }
        return out;
    }
    return triangles(p);
}

} // namespace pc
