/*
 * Turns a JSON clip file into states, tracks and events, and answers what a track holds at a given
 * time. animationClip() is the cached way in: it checks the path, has loadAnimationClip() parse
 * and validate the file, and keeps the result in the catalogue. The loader refuses the whole clip
 * at the first fault it reports, and sampling leans on what it has enforced: key times never
 * decrease, and each time has one value or one sprite at the same index.
 */
#include "platform/anim/AnimationClip.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "platform/data/Assets.h"
#include "platform/data/ContentLimits.h"
#include "platform/data/JsonText.h"

namespace pc {

using json = nlohmann::json;

std::array<float, 4> AnimationTrack::sample(float t) const {
    std::array<float, 4> v{0, 0, 0, 0};
    if (values.empty()) return v;
    if (t <= times.front()) return values.front();
    if (t >= times.back()) return values.back();
    // The first key later than t. The two returns above guarantee a key on either side, so i - 1
    // and i are both valid. With scale keys 1 at 0 s and 1.15 at 0.5 s, t = 0.25 gives i = 1, u =
    // 0.5 and 1.075.
    const size_t i = size_t(std::upper_bound(times.begin(), times.end(), t) - times.begin());
    const float t0 = times[i - 1], t1 = times[i];
    const float u = t1 > t0 ? (t - t0) / (t1 - t0) : 1.0f;
    for (int c = 0; c < 4; ++c) v[size_t(c)] = values[i - 1][size_t(c)] + (values[i][size_t(c)] - values[i - 1][size_t(c)]) * u;
    return v;
}

int AnimationTrack::spriteKey(float t) const {
    int k = -1;
    // The scan keeps the last match, so of two keys with the same time the later one wins. With
    // keys at 0 and 0.5, t = 0.4 gives 0 and t = 0.5 gives 1.
    for (size_t i = 0; i < times.size(); ++i)
        if (times[i] <= t) k = int(i);
    return k;
}

const AnimationState* AnimationClip::find(const std::string& name) const {
    // The result points into `states`, so it is valid only while the clip lives and its list is
    // unchanged. Of states sharing a name the first is found.
    for (auto& s : states)
        if (s.name == name) return &s;
    return nullptr;
}

namespace {

// The constant false lets a check set the message and leave in one statement.
bool fail(std::string& error, const std::string& file, const std::string& what) {
    error = file + ": " + what;
    return false;
}

// A key that is absent or holds the kind `is` asks for.
bool optional(const json& j, const char* key, bool (json::*is)() const noexcept) {
    auto it = j.find(key);
    // A key that holds null is present but of the wrong kind, so it is refused, not treated as
    // absent.
    return it == j.end() || ((*it).*is)();
}

bool inRange(double v) { return std::isfinite(v) && std::fabs(v) <= ContentLimits::kMaxNumber; }

bool readProperty(const std::string& s, AnimationTrack::Property& p) {
    using P = AnimationTrack::Property;
    if (s == "position") p = P::Position;
    else if (s == "rotation") p = P::Rotation;
    else if (s == "scale") p = P::Scale;
    else if (s == "color") p = P::Color;
    else if (s == "sprite") p = P::Sprite;
    else return false;
    return true;
}

} // namespace

// On failure `out` may already hold the states read so far, so the caller must discard it.
bool loadAnimationClip(const std::string& file, AssetCatalogue& assets, AnimationClip& out, std::string& error) {
    json j;
    if (!readJsonFile(file, j, error)) return false;
    if (!j.is_object() || !j.contains("states") || !j["states"].is_array())
        return fail(error, file, "an animation clip is {\"states\": [...]}");
    out.states.clear();
    for (auto& sj : j["states"]) {
        AnimationState s;
        if (!sj.is_object() || !sj.contains("name") || !sj["name"].is_string()) return fail(error, file, "every state needs a \"name\"");
        s.name = sj["name"].get<std::string>();
        const std::string where = "state '" + s.name + "': ";
        // The kinds are checked first because json's value() falls back to the default only for an
        // absent key and throws on a value it cannot convert.
        if (!optional(sj, "length", &json::is_number) || !optional(sj, "loop", &json::is_boolean) ||
            !optional(sj, "tracks", &json::is_array) || !optional(sj, "events", &json::is_array))
            return fail(error, file, where + "\"length\" is a number, \"loop\" true or false, \"tracks\" and \"events\" lists");
        s.length = sj.value("length", 1.0f);
        s.loop = sj.value("loop", false);
        // The animator divides by the length of a looping state and takes remainders by it, so
        // zero must never get through.
        if (!(s.length > 0) || !inRange(s.length)) return fail(error, file, where + "\"length\" must be above 0 and finite");
        for (auto& tj : sj.value("tracks", json::array())) {
            AnimationTrack t;
            if (!tj.is_object() || !optional(tj, "property", &json::is_string) || !readProperty(tj.value("property", ""), t.property))
                return fail(error, file, where + "a track's \"property\" is one of position, rotation, scale, color, sprite");
            if (!optional(tj, "path", &json::is_string) || !optional(tj, "keys", &json::is_array))
                return fail(error, file, where + "a track's \"path\" is text and its \"keys\" a list");
            t.path = tj.value("path", "");
            for (auto& k : tj.value("keys", json::array())) {
                if (!k.is_array() || k.size() != 2 || !k[0].is_number() || !inRange(k[0].get<double>()))
                    return fail(error, file, where + "a key is [time, value]");
                const float time = k[0].get<float>();
                // Equal times are allowed and make a step: at that time sample() moves on to the
                // later key. A falling time would break its binary search.
                if (!t.times.empty() && time < t.times.back()) return fail(error, file, where + "keys must be in time order");
                t.times.push_back(time);
                if (t.property == AnimationTrack::Property::Sprite) {
                    if (!k[1].is_string()) return fail(error, file, where + "a sprite key's value is a picture path");
                    std::string err;
                    const AssetInfo* info = assets.image(k[1].get<std::string>(), err);
                    if (!info) return fail(error, file, where + err);
                    t.sprites.push_back(info);
                } else {
                    const size_t n = size_t(t.channels());
                    if (!k[1].is_array() || k[1].size() < 2 || k[1].size() > n)
                        return fail(error, file, where + "a key's value has " + std::to_string(n) + " numbers");
                    // Two numbers are enough, and these defaults fill the rest: position [1, 2]
                    // gets z = 0, scale [2, 2] gets z = 1 so that depth is not flattened, and a
                    // colour of three numbers gets alpha 1.
                    std::array<float, 4> v{0, 0, 0, 1};
                    if (t.property == AnimationTrack::Property::Scale) v[2] = 1;
                    for (size_t c = 0; c < k[1].size(); ++c) {
                        if (!k[1][c].is_number() || !inRange(k[1][c].get<double>()))
                            return fail(error, file, where + "key values are numbers in range");
                        v[c] = k[1][c].get<float>();
                    }
                    t.values.push_back(v);
                }
            }
            // Without a key sample() would answer zeros, and a scale track would shrink its object
            // to nothing.
            if (t.times.empty()) return fail(error, file, where + "a track needs at least one key");
            s.tracks.push_back(std::move(t));
        }
        for (auto& ej : sj.value("events", json::array())) {
            AnimationEvent e;
            if (!ej.is_object() || !ej.contains("call") || !ej["call"].is_string() || !ej.contains("time") ||
                !ej["time"].is_number() || !inRange(ej["time"].get<double>()))
                return fail(error, file, where + "an event is {\"time\": seconds, \"call\": \"Operation\"}");
            e.time = ej["time"].get<float>();
            e.call = ej["call"].get<std::string>();
            if (ej.contains("arg")) {
                const json& a = ej["arg"];
                // The order of the cases matters: a whole number that fits 32 bits becomes an Int
                // and also fills the float, so 2 gives i = 2 and f = 2.0, while 2.5 falls through
                // to Float.
                if (a.is_boolean()) e.arg.kind = OpArg::Kind::Bool, e.arg.b = a.get<bool>();
                else if (a.is_number_integer() && a.get<int64_t>() >= INT32_MIN && a.get<int64_t>() <= INT32_MAX)
                    e.arg.kind = OpArg::Kind::Int, e.arg.i = a.get<int>(), e.arg.f = float(e.arg.i);
                else if (a.is_number() && inRange(a.get<double>())) e.arg.kind = OpArg::Kind::Float, e.arg.f = a.get<float>();
                else if (a.is_string()) e.arg.kind = OpArg::Kind::String, e.arg.s = a.get<std::string>();
            }
            s.events.push_back(std::move(e));
        }
        // Firing walks this list from front to back, so sorting makes events due in the same frame
        // run in time order. Events with equal times have no guaranteed order among themselves.
        std::sort(s.events.begin(), s.events.end(), [](auto& a, auto& b) { return a.time < b.time; });
        out.states.push_back(std::move(s));
    }
    return true;
}

std::shared_ptr<const AnimationClip> animationClip(AssetCatalogue& assets, const std::string& path, std::string& error) {
    // The prefix keeps clips apart from other parsed content in the catalogue. The cast below
    // relies on each entry under it being an AnimationClip.
    const std::string key = "animation clip:" + path;
    if (auto kept = assets.parsed(key)) return std::static_pointer_cast<const AnimationClip>(kept);
    // The test looks for two dots anywhere, so a name such as "a..b" is refused as well.
    if (path.find("..") != std::string::npos || (!path.empty() && path[0] == '/')) {
        error = "animation clip path '" + path + "' must stay inside the content folder";
        return nullptr;
    }
    auto clip = std::make_shared<AnimationClip>();
    const std::string file = assets.root().empty() ? path : assets.root() + "/" + path;
    if (!loadAnimationClip(file, assets, *clip, error)) return nullptr;
    // Reached only after a full parse, so a failed clip is not kept and the next request reads the
    // file again.
    assets.keepParsed(key, clip);
    return clip;
}

} // namespace pc
