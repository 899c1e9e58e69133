/*
 * Chooses at compile time, from a field's C++ type, the code that reads it. Each codec offers the
 * same four things: a type name, read(), a flag for types that hold references, and clearDead(),
 * which nulls pointers to things being destroyed. Plain values and assets are complete when read()
 * returns. Object and component pointers are set later by a callback that keeps the field's
 * address, so the field must not move until the pending references have been applied. Lists pass
 * the work to the codec of their element type.
 */
#pragma once
// How each field type reads from scene data. A codec returns false after reporting the error
// to the context; references are deferred until every object of the scene exists.
#include <span>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/core/Vec.h"
#include "platform/data/Assets.h"
#include "platform/data/BindContext.h"
#include "platform/data/DataNode.h"
#include "platform/scene/SceneObject.h"

namespace pc {

bool readNumber(const DataNode& n, double& out, BindContext& ctx);
// `out` needs room for maxCount floats. Elements beyond the list's length keep what the caller put
// there, which is how optional trailing numbers get their defaults.
bool readFloats(const DataNode& n, float* out, size_t minCount, size_t maxCount, BindContext& ctx);
// Reads {"ref": "A/B"} (or null for none); false after an error.
bool readRefPath(const DataNode& n, std::string& path, std::string& component, BindContext& ctx);
// Sprites and textures are pictures, clips are WAV sounds, meshes any content file.
enum class AssetKind { Picture, Clip, File };
bool readAsset(const DataNode& n, const AssetInfo*& out, AssetKind kind, BindContext& ctx);
// A number as short text for messages ("1e+06").
std::string shortNumber(double v);

// Load-time checks of what gets rasterised, for fields that bind with a check.
bool checkRectSize(const Vec2& v, BindContext& ctx);
bool checkSpriteSize(const Vec2& v, BindContext& ctx);
bool checkLabelText(const std::string& s, BindContext& ctx);
bool checkFontSize(const float& v, BindContext& ctx);

// Declared without a body, so a field of an unsupported type fails to compile. `Enable` lets the
// partial specialisations below select whole families of types, such as enums or component
// pointers.
template <class T, class Enable = void>
struct FieldCodec;

// Base for types that hold no pointers to scene objects or components, for which clearing has
// nothing to do.
template <class T>
struct CodecBase {
    static constexpr bool kHoldsReferences = false;
    static void clearDead(T&) {}
};

template <>
struct FieldCodec<bool> : CodecBase<bool> {
    static const char* typeName() { return "bool"; }
    static bool read(const DataNode& n, bool& out, BindContext& ctx) {
        if (n.kind() != DataNode::Kind::Bool) {
            ctx.error("expected true or false, got " + n.dump());
            return false;
        }
        out = n.asBool();
        return true;
    }
};

template <>
struct FieldCodec<int> : CodecBase<int> {
    static const char* typeName() { return "int"; }
    static bool read(const DataNode& n, int& out, BindContext& ctx) {
        // Only integer values pass: 3.0 has kind Float and is refused. asInt() clamps huge
        // unsigned values, so they fail the upper bound instead of wrapping into range.
        if (n.kind() != DataNode::Kind::Int || n.asInt() < INT32_MIN || n.asInt() > INT32_MAX) {
            ctx.error("expected a 32-bit integer, got " + n.dump());
            return false;
        }
        out = static_cast<int>(n.asInt());
        return true;
    }
};

template <>
struct FieldCodec<float> : CodecBase<float> {
    static const char* typeName() { return "float"; }
    static bool read(const DataNode& n, float& out, BindContext& ctx) {
        double d;
        // Integers are accepted as well. readNumber limits the size to 1e6, so narrowing to float
        // cannot overflow, though digits may be rounded.
        if (!readNumber(n, d, ctx)) return false;
        out = static_cast<float>(d);
        return true;
    }
};

template <>
struct FieldCodec<std::string> : CodecBase<std::string> {
    static const char* typeName() { return "string"; }
    static bool read(const DataNode& n, std::string& out, BindContext& ctx) {
        if (n.kind() != DataNode::Kind::String) {
            ctx.error("expected a string, got " + n.dump());
            return false;
        }
        out = n.asString();
        return true;
    }
};

template <>
struct FieldCodec<Vec2> : CodecBase<Vec2> {
    static const char* typeName() { return "Vec2"; }
    static bool read(const DataNode& n, Vec2& out, BindContext& ctx) {
        float v[2] = {0, 0};
        // Exactly two numbers. Reading into a local array leaves `out` untouched when either one
        // is bad.
        if (!readFloats(n, v, 2, 2, ctx)) return false;
        out = {v[0], v[1]};
        return true;
    }
};

template <>
struct FieldCodec<Vec3> : CodecBase<Vec3> {
    static const char* typeName() { return "Vec3"; }
    static bool read(const DataNode& n, Vec3& out, BindContext& ctx) {
        float v[3] = {0, 0, 0};
        // The third number is optional: [1, 2] gives (1, 2, 0).
        if (!readFloats(n, v, 2, 3, ctx)) return false;
        out = {v[0], v[1], v[2]};
        return true;
    }
};

template <>
struct FieldCodec<Color> : CodecBase<Color> {
    static const char* typeName() { return "Color"; }
    static bool read(const DataNode& n, Color& out, BindContext& ctx);
};

// Enums bind by name: a class declares `std::span<const std::pair<const char*, E>> enumNames(E)`
// next to the enum.
template <class E>
struct FieldCodec<E, std::enable_if_t<std::is_enum_v<E>>> : CodecBase<E> {
    static const char* typeName() { return "enum"; }
    static bool read(const DataNode& n, E& out, BindContext& ctx) {
        if (n.kind() == DataNode::Kind::String) {
            const std::string s = n.asString();
            std::string all;
            // enumNames is looked up through the enum's own type when the template is
            // instantiated, so it has to be declared beside the enum. Names must match exactly,
            // including case.
            for (auto& [name, value] : enumNames(E{})) {
                if (s == name) {
                    out = value;
                    return true;
                }
                // Gathers the names passed over; when the loop ends without a match, the message
                // can list them all.
                all += all.empty() ? name : std::string(", ") + name;
            }
            ctx.error("unknown value '" + s + "'; expected one of " + all);
            return false;
        }
        ctx.error("expected the name of a value, got " + n.dump());
        return false;
    }
};

template <>
struct FieldCodec<SceneObject*> {
    static constexpr bool kHoldsReferences = true;
    static const char* typeName() { return "object"; }
    static bool read(const DataNode& n, SceneObject*& out, BindContext& ctx) {
        std::string path, component;
        if (!readRefPath(n, path, component, ctx)) return false;
        // Nulled before deferring, so the field is null until the reference is applied and stays
        // null if that never succeeds. If readRefPath fails, the old value remains.
        out = nullptr;
        if (path.empty()) return true;
        // Captures the address of the field itself; the owner must still be alive and in the same
        // place when this runs.
        ctx.deferRef(path, [&out](SceneObject& o) { out = &o; return std::string(); });
        return true;
    }
    static void clearDead(SceneObject*& p) {
        // Reads through the pointer, so this has to run while the object is marked as destroying
        // but not yet freed.
        if (p && p->destroying()) p = nullptr;
    }
};

// A reference to a component of type T on the named object.
template <class T>
struct FieldCodec<T*, std::enable_if_t<std::is_base_of_v<Component, T>>> {
    static constexpr bool kHoldsReferences = true;
    static const char* typeName() { return "component"; }
    static bool read(const DataNode& n, T*& out, BindContext& ctx) {
        std::string path, component;
        if (!readRefPath(n, path, component, ctx)) return false;
        out = nullptr;
        if (path.empty()) return true;
        // `component` is captured by value because the local is gone when the callback runs, while
        // `out` must be the real field.
        ctx.deferRef(path, [&out, component](SceneObject& o) -> std::string {
            for (auto& c : o.components()) {
                // The cast accepts classes derived from T as well. Without a component name the
                // first match in the object's list wins; with one, className() must also be equal,
                // which tells apart several components that fit T.
                T* t = dynamic_cast<T*>(c.get());
                if (t && (component.empty() || c->className() == component)) {
                    out = t;
                    return {};
                }
            }
            return "object '" + o.path() + "' has no " + (component.empty() ? "component of the field's type" : "component '" + component + "'");
        });
        return true;
    }
    static void clearDead(T*& p) {
        // A component goes with its object, so either one being destroyed clears the pointer. Like
        // the object version, it must run before the memory is freed.
        if (p && (p->destroying() || p->object().destroying())) p = nullptr;
    }
};

template <class A>
struct FieldCodec<A, std::enable_if_t<std::is_same_v<A, Sprite> || std::is_same_v<A, AudioClip> ||
                                      std::is_same_v<A, Mesh> || std::is_same_v<A, Texture>>> : CodecBase<A> {
    static const char* typeName() { return "asset"; }
    static bool read(const DataNode& n, A& out, BindContext& ctx) {
        const AssetInfo* info = nullptr;
        // Textures share the Picture kind with sprites.
        constexpr AssetKind kind = std::is_same_v<A, AudioClip> ? AssetKind::Clip
                                   : std::is_same_v<A, Mesh>    ? AssetKind::File
                                                                : AssetKind::Picture;
        if (!readAsset(n, info, kind, ctx)) return false;
        // A null in the data, or a context without a catalogue, gives an empty reference here,
        // which tests as false.
        out = A(info);
        return true;
    }
};

template <class T>
struct FieldCodec<std::vector<T>> {
    // Taken from the element type, so it carries through nesting: false for a list of int, true
    // for a list of object pointers or a list of such lists.
    static constexpr bool kHoldsReferences = FieldCodec<T>::kHoldsReferences;
    static const char* typeName() { return "list"; }
    static bool read(const DataNode& n, std::vector<T>& out, BindContext& ctx) {
        if (n.kind() != DataNode::Kind::Array) {
            ctx.error("expected a list, got " + n.dump());
            return false;
        }
        // Sized once up front: deferred references keep pointers to the elements.
        out.clear();
        // A later resize or insertion before the references are applied would leave the callbacks
        // with dangling element addresses.
        out.resize(n.size());
        bool ok = true;
        // read() stands before `&& ok` so that it runs for each element even after a failure, and
        // one pass reports the errors of the whole list.
        for (size_t i = 0; i < n.size(); ++i) ok = FieldCodec<T>::read(n.at(i), out[i], ctx) && ok;
        return ok;
    }
    static void clearDead(std::vector<T>& v) {
        // Lists without references skip the walk altogether.
        if constexpr (kHoldsReferences)
            for (auto& e : v) FieldCodec<T>::clearDead(e);
    }
};

} // namespace pc
