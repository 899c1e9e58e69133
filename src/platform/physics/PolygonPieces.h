#pragma once
// Cuts a simple polygon (either winding, possibly concave) into convex pieces of at most
// `maxVertices` corners, counter-clockwise, for physics shapes that must be convex.
// Repeated and collinear corners are dropped; a polygon with no area gives no pieces.
#include <vector>

#include "platform/core/Vec.h"

namespace pc {

std::vector<std::vector<Vec2>> convexPieces(const std::vector<Vec2>& polygon, int maxVertices = 8);

// Signed area (positive when counter-clockwise).
float signedArea(const std::vector<Vec2>& polygon);

} // namespace pc
