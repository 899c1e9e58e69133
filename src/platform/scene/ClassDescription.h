#pragma once
// What the scene layer knows of a component's class: its name, the operations that scene data,
// delayed calls and animation events call by name, and how to clear its references to objects
// being destroyed. The class registry (data/Registry.h) describes each class this way, with
// the fields scene data binds besides; the world hands the description to every component it
// adds (ClassCatalogue).
#include <functional>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

namespace pc {

class Component;
class SceneTargets;
class World;

// The argument an operation is called with (button bindings and delayed calls).
struct OpArg {
    enum class Kind { None, Int, Float, Bool, String } kind = Kind::None;
    int i = 0;
    float f = 0;
    bool b = false;
    std::string s;
};

struct OpDesc {
    std::string name;
    OpArg::Kind arg = OpArg::Kind::None;
    std::function<void(Component&, const OpArg&)> call;
    // The scenes an int argument makes the operation load (null: none), for the start-up check.
    void (*argLoads)(int arg, SceneTargets& out) = nullptr;
};

struct ClassDescription {
    std::string name;
    std::vector<OpDesc> ops;

    // The class's own update loop (World::updateRun), for behaviours: runs onUpdate of the run
    // of behaviours of this class that starts at item i of the world's list and leaves i where
    // the run ends. Null: each is called through its virtual onUpdate.
    void (*updateRun)(World& world, size_t& i, size_t n) = nullptr;

    virtual ~ClassDescription() = default;
    const OpDesc* op(std::string_view n) const;
    // Clears the component's object and component references to things being destroyed.
    virtual void clearDeadReferences(Component& /*c*/) const {}
};

// Finds the description of a component's class by its C++ type (the registry implements it).
class ClassCatalogue {
public:
    virtual ~ClassCatalogue() = default;
    // nullptr for a class nobody described (a test's own probe, say).
    virtual const ClassDescription* describe(std::type_index type) const = 0;
};

} // namespace pc
