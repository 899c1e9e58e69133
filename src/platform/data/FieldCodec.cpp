/*
 * Holds the parts of field reading that need no template: numbers, colours, reference paths, asset
 * paths and size checks. The codecs call these with a node and a context; a refusal puts a message
 * in the context and returns false, so a caller only passes the false on. References are merely
 * parsed here, while assets are looked up at once in the context's catalogue.
 */
#include "platform/data/FieldCodec.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "platform/data/ContentLimits.h"

namespace pc {

// %g keeps six significant digits, so 1000000 gives "1e+06" and 8192 stays "8192"; the longest
// result fits well within 32 bytes.
std::string shortNumber(double v) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", v);
    return text;
}

bool readNumber(const DataNode& n, double& out, BindContext& ctx) {
    if (!n.isNumber()) {
        ctx.error("expected a number, got " + n.dump());
        return false;
    }
    out = n.asDouble();
    // The isfinite test is needed for NaN, which would pass the comparison. `out` is already
    // written at this point, so callers must not use it after a false.
    if (!std::isfinite(out) || std::fabs(out) > ContentLimits::kMaxNumber) {
        ctx.error("expected a number within -" + shortNumber(ContentLimits::kMaxNumber) + ".." +
                  shortNumber(ContentLimits::kMaxNumber) + ", got " + n.dump());
        return false;
    }
    return true;
}

bool readFloats(const DataNode& n, float* out, size_t minCount, size_t maxCount, BindContext& ctx) {
    if (n.kind() != DataNode::Kind::Array || n.size() < minCount || n.size() > maxCount) {
        ctx.error("expected a list of " + std::to_string(minCount) +
                  (minCount == maxCount ? "" : " to " + std::to_string(maxCount)) + " numbers, got " + n.dump());
        return false;
    }
    for (size_t i = 0; i < n.size(); ++i) {
        double d;
        // Stops at the first bad number, with the earlier ones already stored; callers therefore
        // read into a local array.
        if (!readNumber(n.at(i), d, ctx)) return false;
        out[i] = static_cast<float>(d);
    }
    return true;
}

bool FieldCodec<Color>::read(const DataNode& n, Color& out, BindContext& ctx) {
    if (n.kind() == DataNode::Kind::String) {
        const std::string s = n.asString();
        // The length counts the '#': 7 for rgb, 9 with alpha.
        if ((s.size() == 7 || s.size() == 9) && s[0] == '#') {
            char* end = nullptr;
            const unsigned long v = std::strtoul(s.c_str() + 1, &end, 16);
            if (end && *end == '\0') {
                const bool alpha = s.size() == 9;
                // With alpha the lowest byte is shifted off first: "#ff800080" gives rgb 0xff8000
                // and alpha 0x80, so (1, 0.502, 0, 0.502). Without alpha the colour is opaque.
                const unsigned long rgb = alpha ? v >> 8 : v;
                out = {float((rgb >> 16) & 255) / 255.0f, float((rgb >> 8) & 255) / 255.0f, float(rgb & 255) / 255.0f,
                       alpha ? float(v & 255) / 255.0f : 1.0f};
                return true;
            }
        }
        ctx.error("expected a colour \"#rrggbb\" or \"#rrggbbaa\", got " + n.dump());
        return false;
    }
    // List channels are taken as they stand, not divided by 255, and a list of three keeps the
    // alpha of 1 set here.
    float v[4] = {1, 1, 1, 1};
    if (!readFloats(n, v, 3, 4, ctx)) return false;
    out = {v[0], v[1], v[2], v[3]};
    return true;
}

bool readRefPath(const DataNode& n, std::string& path, std::string& component, BindContext& ctx) {
    path.clear();
    component.clear();
    // Success with an empty path is how callers recognise "no reference".
    if (n.kind() == DataNode::Kind::Null) return true;
    if (n.kind() == DataNode::Kind::Object) {
        auto ref = n.get("ref");
        if (ref && ref->kind() == DataNode::Kind::String) {
            path = ref->asString();
            if (auto c = n.get("component")) {
                if (c->kind() != DataNode::Kind::String) {
                    ctx.error("\"component\" must be a class name");
                    return false;
                }
                component = c->asString();
            }
            // Other keys are refused, so a misspelt "component" is reported rather than ignored.
            for (auto& k : n.keys())
                if (k != "ref" && k != "component") {
                    ctx.error("unknown key '" + k + "' in a reference");
                    return false;
                }
            // An empty "ref" falls through to the error below, which leaves null as the one way to
            // write no reference.
            if (!path.empty()) return true;
        }
    }
    ctx.error("expected a reference {\"ref\": \"path/to/object\"} or null, got " + n.dump());
    return false;
}

bool readAsset(const DataNode& n, const AssetInfo*& out, AssetKind kind, BindContext& ctx) {
    out = nullptr;
    if (n.kind() == DataNode::Kind::Null) return true;
    if (n.kind() != DataNode::Kind::String) {
        ctx.error("expected an asset path, got " + n.dump());
        return false;
    }
    const std::string path = n.asString();
    // The last four characters, compared with case, so "a.PNG" is not a picture; a bare ".svg" has
    // no name before it and counts as having no extension.
    const std::string ext = path.size() > 4 ? path.substr(path.size() - 4) : "";
    const bool picture = ext == ".svg" || ext == ".png";
    if (kind == AssetKind::Picture && !picture) {
        ctx.error("expected a picture (.svg or .png), got '" + path + "'");
        return false;
    }
    if (kind == AssetKind::Clip && ext != ".wav") {
        ctx.error("expected a sound clip (.wav), got '" + path + "'");
        return false;
    }
    // Without a catalogue the path has passed the kind and extension checks only, and `out` stays
    // null although the result is true.
    if (!ctx.assets()) return true;
    std::string err;
    // A File asset ending in .svg or .png also goes through image(), other files through file().
    out = kind == AssetKind::Clip ? ctx.assets()->clip(path, err) : picture ? ctx.assets()->image(path, err) : ctx.assets()->file(path, err);
    if (!out) {
        ctx.error(err);
        return false;
    }
    return true;
}

} // namespace pc

namespace pc {

bool checkRectSize(const Vec2& v, BindContext& ctx) {
    // Written as a test for good values so that NaN, which fails every comparison, is refused.
    // Both limits are included: 0 and 8192 pass.
    if (v.x >= 0 && v.y >= 0 && v.x <= ContentLimits::kMaxRectSide && v.y <= ContentLimits::kMaxRectSide) return true;
    ctx.error("a rectangle's sides lie within 0.." + shortNumber(ContentLimits::kMaxRectSide) + " reference pixels");
    return false;
}

bool checkSpriteSize(const Vec2& v, BindContext& ctx) {
    if (v.x >= 0 && v.y >= 0 && v.x <= ContentLimits::kMaxSpriteSize && v.y <= ContentLimits::kMaxSpriteSize) return true;
    ctx.error("a sprite's drawn size lies within 0.." + shortNumber(ContentLimits::kMaxSpriteSize) + " world units");
    return false;
}

bool checkLabelText(const std::string& s, BindContext& ctx) {
    // Counts bytes of the string, not characters, so a two-byte character uses two of the 4096.
    if (s.size() <= ContentLimits::kMaxTextBytes) return true;
    ctx.error("a label holds at most " + std::to_string(ContentLimits::kMaxTextBytes) + " bytes of text, got " +
              std::to_string(s.size()));
    return false;
}

bool checkFontSize(const float& v, BindContext& ctx) {
    // Unlike the size checks above, zero is refused here.
    if (v > 0 && v <= ContentLimits::kMaxFontSize) return true;
    ctx.error("a font size lies above 0 and at most " + shortNumber(ContentLimits::kMaxFontSize) + " reference pixels");
    return false;
}

} // namespace pc
