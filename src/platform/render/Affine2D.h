#pragma once
// A 2D affine map (x' = a x + c y + tx, y' = b x + d y + ty), for bone poses of a sprite rig.
#include <cmath>

#include "platform/core/Vec.h"
#include "platform/scene/Transform.h"

namespace pc {

struct Affine2D {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    // A transform's local-to-world map in the plane.
    static Affine2D of(const Transform& t) {
        const Vec3 o = t.transformPoint({0, 0, 0}), x = t.transformPoint({1, 0, 0}), y = t.transformPoint({0, 1, 0});
        return {x.x - o.x, x.y - o.y, y.x - o.x, y.y - o.y, o.x, o.y};
    }
    Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    Affine2D operator*(const Affine2D& o) const {
        return {a * o.a + c * o.b, b * o.a + d * o.b, a * o.c + c * o.d, b * o.c + d * o.d, a * o.tx + c * o.ty + tx,
                b * o.tx + d * o.ty + ty};
    }
    // False (and `out` untouched) when the map squashes the plane flat (a zero scale).
    bool inverse(Affine2D& out) const {
        const float det = a * d - b * c;
        if (!(std::abs(det) > 1e-12f)) return false;
        const float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
        out = {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
        return true;
    }
};

} // namespace pc
