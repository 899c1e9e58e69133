#pragma once
// A named object of a scene: active flag, tag, transform, components, children.
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Missing.h"
#include "platform/scene/Transform.h"

namespace pc {

class World;

class SceneObject {
public:
    SceneObject(World& world, std::string name, int scene);
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;
    ~SceneObject();

    const std::string& name() const { return name_; }
    void setName(std::string n) { name_ = std::move(n); }
    const std::string& tag() const { return tag_; }
    void setTag(std::string t) { tag_ = std::move(t); }

    bool activeSelf() const { return activeSelf_; }
    // Active itself and every ancestor active.
    bool activeInHierarchy() const { return activeInHierarchy_; }
    // Activating runs onCreate (the first time) and onEnable of the behaviours below;
    // deactivating runs onDisable and ends their sequences.
    void setActive(bool active);
    // For loaders: sets the flag of an object that has not been awakened yet, with no callbacks.
    void setActiveSelfDormant(bool active) { activeSelf_ = active; }

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    SceneObject* parent() const;
    int childCount() const { return transform_.childCount(); }
    // Child object by index; Missing when there is none.
    SceneObject& child(int index) const;
    SceneObject* tryChild(int index) const;

    // First component of type T (or derived from it), or nullptr.
    template <class T> T* tryGet() const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroying()) return t;
        return nullptr;
    }
    // First component of type T; Missing when the object has none.
    template <class T> T& get() const {
        if (T* t = tryGet<T>()) return *t;
        throw Missing(missingComponent(typeid(T)));
    }
    // Adds a component now; its lifecycle follows the object's (onCreate at once when active).
    template <class T> T& add() {
        auto c = Component::make<T>();
        T& ref = *c;
        addComponent(std::move(c));
        return ref;
    }
    Component& addComponent(std::unique_ptr<Component> component);
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    World& world() const { return *world_; }
    // Handle of the loaded scene the object belongs to (0: kept across loads).
    int scene() const { return scene_; }
    bool destroying() const { return destroying_; }
    // Name path from the scene root, "Puppy/Drops/Drop1".
    std::string path() const;
    uint64_t id() const { return id_; }

    // The scene data the object was built from (set by the scene loader; empty for objects
    // made in code). A copy of the object is built from it again.
    const std::shared_ptr<const void>& origin() const { return origin_; }
    void setOrigin(std::shared_ptr<const void> o) { origin_ = std::move(o); }

private:
    friend class World;
    std::string missingComponent(const std::type_info& type) const;
    void refreshActive(bool parentActive);

    World* world_;
    std::string name_;
    std::string tag_ = "Untagged";
    Transform transform_;
    std::vector<std::unique_ptr<Component>> components_;
    std::shared_ptr<const void> origin_;
    int scene_;
    uint64_t id_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool destroying_ = false;
    bool everActive_ = false;
};

// The result of a lookup by name: the object, or nothing, with the name that was asked for.
// Hand it to must() at once (the name is a view of the caller's argument).
struct Found {
    SceneObject* object = nullptr;
    std::string_view name;
    explicit operator bool() const { return object != nullptr; }
    SceneObject* operator->() const { return object; }
};

inline SceneObject& must(const Found& f) {
    if (!f.object) throw Missing("object \"" + std::string(f.name) + "\"");
    return *f.object;
}

} // namespace pc
