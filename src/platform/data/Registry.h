#pragma once
// The class registry: binds scene data to classes, fields and operations by name, letter for
// letter. Each class describes itself next to its declaration:
//
//   void PubbyBath::describe(ClassInfo<PubbyBath>& c) {
//       c.field("Shower", &PubbyBath::Shower)
//        .op("BtnForShower", &PubbyBath::BtnForShower)
//        .needs("bg", "Indication");
//   }
//
// and registerAllScripts(Registry&) adds it with registry.add<PubbyBath>("PubbyBath").
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "platform/data/ComponentNeeds.h"
#include "platform/data/FieldCodec.h"
#include "platform/data/SceneTargets.h"
#include "platform/scene/ClassDescription.h"
#include "platform/scene/Component.h"
#include "platform/scene/World.h"

namespace pc {

struct FieldDesc {
    std::string name;
    std::string typeName;
    std::function<bool(Component&, const DataNode&, BindContext&)> read;
    // Clears object and component references to things being destroyed (null when the field
    // holds no reference).
    std::function<void(Component&)> clearDead;
    // Appends the pictures and meshes the field names (null when it can name none): what a
    // script may show later, which the art forecast makes ahead.
    std::function<void(const Component&, std::vector<Sprite>&, std::vector<Mesh>&)> art;
};

// Whether a field of type M names pictures or meshes (a Sprite, a Mesh or a list of either).
template <class M>
inline constexpr bool kNamesArt = std::is_same_v<M, Sprite> || std::is_same_v<M, Mesh> || std::is_same_v<M, std::vector<Sprite>> ||
                                  std::is_same_v<M, std::vector<Mesh>>;

// A class as scene data binds it: its name and operations (ClassDescription), how to create
// it, its fields, and the object names it looks up.
struct ClassDescriptor : ClassDescription {
    std::type_index type = typeid(void);
    std::function<std::unique_ptr<Component>()> create;
    std::vector<FieldDesc> fields;
    std::vector<std::string> needs;   // object names the class looks up at run time
    // Lists the components the class finds on objects of the scene at run time.
    std::function<void(const Component&, ComponentNeeds&)> componentNeeds;
    // The scenes the class can load: fixed indices and names, and those its fields name.
    std::vector<int> loadsIndices;
    std::vector<std::string> loadsNames;
    std::function<void(const Component&, SceneTargets&)> loadsFromData;
    // Objects the class scales as it plays (a pulse by tween): the object a field names, and the
    // scale it goes to from its own. The art forecast makes the sizes between (ArtForecast.h).
    struct Scaled {
        std::function<SceneObject*(const Component&)> object;
        Vec3 to;
    };
    std::vector<Scaled> scales;

    // Every scene a component of this class can load (SceneTargets.h).
    void sceneTargets(const Component& c, SceneTargets& out) const;

    const FieldDesc* field(std::string_view n) const;
    bool hasReferences() const;
    void clearDeadReferences(Component& c) const override;
};

// The nearest of `candidates` to `name` within a small edit distance, or "".
std::string suggestName(std::string_view name, const std::vector<std::string>& candidates);

template <class T>
class ClassInfo {
public:
    explicit ClassInfo(ClassDescriptor& d) : d_(d) {}

    // The member may belong to a base class of T.
    template <class M, class C>
        requires std::is_base_of_v<C, T>
    ClassInfo& field(const char* name, M C::*member) {
        FieldDesc f;
        f.name = name;
        f.typeName = FieldCodec<M>::typeName();
        f.read = [member](Component& c, const DataNode& n, BindContext& ctx) {
            return FieldCodec<M>::read(n, static_cast<T&>(c).*member, ctx);
        };
        if constexpr (FieldCodec<M>::kHoldsReferences)
            f.clearDead = [member](Component& c) { FieldCodec<M>::clearDead(static_cast<T&>(c).*member); };
        if constexpr (kNamesArt<M>)
            f.art = [member](const Component& c, std::vector<Sprite>& sprites, std::vector<Mesh>& meshes) {
                const M& v = static_cast<const T&>(c).*member;
                auto& out = [&]() -> auto& {
                    if constexpr (std::is_same_v<M, Sprite> || std::is_same_v<M, std::vector<Sprite>>) return sprites;
                    else return meshes;
                }();
                if constexpr (std::is_same_v<M, Sprite> || std::is_same_v<M, Mesh>) out.push_back(v);
                else out.insert(out.end(), v.begin(), v.end());
            };
        d_.fields.push_back(std::move(f));
        return *this;
    }

    // The same, with a check of the bound value at load time (a content file it names, say);
    // the check reports its own error to the context and returns false.
    template <class M, class C>
        requires std::is_base_of_v<C, T>
    ClassInfo& field(const char* name, M C::*member, bool (*check)(const M&, BindContext&)) {
        field(name, member);
        auto read = std::move(d_.fields.back().read);
        d_.fields.back().read = [read, member, check](Component& c, const DataNode& n, BindContext& ctx) {
            return read(c, n, ctx) && check(static_cast<T&>(c).*member, ctx);
        };
        return *this;
    }

    template <class C>
        requires std::is_base_of_v<C, T>
    ClassInfo& op(const char* name, void (C::*fn)()) {
        return addOp(name, OpArg::Kind::None, [fn](Component& c, const OpArg&) { (static_cast<T&>(c).*fn)(); });
    }
    ClassInfo& op(const char* name, void (T::*fn)(int)) {
        return addOp(name, OpArg::Kind::Int, [fn](Component& c, const OpArg& a) { (static_cast<T&>(c).*fn)(a.i); });
    }
    ClassInfo& op(const char* name, void (T::*fn)(float)) {
        return addOp(name, OpArg::Kind::Float, [fn](Component& c, const OpArg& a) { (static_cast<T&>(c).*fn)(a.f); });
    }
    ClassInfo& op(const char* name, void (T::*fn)(bool)) {
        return addOp(name, OpArg::Kind::Bool, [fn](Component& c, const OpArg& a) { (static_cast<T&>(c).*fn)(a.b); });
    }
    ClassInfo& op(const char* name, void (T::*fn)(const std::string&)) {
        return addOp(name, OpArg::Kind::String, [fn](Component& c, const OpArg& a) { (static_cast<T&>(c).*fn)(a.s); });
    }

    template <class... Names>
    ClassInfo& needs(Names... names) {
        (d_.needs.emplace_back(names), ...);
        return *this;
    }

    // The object `member` names is scaled between its own scale and `to` as the script plays.
    template <class C>
        requires std::is_base_of_v<C, T>
    ClassInfo& scales(SceneObject* C::*member, Vec3 to) {
        d_.scales.push_back({[member](const Component& c) { return static_cast<const T&>(c).*member; }, to});
        return *this;
    }

    // The components the class finds at run time on objects of the scene data (ComponentNeeds.h).
    ClassInfo& needsComponents(void (*list)(const T&, ComponentNeeds&)) {
        d_.componentNeeds = [list](const Component& c, ComponentNeeds& n) { list(static_cast<const T&>(c), n); };
        return *this;
    }

    // The scene indices the class loads, and the scenes it adds by name (SceneTargets.h).
    template <class... Indices>
    ClassInfo& loads(Indices... indices) {
        (d_.loadsIndices.push_back(indices), ...);
        return *this;
    }
    template <class... Names>
    ClassInfo& loadsNamed(Names... names) {
        (d_.loadsNames.emplace_back(names), ...);
        return *this;
    }
    // The scenes the class loads as its bound fields say.
    ClassInfo& loadsFrom(void (*list)(const T&, SceneTargets&)) {
        d_.loadsFromData = [list](const Component& c, SceneTargets& t) { list(static_cast<const T&>(c), t); };
        return *this;
    }
    // The last operation described loads the scenes its int argument stands for.
    ClassInfo& argLoads(ArgSceneTargets scenes) {
        d_.ops.back().argLoads = scenes;
        return *this;
    }

    // Lets a class reuse the fields and operations described by a base class.
    template <class Base>
    ClassInfo& inherit() {
        ClassInfo<Base> base(d_);
        Base::describe(base);
        return *this;
    }

private:
    ClassInfo& addOp(const char* name, OpArg::Kind k, std::function<void(Component&, const OpArg&)> fn) {
        d_.ops.push_back({name, k, std::move(fn)});
        return *this;
    }
    ClassDescriptor& d_;
};

class Registry : public ClassCatalogue {
public:
    template <class T>
    ClassDescriptor& add(const char* name) {
        auto d = std::make_unique<ClassDescriptor>();
        d->name = name;
        d->type = typeid(T);
        d->create = [] { return std::unique_ptr<Component>(Component::make<T>()); };
        if constexpr (std::is_base_of_v<Behaviour, T>) d->updateRun = &World::updateRun<T>;
        ClassInfo<T> info(*d);
        T::describe(info);
        return insert(std::move(d));
    }

    const ClassDescriptor* find(std::string_view name) const;
    const ClassDescriptor* find(std::type_index type) const;
    const ClassDescription* describe(std::type_index type) const override { return find(type); }
    std::vector<std::string> names() const;
    size_t size() const { return byName_.size(); }

private:
    ClassDescriptor& insert(std::unique_ptr<ClassDescriptor> d);
    std::map<std::string, std::unique_ptr<ClassDescriptor>, std::less<>> byName_;
    std::map<std::type_index, ClassDescriptor*> byType_;
};

} // namespace pc
