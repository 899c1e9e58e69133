#pragma once
// Keyframed animation states read from a clip file (JSON, in content/anim/):
//
//   {"states": [
//     {"name": "pulse", "length": 1.0, "loop": true,
//      "tracks": [
//        {"property": "scale", "keys": [[0, [1, 1, 1]], [0.5, [1.15, 1.15, 1]], [1, [1, 1, 1]]]},
//        {"path": "Hand", "property": "position", "keys": [[0, [0, 0, 0]], [1, [0, 0.3, 0]]]},
//        {"property": "color", "keys": [[0, [1, 1, 1, 1]], [1, [1, 1, 1, 0]]]},
//        {"property": "sprite", "keys": [[0, "art/a.svg"], [0.5, "art/b.svg"]]}],
//      "events": [{"time": 0.5, "call": "SoundCalling"}, {"time": 0.9, "call": "Step", "arg": 2}]}]}
//
// Properties: position, rotation (Euler degrees) and scale are local to the track's object
// (`path` below the animator's object, "" for itself); color is the sprite renderer's (or the
// sprite mesh renderer's) colour; sprite switches the sprite renderer's picture. Float tracks
// interpolate linearly between keys and hold their end values outside them; sprite keys hold
// until the next key. Keys must be in time order.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "platform/data/Registry.h"

namespace pc {

class AssetCatalogue;
struct AssetInfo;

struct AnimationTrack {
    enum class Property { Position, Rotation, Scale, Color, Sprite };
    Property property = Property::Position;
    std::string path;
    std::vector<float> times;
    std::vector<std::array<float, 4>> values;     // float tracks
    std::vector<const AssetInfo*> sprites;        // sprite tracks

    int channels() const { return property == Property::Color ? 4 : 3; }
    // The float track's value at time t.
    std::array<float, 4> sample(float t) const;
    // The sprite key in force at time t (index), or -1 before the first.
    int spriteKey(float t) const;
};

struct AnimationEvent {
    float time = 0;
    std::string call;     // operation of a component on the animator's object
    OpArg arg;
};

struct AnimationState {
    std::string name;
    float length = 1;
    bool loop = false;
    std::vector<AnimationTrack> tracks;
    std::vector<AnimationEvent> events;
};

struct AnimationClip {
    std::vector<AnimationState> states;
    const AnimationState* find(const std::string& name) const;
};

// Reads a clip file; sprite keys are resolved through the catalogue (content-relative paths).
bool loadAnimationClip(const std::string& file, AssetCatalogue& assets, AnimationClip& out, std::string& error);
// The clip at a content-relative path, parsed once and kept by the catalogue; nullptr with
// `error` set when it cannot be read.
std::shared_ptr<const AnimationClip> animationClip(AssetCatalogue& assets, const std::string& path, std::string& error);

} // namespace pc
