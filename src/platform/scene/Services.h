#pragma once
// The interfaces that components of the layers above the scene layer need, by type: the
// physics world's collider list (physics/), the screen and the picture decoder (render/), the
// sound service (audio/), the asset catalogue and the language spoken (data/). The
// composition root provides each one when it is built (the physics world when it is made); a
// component asks for the one its own layer, or one below, declares (Component::service), so
// no layer below the root names the root, and the scene layer names none of these types.
#include <utility>
#include <vector>

#include "platform/scene/Missing.h"

namespace pc {

class Services {
public:
    // Provides `service` as the interface T (it may be an incomplete type here); null withdraws it.
    template <class T> void provide(T* service) { set(key<T>(), static_cast<void*>(service)); }
    // The interface T, or null when none is provided.
    template <class T> T* find() const { return static_cast<T*>(get(key<T>())); }
    // The interface T where the engine always provides it; Missing (the callback ends) otherwise.
    template <class T> T& need() const {
        if (T* s = find<T>()) return *s;
        throw Missing("an engine service");
    }

private:
    using Key = const void*;
    // One distinct object per type; its address is the type's key (no run-time type names).
    template <class T> static inline char keyOf = 0;
    template <class T> static Key key() { return &keyOf<T>; }

    void set(Key k, void* service) {
        for (auto& e : entries_)
            if (e.first == k) {
                e.second = service;
                return;
            }
        entries_.emplace_back(k, service);
    }
    void* get(Key k) const {
        for (const auto& e : entries_)
            if (e.first == k) return e.second;
        return nullptr;
    }

    std::vector<std::pair<Key, void*>> entries_;   // a dozen at most: a scan beats a map
};

} // namespace pc
