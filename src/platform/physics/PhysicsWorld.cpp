#include "platform/physics/PhysicsWorld.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/physics/PolygonPieces.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/CallbackBoundary.h"
#include "platform/scene/SceneHost.h"
#include "platform/scene/Services.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/World.h"

namespace pc {
namespace {

constexpr float kDegToRad = 3.14159265358979323846f / 180.0f;
constexpr float kStandInMass = 1.0e6f;
constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;

b2BodyType box2dType(BodyType t) {
    switch (t) {
    case BodyType::Kinematic: return b2_kinematicBody;
    case BodyType::Static: return b2_staticBody;
    case BodyType::Dynamic: break;
    }
    return b2_dynamicBody;
}

// Box2D welds corners closer than half its linear slop and refuses a hull of fewer than
// three corners (it would make a unit box instead); such pieces are left out.
bool box2dCanTake(const std::vector<Vec2>& piece) {
    const float weld = 0.5f * b2_linearSlop * 1.2f;
    for (size_t i = 0; i < piece.size(); ++i)
        for (size_t j = i + 1; j < piece.size(); ++j) {
            const float dx = piece[i].x - piece[j].x, dy = piece[i].y - piece[j].y;
            if (dx * dx + dy * dy < weld * weld) return false;
        }
    return piece.size() >= 3 && std::abs(signedArea(piece)) > b2_epsilon;
}

uint64_t pairKey(uint32_t a, uint32_t b) {
    if (a > b) std::swap(a, b);
    return (uint64_t(a) << 32) | b;
}

} // namespace

struct PhysicsWorld::Impl final : b2ContactListener {
    // The physics record of one collider. Slots are reused; the generation tells a stale
    // handle (kept by a collider that was switched off) from the current one.
    struct Entry {
        uint32_t generation = 1;
        bool used = false;
        uint64_t seen = 0;                   // the scan that last found the collider
        Collider2D* collider = nullptr;      // valid only after this step's scan found it
        Rigidbody2D* rigidbody = nullptr;    // likewise; null: a stand-in body
        SceneObject* object = nullptr;
        uint64_t objectId = 0;
        b2Body* body = nullptr;
        bool real = false;                   // the body belongs to a Rigidbody2D
        BodyType realType = BodyType::Dynamic;
        float realMass = 0;
        bool trigger = false;
        std::vector<Vec2> shape;             // local outline the fixtures were made from
        Vec2 scale{1, 1};
        Vec2 lastPosition;                   // last put into the body, or written back from it
        float lastAngle = 0;
        Vec2 lastVelocity;
        float lastGravityScale = 0;
        bool lastFixedRotation = true;
    };

    // Two colliders whose Box2D contacts are touching, as scripts see them.
    struct Pair {
        uint32_t a = 0, b = 0;               // entry slots
        SceneObject* objectA = nullptr;
        SceneObject* objectB = nullptr;
        uint64_t idA = 0, idB = 0;
        int contacts = 0;                    // touching Box2D contacts between the two
        bool trigger = false;
        bool reported = false;               // begin delivered, end not yet
        bool closed = false;                 // a side left; only its end is still to come
        bool checkObjects = false;           // closed outside a delivery: objects may be gone
        bool ended = false;                  // end delivered (or nothing to deliver)
    };

    enum class Event { Begin, Stay, End };

    explicit Impl(SceneHost& h) : host(h), world(b2Vec2(0.0f, -9.81f)) { world.SetContactListener(this); }

    SceneHost& host;
    b2World world;
    std::vector<Entry> entries;
    std::vector<uint32_t> freeSlots;
    std::vector<Pair> pairs;
    std::unordered_map<uint64_t, uint32_t> open;   // key of an open pair -> index in pairs
    uint64_t scan = 0;
    uint64_t stepCount = 0;
    bool delivering = false;
    // Every collider and rigid body on an object, in the order they were added; a destroyed
    // one is set to null and the list closed up before the next step.
    std::vector<Collider2D*> colliders;
    std::vector<Rigidbody2D*> bodies;
    bool listsHaveGaps = false;
    std::unordered_map<const SceneObject*, Rigidbody2D*> bodyOf;   // this step's, by object

    Entry* entryOf(const Collider2D& c) {
        if (c.physicsSlot_ >= entries.size()) return nullptr;
        Entry& e = entries[c.physicsSlot_];
        return e.used && e.generation == c.physicsGeneration_ && e.collider == &c ? &e : nullptr;
    }
    uint32_t slotOf(const Entry& e) const { return uint32_t(&e - entries.data()); }

    Entry& claim(Collider2D& c) {
        uint32_t slot;
        if (!freeSlots.empty()) {
            slot = freeSlots.back();
            freeSlots.pop_back();
        } else {
            slot = uint32_t(entries.size());
            entries.emplace_back();
        }
        Entry& e = entries[slot];
        const uint32_t gen = e.generation;
        e = Entry{};
        e.generation = gen;
        e.used = true;
        e.collider = &c;
        c.physicsSlot_ = slot;
        c.physicsGeneration_ = gen;
        return e;
    }

    // The collider left: its pairs close and its body goes. Touches nothing of the collider.
    void release(Entry& e, bool objectsMayGo) {
        const uint32_t slot = slotOf(e);
        for (Pair& p : pairs)
            if (!p.closed && (p.a == slot || p.b == slot)) {
                p.closed = true;
                p.checkObjects = objectsMayGo;
                open.erase(pairKey(p.a, p.b));
            }
        if (e.body) world.DestroyBody(e.body);  // its Box2D ends find no open pair
        e.body = nullptr;
        e.used = false;
        e.collider = nullptr;
        e.rigidbody = nullptr;
        ++e.generation;
        freeSlots.push_back(slot);
    }

    // Box2D's listener: only counts, never calls scripts.
    Entry* entryOf(b2Fixture* f) {
        const uintptr_t p = f->GetUserData().pointer;
        if (p == 0 || p > entries.size()) return nullptr;
        Entry& e = entries[p - 1];
        return e.used ? &e : nullptr;
    }
    void BeginContact(b2Contact* c) override {
        Entry* a = entryOf(c->GetFixtureA());
        Entry* b = entryOf(c->GetFixtureB());
        if (!a || !b || a->object == b->object) return;  // an object does not touch itself
        const bool trigger = c->GetFixtureA()->IsSensor() || c->GetFixtureB()->IsSensor();
        if (!trigger && !a->real && !b->real) return;  // two objects moved by code: no collision
        const uint64_t key = pairKey(slotOf(*a), slotOf(*b));
        auto it = open.find(key);
        if (it == open.end()) {
            Pair p;
            p.a = slotOf(*a), p.b = slotOf(*b);
            p.objectA = a->object, p.objectB = b->object;
            p.idA = a->objectId, p.idB = b->objectId;
            p.trigger = trigger;
            it = open.emplace(key, uint32_t(pairs.size())).first;
            pairs.push_back(p);
        }
        ++pairs[it->second].contacts;
    }
    void EndContact(b2Contact* c) override {
        Entry* a = entryOf(c->GetFixtureA());
        Entry* b = entryOf(c->GetFixtureB());
        if (!a || !b) return;
        auto it = open.find(pairKey(slotOf(*a), slotOf(*b)));
        if (it != open.end() && pairs[it->second].contacts > 0) --pairs[it->second].contacts;
    }
    void PreSolve(b2Contact* c, const b2Manifold*) override {
        Entry* a = entryOf(c->GetFixtureA());
        Entry* b = entryOf(c->GetFixtureB());
        // Sensors never reach here; solids push only when one side is really simulated.
        c->SetEnabled(a && b && (a->real || b->real));
    }

    void findColliders();
    void syncBody(Entry& e);
    void makeFixtures(Entry& e, const std::vector<Vec2>& outline, Vec2 scale);
    void writeBack();
    void deliverAll();
    void deliver(uint32_t pairIndex, Event ev, const std::unordered_set<const SceneObject*>* live);
    void tell(SceneObject& to, SceneObject& other, Event ev, bool trigger);
    void compact();
};

namespace {
bool takesPart(const Component& c) {
    return c.enabled() && !c.destroying() && c.object().activeInHierarchy() && !c.object().destroying();
}
template <class T>
void closeGaps(std::vector<T*>& list) {
    list.erase(std::remove(list.begin(), list.end(), nullptr), list.end());
}
} // namespace

void PhysicsWorld::Impl::findColliders() {
    ++scan;
    if (listsHaveGaps) {
        closeGaps(colliders);
        closeGaps(bodies);
        listsHaveGaps = false;
    }
    // An object's first rigid body in the order they were added simulates its colliders.
    bodyOf.clear();
    for (Rigidbody2D* rb : bodies)
        if (takesPart(*rb)) bodyOf.emplace(&rb->object(), rb);
    for (Collider2D* c : colliders) {
        if (!takesPart(*c)) continue;
        SceneObject& o = c->object();
        Entry* e = entryOf(*c);
        if (!e) e = &claim(*c);
        e->seen = scan;
        auto rb = bodyOf.empty() ? bodyOf.end() : bodyOf.find(&o);
        e->rigidbody = rb == bodyOf.end() ? nullptr : rb->second;
        e->object = &o;
        e->objectId = o.id();
    }
    // Whatever was not found is off, inactive or gone.
    for (Entry& e : entries)
        if (e.used && e.seen != scan) release(e, true);
}

void PhysicsWorld::Impl::makeFixtures(Entry& e, const std::vector<Vec2>& outline, Vec2 scale) {
    while (b2Fixture* f = e.body->GetFixtureList()) e.body->DestroyFixture(f);
    std::vector<Vec2> scaled;
    scaled.reserve(outline.size());
    for (Vec2 p : outline) scaled.push_back({p.x * scale.x, p.y * scale.y});
    const auto pieces = convexPieces(scaled, b2_maxPolygonVertices);
    float area = 0;
    for (auto& piece : pieces) area += std::abs(signedArea(piece));
    for (auto& piece : pieces) {
        if (!box2dCanTake(piece)) continue;
        b2Vec2 pts[b2_maxPolygonVertices];
        for (size_t i = 0; i < piece.size(); ++i) pts[i].Set(piece[i].x, piece[i].y);
        b2PolygonShape shape;
        shape.Set(pts, int32(piece.size()));
        b2FixtureDef fd;
        fd.shape = &shape;
        fd.isSensor = e.trigger;
        fd.friction = 0.4f;
        fd.density = e.real && area > 0 ? e.realMass / area : 0.0f;
        fd.userData.pointer = slotOf(e) + 1;
        e.body->CreateFixture(&fd);
    }
    if (!e.real) {
        b2MassData m;
        m.mass = kStandInMass;
        m.center.SetZero();
        m.I = kStandInMass;
        e.body->SetMassData(&m);
    }
    e.shape = outline;
    e.scale = scale;
}

void PhysicsWorld::Impl::syncBody(Entry& e) {
    Collider2D& c = *e.collider;
    Rigidbody2D* rb = e.rigidbody;
    const Transform& t = c.transform();
    const Vec3 p3 = t.position();
    const Vec2 pos{p3.x, p3.y};
    const float angle = t.eulerAngles().z * kDegToRad;

    const bool wantReal = rb != nullptr;
    if (e.body && (e.real != wantReal || (wantReal && (rb->bodyType != e.realType || rb->mass != e.realMass)))) {
        // A body of another kind: the pairs stay open, Box2D's contacts come back next step.
        world.DestroyBody(e.body);
        e.body = nullptr;
    }
    if (!e.body) {
        e.real = wantReal;
        e.realType = wantReal ? rb->bodyType : BodyType::Dynamic;
        e.realMass = wantReal ? rb->mass : 0.0f;
        b2BodyDef def;
        def.type = wantReal ? box2dType(rb->bodyType) : b2_dynamicBody;
        def.position.Set(pos.x, pos.y);
        def.angle = angle;
        def.allowSleep = false;
        def.fixedRotation = wantReal ? rb->fixedRotation : true;
        def.gravityScale = wantReal ? rb->gravityScale : 0.0f;
        def.bullet = wantReal && rb->bodyType == BodyType::Dynamic;
        if (wantReal) def.linearVelocity.Set(rb->velocity.x, rb->velocity.y);
        def.userData.pointer = slotOf(e) + 1;
        e.body = world.CreateBody(&def);
        e.trigger = c.isTrigger;
        e.lastPosition = pos, e.lastAngle = angle;
        e.lastVelocity = wantReal ? rb->velocity : Vec2{};
        e.lastGravityScale = def.gravityScale;
        e.lastFixedRotation = def.fixedRotation;
        const Vec3 s = t.lossyScale();
        makeFixtures(e, c.localPolygon(), {s.x, s.y});
        return;
    }

    const Vec3 s3 = t.lossyScale();
    const Vec2 scale{s3.x, s3.y};
    if (c.isTrigger != e.trigger || !(scale == e.scale) || !c.hasLocalPolygon(e.shape)) {
        e.trigger = c.isTrigger;
        makeFixtures(e, c.localPolygon(), scale);
    }
    if (!(pos == e.lastPosition) || angle != e.lastAngle) {
        e.body->SetTransform(b2Vec2(pos.x, pos.y), angle);
        e.lastPosition = pos, e.lastAngle = angle;
    }
    if (!e.real) {
        e.body->SetLinearVelocity(b2Vec2(0, 0));
        e.body->SetAngularVelocity(0);
        return;
    }
    if (!(rb->velocity == e.lastVelocity)) {
        e.body->SetLinearVelocity(b2Vec2(rb->velocity.x, rb->velocity.y));
        e.lastVelocity = rb->velocity;
    }
    if (rb->gravityScale != e.lastGravityScale) {
        e.body->SetGravityScale(rb->gravityScale);
        e.lastGravityScale = rb->gravityScale;
    }
    if (rb->fixedRotation != e.lastFixedRotation) {
        e.body->SetFixedRotation(rb->fixedRotation);
        e.lastFixedRotation = rb->fixedRotation;
    }
}

void PhysicsWorld::Impl::writeBack() {
    for (Entry& e : entries) {
        if (!e.used || !e.body || !e.real || !e.rigidbody) continue;
        Transform& t = e.collider->transform();
        const b2Vec2 p = e.body->GetPosition();
        const b2Vec2 v = e.body->GetLinearVelocity();
        const Vec3 old = t.position();
        t.setPosition({p.x, p.y, old.z});
        const float angle = e.body->GetAngle();
        if (!e.rigidbody->fixedRotation) {
            const Vec3 eu = t.eulerAngles();
            t.setEulerAngles({eu.x, eu.y, angle / kDegToRad});
        }
        e.rigidbody->velocity = {v.x, v.y};
        // Read back what the transform now says, so only a move by code is pushed next step.
        const Vec3 np = t.position();
        e.lastPosition = {np.x, np.y};
        e.lastAngle = t.eulerAngles().z * kDegToRad;
        e.lastVelocity = e.rigidbody->velocity;
    }
}

void PhysicsWorld::Impl::tell(SceneObject& to, SceneObject& other, Event ev, bool trigger) {
    if (!to.activeInHierarchy() || to.destroying()) return;
    // Index loop: a callback may add components to the object.
    for (size_t i = 0; i < to.components().size(); ++i) {
        auto* b = dynamic_cast<Behaviour*>(to.components()[i].get());
        if (!b || !b->enabled() || b->destroying() || !to.activeInHierarchy()) continue;
        if (!trigger) {
            host.callbacks().invoke(*b, "onCollisionBegin", [&] { b->onCollisionBegin(other); });
            continue;
        }
        switch (ev) {
        case Event::Begin: host.callbacks().invoke(*b, "onTriggerBegin", [&] { b->onTriggerBegin(other); }); break;
        case Event::Stay: host.callbacks().invoke(*b, "onTriggerStay", [&] { b->onTriggerStay(other); }); break;
        case Event::End: host.callbacks().invoke(*b, "onTriggerEnd", [&] { b->onTriggerEnd(other); }); break;
        }
    }
}

void PhysicsWorld::Impl::deliver(uint32_t index, Event ev, const std::unordered_set<const SceneObject*>* live) {
    // Copies: a callback may close pairs, which only changes flags of the vector's elements.
    const Pair p = pairs[index];
    if (ev != Event::End && (p.closed || p.contacts == 0)) return;  // switched off meanwhile
    SceneObject* a = p.objectA;
    SceneObject* b = p.objectB;
    if (ev == Event::End && p.checkObjects) {
        auto alive = [&](SceneObject* o, uint64_t id) { return live && live->count(o) && o->id() == id; };
        if (!alive(a, p.idA) || !alive(b, p.idB)) return;
    }
    if (ev == Event::Begin) pairs[index].reported = true;  // from now on its end is due
    tell(*a, *b, ev, p.trigger);
    tell(*b, *a, ev, p.trigger);
}

void PhysicsWorld::Impl::deliverAll() {
    delivering = true;
    std::vector<uint32_t> ends, begins, stays;
    for (uint32_t i = 0; i < pairs.size(); ++i) {
        Pair& p = pairs[i];
        if (p.closed || p.contacts == 0) {
            if (p.reported && !p.ended && p.trigger) ends.push_back(i);
            p.ended = true;
            continue;
        }
        if (!p.reported) begins.push_back(i);
        if (p.trigger) stays.push_back(i);
    }
    std::unordered_set<const SceneObject*> live;
    bool liveBuilt = false;
    auto endAll = [&](const std::vector<uint32_t>& list) {
        for (uint32_t i : list) {
            if (pairs[i].checkObjects && !liveBuilt) {
                for (auto& o : host.world().objects()) live.insert(o.get());
                liveBuilt = true;
            }
            deliver(i, Event::End, &live);
        }
    };
    endAll(ends);
    for (uint32_t i : begins) deliver(i, Event::Begin, nullptr);
    for (uint32_t i : stays) deliver(i, Event::Stay, nullptr);
    // Contacts that callbacks ended by switching colliders off end now, until none is left.
    for (int round = 0; round < 16; ++round) {
        ends.clear();
        for (uint32_t i = 0; i < pairs.size(); ++i) {
            Pair& p = pairs[i];
            if (p.closed && !p.ended) {
                if (p.reported && p.trigger) ends.push_back(i);
                p.ended = true;
            }
        }
        if (ends.empty()) break;
        endAll(ends);
    }
    delivering = false;
    compact();
}

void PhysicsWorld::Impl::compact() {
    size_t w = 0;
    for (size_t i = 0; i < pairs.size(); ++i) {
        const Pair& p = pairs[i];
        const bool keep = !p.closed && p.contacts > 0;
        if (!keep) {
            if (!p.closed) open.erase(pairKey(p.a, p.b));
            continue;
        }
        if (w != i) pairs[w] = p;
        open[pairKey(pairs[w].a, pairs[w].b)] = uint32_t(w);
        ++w;
    }
    pairs.resize(w);
}

PhysicsWorld::PhysicsWorld(SceneHost& host) : impl_(std::make_unique<Impl>(host)) {
    // Colliders and bodies made before the world: from now on each tells the world itself.
    for (auto& o : host.world().objects()) {
        if (o->destroying()) continue;
        for (auto& c : o->components()) {
            if (c->destroying()) continue;
            if (auto* col = dynamic_cast<Collider2D*>(c.get())) impl_->colliders.push_back(col);
            else if (auto* rb = dynamic_cast<Rigidbody2D*>(c.get())) impl_->bodies.push_back(rb);
        }
    }
}

PhysicsWorld::~PhysicsWorld() {
    Services& services = impl_->host.services();
    if (services.find<ColliderObserver>() == this) services.provide<ColliderObserver>(nullptr);
}

void PhysicsWorld::fixedStep(float seconds) {
    Impl& m = *impl_;
    m.findColliders();
    for (auto& e : m.entries)
        if (e.used) m.syncBody(e);
    m.world.Step(seconds, kVelocityIterations, kPositionIterations);
    ++m.stepCount;
    m.writeBack();
    m.deliverAll();
}

void PhysicsWorld::colliderAdded(Collider2D& c) { impl_->colliders.push_back(&c); }

void PhysicsWorld::colliderRemoved(Collider2D& c) {
    auto& list = impl_->colliders;
    if (auto it = std::find(list.rbegin(), list.rend(), &c); it != list.rend()) *it = nullptr, impl_->listsHaveGaps = true;
    // Its contacts end at the next delivery, as for a collider switched off; its object may
    // be going too, so each end checks that both objects are still there.
    if (Impl::Entry* e = impl_->entryOf(c)) impl_->release(*e, true);
}

void PhysicsWorld::bodyAdded(Rigidbody2D& b) { impl_->bodies.push_back(&b); }

void PhysicsWorld::bodyRemoved(Rigidbody2D& b) {
    auto& list = impl_->bodies;
    if (auto it = std::find(list.begin(), list.end(), &b); it != list.end()) *it = nullptr, impl_->listsHaveGaps = true;
    // Colliders it simulated get stand-ins at the next step; none may keep pointing at it.
    for (auto& e : impl_->entries)
        if (e.rigidbody == &b) e.rigidbody = nullptr;
}

int PhysicsWorld::listedColliders() const {
    return int(std::count_if(impl_->colliders.begin(), impl_->colliders.end(), [](Collider2D* c) { return c != nullptr; }));
}

void PhysicsWorld::colliderEnabledChanged(Collider2D& c) {
    if (c.enabled()) return;  // found by the next step
    if (Impl::Entry* e = impl_->entryOf(c)) impl_->release(*e, !impl_->delivering);
}

Vec2 PhysicsWorld::gravity() const {
    const b2Vec2 g = impl_->world.GetGravity();
    return {g.x, g.y};
}

void PhysicsWorld::setGravity(Vec2 g) { impl_->world.SetGravity(b2Vec2(g.x, g.y)); }

uint64_t PhysicsWorld::steps() const { return impl_->stepCount; }

int PhysicsWorld::bodyCount() const { return int(impl_->world.GetBodyCount()); }

bool PhysicsWorld::touching(const Collider2D& a, const Collider2D& b) const {
    Impl::Entry* ea = impl_->entryOf(a);
    Impl::Entry* eb = impl_->entryOf(b);
    if (!ea || !eb) return false;
    auto it = impl_->open.find(pairKey(impl_->slotOf(*ea), impl_->slotOf(*eb)));
    return it != impl_->open.end() && impl_->pairs[it->second].reported;
}

int PhysicsWorld::touchingPairs() const {
    int n = 0;
    for (auto& p : impl_->pairs) n += (!p.closed && p.reported) ? 1 : 0;
    return n;
}


} // namespace pc
