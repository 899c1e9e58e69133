#pragma once
// The components a class finds on objects of the scene data at run time (its own object, a
// child of it, the objects a field names), listed where the class is described so that the
// start-up check names the file, the object and the component a scene leaves out:
//
//   c.needsComponents([](const Check& self, ComponentNeeds& n) {
//       n.on<SpriteRenderer>(&self.object(), "the card");
//       n.on<SpriteRenderer>(n.child(self.object(), 0), "the card's face (its first child)");
//   });
#include <string>
#include <typeindex>
#include <vector>

#include "platform/scene/SceneObject.h"

namespace pc {

class ComponentNeeds {
public:
    struct Lack {
        const SceneObject* object;   // null when the object itself does not exist
        std::type_index type;
        std::string what;            // which object it is, in the class's words
    };

    // `o` must carry a C.
    template <class C>
    ComponentNeeds& on(const SceneObject* o, std::string what) {
        if (!o || !o->tryGet<C>()) lacking_.push_back({o, typeid(C), std::move(what)});
        return *this;
    }
    // The child at `index`, or null.
    static const SceneObject* child(const SceneObject& o, int index) {
        return index >= 0 && index < o.childCount() ? &o.child(index) : nullptr;
    }

    const std::vector<Lack>& lacking() const { return lacking_; }

private:
    std::vector<Lack> lacking_;
};

} // namespace pc
