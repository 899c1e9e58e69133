#pragma once
// All live scene objects, in creation order: creation, lookup by name, deferred destruction,
// the behaviours' lifecycle and the frame's update pass.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/scene/Behaviour.h"
#include "platform/scene/CallbackBoundary.h"
#include "platform/scene/ClassDescription.h"
#include "platform/scene/SceneObject.h"

namespace pc {

class SceneHost;
class Behaviour;

class World {
public:
    explicit World(SceneHost& host);
    ~World();

    SceneHost& host() const { return *host_; }

    // Creates an object in `scene` (inactive in the hierarchy until activate() or, for loaded
    // scenes, until the loader enables the scene).
    SceneObject& create(std::string name, int scene, SceneObject* parent = nullptr);

    // First active object (in creation order) named exactly `name`, over every loaded scene
    // and the kept-alive objects.
    Found find(std::string_view name) const;
    // The same, including inactive objects (for tools and tests).
    SceneObject* findAny(std::string_view name) const;
    // The live object of that id (SceneObject::id), else nullptr: one destroyed or on its way
    // out has none. For handles that outlast a frame (ObjectHandle).
    SceneObject* byId(uint64_t id) const;

    // Runs the lifecycle for a scene's freshly bound objects: onCreate then onEnable, in
    // scene order, for those active in the hierarchy.
    void awaken(const std::vector<SceneObject*>& roots);

    // Deferred: the object (with its children) or component goes at the end of the frame.
    void destroy(SceneObject& object);
    void destroy(Component& component);
    // Destroys every object of a scene handle at once (scene unload); runs onDisable/onDestroy.
    void destroyScene(int scene);
    // Runs the pending destroys. Called by the engine at the end of the frame.
    void flushDestroys();
    // Moves the object's root into the kept-alive scene (handle 0).
    void keepAcrossLoads(SceneObject& object);

    // onStart for behaviours not yet started, then onUpdate, for active enabled behaviours.
    void update();

    const std::vector<std::unique_ptr<SceneObject>>& objects() const { return objects_; }
    std::vector<SceneObject*> roots(int scene) const;

    // Called by SceneObject and Behaviour.
    void componentAdded(Component& component);
    void activeChanged(SceneObject& object, bool nowActive);
    void behaviourEnabledChanged(Behaviour& behaviour);

    // One class's update loop (ClassDescription::updateRun): onUpdate of the behaviours of class
    // T that stand one after another in the list from item i, each called directly (the compiler
    // may inline it); a class that does not override onUpdate skips its run.
    template <class T>
    static void updateRun(World& world, size_t& i, size_t n);

private:
    void wake(Behaviour& b);
    void sendEnable(Behaviour& b);
    void sendDisable(Behaviour& b);
    void markDestroy(SceneObject& object);
    void eraseDestroyed();
    void clearReferencesTo();
    CallbackBoundary& callbacks() const;

    SceneHost* host_;
    std::vector<std::unique_ptr<SceneObject>> objects_;
    std::vector<Behaviour*> behaviours_;
    std::vector<SceneObject*> pendingObjects_;
    std::vector<Component*> pendingComponents_;
    uint64_t nextId_ = 1;
    size_t unstarted_ = 0;  // behaviours that have not had onStart yet
};

template <class T>
void World::updateRun(World& world, size_t& i, size_t n) {
    const ClassDescription* d = world.behaviours_[i]->descriptor_;
    // Not overridden: &T::onUpdate still names Behaviour's, which does nothing.
    constexpr bool kUpdates = !std::is_same_v<decltype(&T::onUpdate), void (Behaviour::*)()>;
    CallbackBoundary& callbacks = world.callbacks();
    // Counted in a local, and told to `i` only before a callback (where one that throws is
    // found): a count kept in `i` itself would make each step wait for the last one's store.
    size_t k = i;
    for (; k < n; ++k) {
        Behaviour* b = world.behaviours_[k];   // read again: a callback may add behaviours
        if (b->descriptor_ != d) break;
        if (!kUpdates || !b->started_ || !b->enableSent_) continue;
        i = k;
        callbacks.setCaller(b);
        static_cast<T*>(b)->T::onUpdate();
    }
    i = k;
}

} // namespace pc
