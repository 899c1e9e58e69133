/*
 * Takes behaviours through onCreate, onEnable, onStart, onUpdate, onDisable and onDestroy, with
 * the calls going through the host's callback boundary. Flags on the objects and components record
 * which steps have run, so a step may be asked for again without running twice. Destruction has
 * two phases: destroy() only queues a pointer, and flushDestroys() marks, calls back, clears
 * references and frees last. A flush must not run inside update(), which walks behaviours_ by
 * index up to a count taken at its start.
 */
#include "platform/scene/World.h"

#include <algorithm>
#include <utility>

#include "platform/scene/Behaviour.h"
#include "platform/scene/CallbackBoundary.h"
#include "platform/scene/ClassDescription.h"
#include "platform/scene/SceneHost.h"
#include "platform/time/Scheduler.h"

namespace pc {

World::World(SceneHost& host) : host_(&host) {}

World::~World() {
    // Objects go without callbacks: the engine is shutting down.
    for (auto& o : objects_) {
        o->destroying_ = true;
        for (auto& c : o->components_) c->destroying_ = true;
    }
}

SceneObject& World::create(std::string name, int scene, SceneObject* parent) {
    auto o = std::make_unique<SceneObject>(*this, std::move(name), scene);
    o->id_ = nextId_++;
    SceneObject& ref = *o;
    objects_.push_back(std::move(o));
    // Passing false keeps the local values, so the new object starts at its parent's origin and
    // not at the world's.
    if (parent) ref.transform().setParent(&parent->transform(), false);
    return ref;
}

Found World::find(std::string_view name) const {
    for (auto& o : objects_)
        if (o->activeInHierarchy_ && !o->destroying_ && o->name_ == name) return {o.get(), name};
    return {nullptr, name};
}

SceneObject* World::findAny(std::string_view name) const {
    for (auto& o : objects_)
        if (!o->destroying_ && o->name_ == name) return o.get();
    return nullptr;
}

SceneObject* World::byId(uint64_t id) const {
    // Objects stand in creation order and ids grow with it, so the list is sorted by id.
    auto it = std::lower_bound(objects_.begin(), objects_.end(), id, [](const auto& o, uint64_t v) { return o->id_ < v; });
    // The search stops at the first id not below the one asked for, hence the equality test: with
    // ids 1, 2 and 5 left, asking for 3 lands on 5 and gives nullptr.
    return it != objects_.end() && (*it)->id_ == id && !(*it)->destroying_ ? it->get() : nullptr;
}

std::vector<SceneObject*> World::roots(int scene) const {
    std::vector<SceneObject*> r;
    for (auto& o : objects_)
        if (!o->destroying_ && o->scene_ == scene && !o->transform().parent()) r.push_back(o.get());
    return r;
}

void World::awaken(const std::vector<SceneObject*>& roots) {
    // Every object of the scene is marked active first, so an onCreate can find any of them;
    // then every onCreate in scene order, then every onEnable.
    std::vector<SceneObject*> order;
    // Pushed in reverse so that the first root is popped first; each object's children then come
    // before the next root.
    std::vector<SceneObject*> stack(roots.rbegin(), roots.rend());
    while (!stack.empty()) {
        SceneObject* o = stack.back();
        stack.pop_back();
        const SceneObject* p = o->parent();
        // A parent is popped before its children, so its flag is already up to date here.
        const bool now = (p ? p->activeInHierarchy_ : true) && o->activeSelf_ && !o->destroying_;
        // Skipping an object skips its whole subtree, since its children are never pushed.
        if (!now) continue;
        o->activeInHierarchy_ = o->everActive_ = true;
        order.push_back(o);
        auto& kids = o->transform().children();
        for (auto it = kids.rbegin(); it != kids.rend(); ++it) stack.push_back(&(*it)->object());
    }
    // The size and the active flag are read again at each step, because an onCreate may add
    // components or deactivate an object later in the order.
    for (SceneObject* o : order)
        for (size_t i = 0; i < o->components_.size(); ++i)
            if (auto* b = dynamic_cast<Behaviour*>(o->components_[i].get()); b && o->activeInHierarchy_) wake(*b);
    for (SceneObject* o : order)
        for (size_t i = 0; i < o->components_.size(); ++i)
            if (auto* b = dynamic_cast<Behaviour*>(o->components_[i].get()); b && o->activeInHierarchy_) sendEnable(*b);
}

void World::componentAdded(Component& c) {
    // typeid on the reference yields the concrete class, so the description is that of the derived
    // type. It must be set before the callbacks below, which may already rely on the component
    // being complete.
    c.descriptor_ = host_->classes().describe(std::type_index(typeid(c)));
    c.attached();
    auto* b = dynamic_cast<Behaviour*>(&c);
    if (!b) return;
    behaviours_.push_back(b);
    ++unstarted_;
    // On an inactive object both calls wait until awaken() or activeChanged() reaches it.
    if (c.object().activeInHierarchy_) {
        wake(*b);
        sendEnable(*b);
    }
}

void World::wake(Behaviour& b) {
    if (b.created_) return;
    // Set before the call, so an onCreate that toggles its own object does not start itself again.
    b.created_ = true;
    host_->callbacks().invoke(b, "onCreate", [&] { b.onCreate(); });
}

void World::sendEnable(Behaviour& b) {
    // A disabled behaviour still gets onCreate but stops here; enabling it later comes back
    // through behaviourEnabledChanged().
    if (b.enableSent_ || !b.enabled() || !b.object().activeInHierarchy_ || b.destroying_) return;
    b.enableSent_ = true;
    host_->callbacks().invoke(b, "onEnable", [&] { b.onEnable(); });
}

void World::sendDisable(Behaviour& b) {
    // Keeps the calls paired: without an onEnable sent before, there is no onDisable.
    if (!b.enableSent_) return;
    b.enableSent_ = false;
    host_->callbacks().invoke(b, "onDisable", [&] { b.onDisable(); });
}

void World::activeChanged(SceneObject& o, bool nowActive) {
    // Index loop: a callback may add components to this object.
    for (size_t i = 0; i < o.components_.size(); ++i) {
        auto* b = dynamic_cast<Behaviour*>(o.components_[i].get());
        if (!b) continue;
        if (nowActive) {
            wake(*b);
            sendEnable(*b);
        } else {
            sendDisable(*b);
            // Runs even when no onDisable was due. Clearing only the enabled flag, in
            // behaviourEnabledChanged(), does not stop sequences here.
            host_->scheduler().stopSequences(*b);
        }
    }
}

void World::behaviourEnabledChanged(Behaviour& b) {
    if (b.enabled()) {
        if (!b.object().activeInHierarchy_) return;
        wake(b);
        sendEnable(b);
    } else {
        sendDisable(b);
    }
}

CallbackBoundary& World::callbacks() const { return host_->callbacks(); }

void World::update() {
    // Behaviours added during this pass start in the next frame.
    const size_t n = behaviours_.size();
    // Once everything has started the scan is skipped; a behaviour that is still disabled or
    // inactive keeps the count above zero and the scan running.
    if (unstarted_ > 0) {
        for (size_t i = 0; i < n; ++i) {
            Behaviour* b = behaviours_[i];
            if (b->started_ || !b->enableSent_) continue;
            b->started_ = true;
            --unstarted_;
            host_->callbacks().invoke(*b, "onStart", [b] { b->onStart(); });
        }
    }
    // enableSent_ is "enabled, on an active object, not destroyed": onEnable went out and
    // onDisable did not; reading it keeps the loop off the objects themselves. Behaviours of one
    // class that stand together run through their class's own loop, one guard for them all.
    CallbackBoundary& callbacks = host_->callbacks();   // once: the host is an interface
    // Kept outside the lambda and passed by reference, so the guard can tell which behaviour was
    // running when a callback throws.
    size_t i = 0;
    callbacks.runGuarded(i, n, "onUpdate", [&](size_t& at) {
        while (at < n) {
            Behaviour* b = behaviours_[at];
            if (b->descriptor_ && b->descriptor_->updateRun) {
                // Moves the index past the whole run itself, so there is no increment here: for
                // classes A, A, B starting at 0 it returns with 2.
                b->descriptor_->updateRun(*this, at, n);
                continue;
            }
            if (b->started_ && b->enableSent_) {
                callbacks.setCaller(b);
                b->onUpdate();
            }
            ++at;
        }
    });
}

void World::markDestroy(SceneObject& o) {
    // An object queued twice, or queued along with its parent, adds its components only once.
    if (o.destroying_) return;
    o.destroying_ = true;
    for (auto& c : o.components_) pendingComponents_.push_back(c.get());
    for (Transform* t : o.transform().children()) markDestroy(t->object());
    host_->forgetObject(o);
}

void World::destroy(SceneObject& object) { pendingObjects_.push_back(&object); }
void World::destroy(Component& component) { pendingComponents_.push_back(&component); }

void World::destroyScene(int scene) {
    for (auto& o : objects_)
        if (o->scene_ == scene && !o->destroying_) pendingObjects_.push_back(o.get());
    flushDestroys();
}

void World::flushDestroys() {
    if (pendingObjects_.empty() && pendingComponents_.empty()) return;
    // onDisable/onDestroy may destroy more; keep going until nothing is pending.
    while (!pendingObjects_.empty() || !pendingComponents_.empty()) {
        // The list is taken out first, because callbacks below may queue more and growing a vector
        // during its own loop would invalidate the iteration.
        auto objects = std::exchange(pendingObjects_, {});
        // The whole batch is marked before any callback runs, so find() no longer returns a doomed
        // object to an onDisable or onDestroy.
        for (SceneObject* o : objects) markDestroy(*o);
        auto comps = std::exchange(pendingComponents_, {});
        for (Component* c : comps) {
            if (c->destroying_) continue;
            // Set before the callbacks, so a component queued twice is handled once and
            // sendEnable() refuses to enable it again.
            c->destroying_ = true;
            if (auto* b = dynamic_cast<Behaviour*>(c)) {
                sendDisable(*b);
                // A behaviour whose object was never active had no onCreate, and so gets no
                // onDestroy.
                if (b->created_) host_->callbacks().invoke(*b, "onDestroy", [b] { b->onDestroy(); });
            }
            c->detached();
            host_->forgetComponent(*c);
        }
    }
    // One walk over the survivors serves the whole flush, made while the dying objects are still
    // allocated.
    clearReferencesTo();
    eraseDestroyed();
}

void World::clearReferencesTo() {
    for (auto& o : objects_) {
        if (o->destroying_) continue;
        for (auto& c : o->components_) {
            if (c->destroying_ || !c->descriptor_) continue;
            c->descriptor_->clearDeadReferences(*c);
        }
    }
}

void World::eraseDestroyed() {
    // The list holds plain pointers, so it must be cleaned before the components are freed below.
    behaviours_.erase(std::remove_if(behaviours_.begin(), behaviours_.end(),
                                     [this](Behaviour* b) {
                                         // Those that never reached onStart are still counted;
                                         // without this the count would never return to zero.
                                         if (b->destroying_ && !b->started_) --unstarted_;
                                         return b->destroying_;
                                     }),
                      behaviours_.end());
    for (auto& o : objects_) {
        if (!o->destroying_) {
            auto& cs = o->components_;
            cs.erase(std::remove_if(cs.begin(), cs.end(), [](auto& c) { return c->destroying_; }), cs.end());
            continue;
        }
        o->activeInHierarchy_ = false;
        // Only the top of a dying subtree leaves a surviving parent's list: destroying Drops in
        // Puppy/Drops/Drop1 detaches Drops from Puppy, while Drop1 is skipped.
        if (SceneObject* p = o->parent(); p && !p->destroying_) o->transform().detachFromParent();
    }
    // Break every link among the dying so no transform points at a freed one.
    for (auto& o : objects_)
        if (o->destroying_) {
            o->transform().parent_ = nullptr;
            o->transform().children_.clear();
        }
    // remove_if keeps the survivors in order, so the list stays sorted for byId().
    objects_.erase(std::remove_if(objects_.begin(), objects_.end(), [](auto& o) { return o->destroying_; }),
                   objects_.end());
}

void World::keepAcrossLoads(SceneObject& object) {
    // The whole tree moves, since a child left under a parent of an unloaded scene would be
    // destroyed with it.
    SceneObject* root = &object;
    while (root->parent()) root = root->parent();
    std::vector<SceneObject*> stack{root};
    while (!stack.empty()) {
        SceneObject* o = stack.back();
        stack.pop_back();
        o->scene_ = 0;
        for (Transform* t : o->transform().children()) stack.push_back(&t->object());
    }
}

} // namespace pc
