/*
 * Simulates colliders and rigidbodies with Bullet and answers ray, sweep and overlap queries. Add
 * records an entry; Sync later makes the Bullet objects and brings shapes, membership and poses in
 * line with the scene. A fixed step applies requested moves, syncs, passes on settings and forces,
 * steps Bullet, writes poses back, then gathers new contacts and delivers them last, since
 * callbacks may change the scene. Queries sync first unless autoSyncTransforms is off, then filter
 * by layer and trigger. Components find their entries through physics_ and slot_, which Add and
 * Remove keep matched.
 */
#include "engine/physics/PhysicsWorld.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <unordered_set>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

namespace {

btVector3 Bt(const Vector3& v) {
    return btVector3(v.x, v.y, v.z);
}
btQuaternion Bt(const Quaternion& q) {
    return btQuaternion(q.x, q.y, q.z, q.w);
}
// btScalar is float or double depending on how Bullet was built, hence the casts.
Vector3 Ev(const btVector3& v) {
    return Vector3(static_cast<float>(v.x()), static_cast<float>(v.y()), static_cast<float>(v.z()));
}
Quaternion Eq(const btQuaternion& q) {
    return Quaternion(static_cast<float>(q.x()), static_cast<float>(q.y()), static_cast<float>(q.z()),
                      static_cast<float>(q.w()));
}

// Collision filter groups: moving things meet everything, static things meet only moving things (two
// walls never need a contact), and queries see both.
constexpr int kGroupMoving = 1 << 0;
constexpr int kGroupStatic = 1 << 1;
constexpr int kGroupQuery = 1 << 2;
// A pair passes when each side's group is in the other's mask. Both masks therefore name
// kGroupQuery, or queries would find nothing, and kMaskStatic leaves out kGroupStatic, which drops
// static pairs.
constexpr int kMaskMoving = kGroupMoving | kGroupStatic | kGroupQuery;
constexpr int kMaskStatic = kGroupMoving | kGroupQuery;

// What a Bullet object's user pointer is.
constexpr int kOwnerCollider = 1;
// The tag is kept in the object's user index. BodyOf, LayerOf and Resolve read it before casting
// the user pointer, so tag and pointer must be set together.
constexpr int kOwnerBody = 2;

// A pair starts touching when its closest points come within this distance (m); it stays touching for as
// long as the contact cache holds any point for it (up to ~2 cm apart), so a resting contact that
// jitters by a millimetre does not report again.
constexpr btScalar kTouchDistance = 0.005;
// A kinematic body moved further than this in one step is placed there rather than swept, so a respawn
// does not fling what it lands next to (m).
constexpr float kTeleportDistance = 2.0f;
// Bullet takes a mass of zero to mean an immovable object, so a dynamic body is held above zero
// whatever Rigidbody::mass says.
constexpr float kMinMass = 1e-4f;        // kg
constexpr float kMinExtent = 1e-4f;      // m, smallest half-size of a shape
constexpr btScalar kMaxRayLength = 1e5;  // m, what an "infinite" ray is cut to
// Bodies slower than these for two seconds fall asleep (m/s, rad/s).
constexpr btScalar kSleepLinear = 0.2;
constexpr btScalar kSleepAngular = 0.2;

// World position and rotation. Scale is left out because a Bullet transform here carries none; it
// goes into ShapeKey instead. Equality is exact, so even a tiny change to a Transform is pushed to
// Bullet.
struct Pose {
    Vector3 position;
    Quaternion rotation;
    bool operator==(const Pose&) const = default;
};

btTransform ToBt(const Pose& p) {
    return btTransform(Bt(p.rotation), Bt(p.position));
}

Pose BodyPose(const Transform* t) {
    return {t->position(), t->rotation()};
}

// The world pose of a collider's shape: its object's pose moved by the (scaled) centre offset.
Pose ColliderPose(const Collider* c) {
    const Transform* t = c->transform();
    // A zero offset lands on the object's position under any scale or rotation, so the point
    // transform is skipped.
    Vector3 at = c->center == Vector3::zero() ? t->position() : t->TransformPoint(c->center);
    return {at, t->rotation()};
}

// Compares squared lengths against a squared tolerance, about 0.01 mm for the origin. Rotations
// are compared as matrix rows, so a quaternion and its negation, which describe the same rotation,
// count as equal.
bool NearlySame(const btTransform& a, const btTransform& b) {
    constexpr btScalar kEps = 1e-5;
    if ((a.getOrigin() - b.getOrigin()).length2() > kEps * kEps) return false;
    for (int r = 0; r < 3; ++r)
        if ((a.getBasis()[r] - b.getBasis()[r]).length2() > kEps * kEps) return false;
    return true;
}

// The scaled size of a shape, as built: a change is a rebuild.
struct ShapeKey {
    // The kind takes part in the comparison, as a box and a capsule can have equal dims.
    ColliderShape::Kind kind = ColliderShape::Kind::Box;
    Vector3 dims;  // box: half extents; sphere: (radius, 0, 0); capsule: (radius, half the cylinder part, 0)
    int direction = 1;
    bool operator==(const ShapeKey&) const = default;
};

float MaxOf(float a, float b, float c) {
    return std::max(a, std::max(b, c));
}

// Game code can hand over a NaN (a normalised zero vector, a division by zero); Bullet must never see one.
bool Finite(const Vector3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}
bool Finite(const Pose& p) {
    return Finite(p.position) && std::isfinite(p.rotation.x) && std::isfinite(p.rotation.y) &&
           std::isfinite(p.rotation.z) && std::isfinite(p.rotation.w);
}
// One bad component replaces the whole pose with the default one instead of mixing good and bad
// values.
Pose SafePose(const Pose& p) {
    return Finite(p) ? p : Pose{};
}
// A half-size Bullet can use: at least kMinExtent, never NaN.
float Extent(float v) {
    return std::isfinite(v) && v > kMinExtent ? v : kMinExtent;
}

// Turns a local shape and its object's scale into final sizes. Negative sizes and mirrored scales
// are made positive. Boxes scale per axis, spheres by the largest axis, and capsules use the axis
// scale for length and the larger of the other two for radius. Sync runs this for each collider on
// each call and rebuilds when the key differs.
ShapeKey MakeKey(const ColliderShape& s, const Vector3& scaleIn) {
    Vector3 sc{std::fabs(scaleIn.x), std::fabs(scaleIn.y), std::fabs(scaleIn.z)};
    ShapeKey k;
    k.kind = s.kind;
    switch (s.kind) {
        case ColliderShape::Kind::Box:
            k.dims = {Extent(std::fabs(s.size.x) * sc.x * 0.5f), Extent(std::fabs(s.size.y) * sc.y * 0.5f),
                      Extent(std::fabs(s.size.z) * sc.z * 0.5f)};
            break;
        case ColliderShape::Kind::Sphere:
            k.dims = {Extent(std::fabs(s.radius) * MaxOf(sc.x, sc.y, sc.z)), 0.0f, 0.0f};
            break;
        case ColliderShape::Kind::Capsule: {
            int d = std::clamp(s.direction, 0, 2);
            float axis = d == 0 ? sc.x : (d == 1 ? sc.y : sc.z);
            float radial =
                d == 0 ? std::max(sc.y, sc.z) : (d == 1 ? std::max(sc.x, sc.z) : std::max(sc.x, sc.y));
            float r = Extent(std::fabs(s.radius) * radial);
            // Takes the cap off half the full height. Height 2 and radius 0.5 at scale 1 give 0.5;
            // with the axis scaled by 2 they give 1.5. A height of 0.8 gives -0.1, which the next
            // line turns into 0, a plain sphere.
            float half = std::fabs(s.height) * axis * 0.5f - r;
            half = std::isfinite(half) && half > 0.0f ? half : 0.0f;
            k.dims = {r, half, 0.0f};
            k.direction = d;
            break;
        }
    }
    return k;
}

std::unique_ptr<btCollisionShape> MakeShape(const ShapeKey& k) {
    switch (k.kind) {
        case ColliderShape::Kind::Box: {
            auto box = std::make_unique<btBoxShape>(Bt(k.dims));
            // Bullet keeps the margin inside the box; thin boxes (floors, walls) need a thinner one.
            float smallest = std::min(k.dims.x, std::min(k.dims.y, k.dims.z));
            // For a floor 2 cm thick the smallest half-extent is 0.01 m, so the margin is capped
            // at 0.005 m.
            box->setMargin(std::min<btScalar>(box->getMargin(), smallest * 0.5f));
            return box;
        }
        case ColliderShape::Kind::Sphere:
            return std::make_unique<btSphereShape>(k.dims.x);
        case ColliderShape::Kind::Capsule:
            // Bullet's capsule height excludes the caps, and dims.y is half of that part, so it is
            // doubled. The plain btCapsuleShape lies along y.
            if (k.direction == 0) return std::make_unique<btCapsuleShapeX>(k.dims.x, k.dims.y * 2.0f);
            if (k.direction == 2) return std::make_unique<btCapsuleShapeZ>(k.dims.x, k.dims.y * 2.0f);
            return std::make_unique<btCapsuleShape>(k.dims.x, k.dims.y * 2.0f);
    }
    return nullptr;
}

// Bullet's damping d scales velocity by (1 - d)^dt each step; drag here means 1 / (1 + drag·dt) per step,
// which stays sensible for any drag >= 0.
btScalar DragToDamping(float drag, float dt) {
    // Solves (1 - d)^dt = 1 / (1 + drag·dt) for d. With drag 1 and dt 0.02, perStep is 1 / 1.02 =
    // 0.980 and d = 1 - 0.980^50, about 0.63; Bullet's own power then brings back 0.980 for the
    // step.
    if (drag <= 0.0f || dt <= 0.0f) return 0.0;
    double perStep = 1.0 / (1.0 + static_cast<double>(drag) * dt);
    return std::clamp(1.0 - std::pow(perStep, 1.0 / dt), 0.0, 1.0);
}

// Tests the layer's bit: mask 6 holds layers 1 and 2 but not 3. The layer wraps at 32, which keeps
// the shift in range, and the unsigned cast keeps the all-layers mask of -1 well behaved.
bool LayerIn(int layer, int mask) {
    return (static_cast<unsigned>(mask) >> (layer & 31)) & 1u;
}

// Identifies a touching pair from one step to the next. GatherContacts puts the smaller entry id
// in a and the larger in b, so the order in which Bullet names the two does not matter. The
// trigger flag is part of the key: a pair whose trigger state is switched counts as a new pair.
struct PairKey {
    std::uint64_t a = 0, b = 0;
    bool trigger = false;
    bool operator==(const PairKey&) const = default;
};
// Spreads the keys over buckets. Equality still compares both ids and the flag, so two pairs with
// the same hash cost an extra comparison and are not merged.
struct PairHash {
    std::size_t operator()(const PairKey& k) const {
        std::uint64_t h =
            k.a * 0x9E3779B97F4A7C15ull ^ (k.b + 0x632BE59BD9B4E019ull + (k.b << 6) + (k.b >> 2));
        return static_cast<std::size_t>(h ^ (k.trigger ? 0x85EBCA6Bull : 0));
    }
};

}  // namespace

// Owns the Bullet world and one entry per registered component. The raw pointers between entries,
// ColliderEntry::body and BodyEntry::solids, own nothing, so Detach and the two Remove functions
// have to clear them before an entry is destroyed.
struct PhysicsWorld::Impl {
    struct BodyEntry;

    // One enabled collider. Once built, it is known to Bullet in one of two ways: through its own
    // object, or as a member of its body's solids. Code that takes it out must handle both, as
    // Detach does.
    struct ColliderEntry {
        Collider* collider = nullptr;
        Transform* transform = nullptr;   // the collider's, kept to save a hop per sync
        std::uint64_t id = 0;             // fresh for every time the collider is enabled
        BodyEntry* body = nullptr;        // the body it belongs to, or null (static)
        // Compared with the current parent on each sync, which spares the walk up the hierarchy
        // and its component casts while nothing has moved to another parent.
        Transform* parentSeen = nullptr;  // the object's parent when the body was looked up
        bool built = false;
        bool recheck = false;  // a body appeared above it: look its body up again
        bool trigger = false;
        ShapeKey key;
        std::unique_ptr<btCollisionShape> shape;
        // Its own Bullet object: static colliders, and triggers (which follow their body, if any).
        // Null for a solid collider of a body: then it is a child of the body's shape.
        std::unique_ptr<btCollisionObject> object;
        // Sync compares this with the current pose to find colliders that moved.
        Pose pose;          // own object: the world pose last given to Bullet
        btTransform local;  // body child: pose relative to the body, as given to Bullet
    };

    // One enabled Rigidbody. The Bullet body is created by the first BuildBody and then reused,
    // while the compound is replaced on each rebuild. The body points at the compound or at a
    // collider's shape, so either must outlive that use.
    struct BodyEntry {
        Rigidbody* rb = nullptr;
        std::uint64_t id = 0;
        std::unique_ptr<btRigidBody> body;
        std::unique_ptr<btCompoundShape> compound;
        std::vector<ColliderEntry*> solids;  // in compound child order
        bool dirty = true;                   // shape, kind or membership changed: rebuild before stepping
        bool direct = false;                 // the only solid's shape is used as is (no compound)
        bool kinematic = false;
        float mass = 0.0f;
        Pose pose;  // the Transform pose last given to (or taken from) Bullet
        // Linear velocity just before Bullet's step. Resolving a contact changes the live
        // velocity, so impact speeds are taken from here.
        btVector3 preVelocity{0, 0, 0};
    };

    // Decides whether two objects whose boxes overlap become a pair at all. A pair refused here
    // gets no contacts, and so neither pushes nor reports.
    struct PairFilter : btOverlapFilterCallback {
        bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
            // Installing a filter callback replaces Bullet's own group and mask test, so that test
            // has to be repeated here.
            if (!(p0->m_collisionFilterGroup & p1->m_collisionFilterMask) ||
                !(p1->m_collisionFilterGroup & p0->m_collisionFilterMask))
                return false;
            auto* o0 = static_cast<const btCollisionObject*>(p0->m_clientObject);
            auto* o1 = static_cast<const btCollisionObject*>(p1->m_clientObject);
            BodyEntry* b0 = BodyOf(o0);
            if (b0 && b0 == BodyOf(o1)) return false;  // a body's trigger never meets the body itself
            int l0 = LayerOf(o0), l1 = LayerOf(o1);
            // Reading one side's mask is enough because Physics changes layer pairs symmetrically.
            // A layer of -1, an object with no known owner, skips the test.
            if (l0 >= 0 && l1 >= 0 && !LayerIn(l1, Physics::LayerCollisionMask(l0))) return false;
            return true;
        }
    };

    // A contact that began during the step, delivered after it.
    struct ContactEvent {
        bool trigger = false;
        // References rather than raw pointers, because a callback for an earlier event can destroy
        // any of these objects before this event is delivered.
        Ref<Collider> a, b;
        Ref<Rigidbody> bodyA, bodyB;
        Vector3 velocityA, velocityB;
        std::vector<ContactPoint> points;  // seen from a
    };

    explicit Impl(PhysicsWorld* o) : owner(o) {
        world.setForceUpdateAllAabbs(false);  // static geometry keeps its box until it is moved
        broadphase.getOverlappingPairCache()->setOverlapFilterCallback(&filter);
        world.setGravity(btVector3(0, 0, 0));  // each body gets its own, from Physics::gravity
    }

    // Takes everything out of Bullet while the world still exists, and clears physics_ so that
    // components outliving this world do not call back into it from their destructors.
    ~Impl() {
        for (auto& b : bodies) {
            if (b->body && b->body->isInWorld()) world.removeRigidBody(b->body.get());
            b->rb->physics_ = nullptr;
        }
        for (auto& e : colliders) {
            if (e->object) world.removeCollisionObject(e->object.get());
            e->collider->physics_ = nullptr;
        }
    }

    static BodyEntry* BodyOf(const btCollisionObject* o) {
        if (!o) return nullptr;
        if (o->getUserIndex() == kOwnerBody) return static_cast<BodyEntry*>(o->getUserPointer());
        if (o->getUserIndex() == kOwnerCollider)
            return static_cast<ColliderEntry*>(o->getUserPointer())->body;
        return nullptr;
    }
    // A body answers with the layer of the Rigidbody's object, so a solid child on another layer
    // collides by the body's layer. Queries differ: Accepts goes by the layer of the collider's
    // own object.
    static int LayerOf(const btCollisionObject* o) {
        if (!o) return -1;
        if (o->getUserIndex() == kOwnerBody)
            return static_cast<BodyEntry*>(o->getUserPointer())->rb->gameObject()->layer;
        if (o->getUserIndex() == kOwnerCollider)
            return static_cast<ColliderEntry*>(o->getUserPointer())->collider->gameObject()->layer;
        return -1;
    }
    // The collider a contact or hit on Bullet object `o` belongs to; `index` is the compound child.
    static ColliderEntry* Resolve(const btCollisionObject* o, int index) {
        if (!o) return nullptr;
        if (o->getUserIndex() == kOwnerCollider) return static_cast<ColliderEntry*>(o->getUserPointer());
        if (o->getUserIndex() != kOwnerBody) return nullptr;
        auto* b = static_cast<BodyEntry*>(o->getUserPointer());
        if (b->solids.empty()) return nullptr;
        // The child index picks the collider directly, which holds because BuildBody adds the
        // children in solids order. A direct body has no children, so any index means its one
        // collider.
        if (!b->direct && index >= 0 && index < static_cast<int>(b->solids.size())) return b->solids[index];
        return b->solids[0];
    }

    // ---- membership ----

    BodyEntry* FindBody(const Collider* c) const {
        // Walks up from the collider's own object, so the nearest Rigidbody registered with this
        // world wins. Its slot_ leads straight to the entry, which is why slots must be corrected
        // when entries are moved.
        for (const Transform* t = c->transform(); t; t = t->parent())
            for (const auto& comp : t->gameObject()->components())
                if (auto* rb = dynamic_cast<Rigidbody*>(comp.get()); rb && rb->physics_ == owner)
                    return bodies[rb->slot_].get();
        return nullptr;
    }

    // Wakes the dynamic bodies whose boxes meet the given one. Bullet leaves a sleeping body where
    // it is, so without this a crate would hang in the air after the floor beneath it was moved or
    // disabled.
    void WakeAround(const btVector3& lo, const btVector3& hi) {
        struct Waker : btBroadphaseAabbCallback {
            bool process(const btBroadphaseProxy* proxy) override {
                auto* o = static_cast<btCollisionObject*>(proxy->m_clientObject);
                if (o->getInternalType() == btCollisionObject::CO_RIGID_BODY &&
                    !o->isStaticOrKinematicObject())
                    o->activate(true);
                return true;
            }
        } waker;
        // Resting bodies can sit a small gap apart, so the box grows by 5 cm on each side to reach
        // them.
        btVector3 pad(0.05, 0.05, 0.05);
        broadphase.aabbTest(lo - pad, hi + pad, waker);
    }
    // An object that is not in the world has no broadphase handle and nothing to wake.
    void WakeAround(const btCollisionObject* o) {
        if (const btBroadphaseProxy* p = o->getBroadphaseHandle()) WakeAround(p->m_aabbMin, p->m_aabbMax);
    }

    // Takes the collider out of Bullet: its own object leaves the world, or it leaves its body's shape.
    void Detach(ColliderEntry* e) {
        // Waking comes first, while the object still has its box in the broadphase.
        if (e->object) {
            WakeAround(e->object.get());
            world.removeCollisionObject(e->object.get());
            e->object.reset();
        } else if (e->body) {
            // Leaves the compound's children out of step with solids until the body is rebuilt,
            // hence the dirty flag.
            std::erase(e->body->solids, e);
            e->body->dirty = true;
        }
    }

    // Makes or remakes a collider's shape and places it. A solid collider under a body just joins
    // that body's solids, and the body pass of Sync does the rest. A static collider or a trigger
    // gets its own Bullet object here. Starting with Detach lets the same path serve a new
    // collider, a new size, a new body and a switched trigger flag.
    void BuildCollider(ColliderEntry* e, BodyEntry* body, const ShapeKey& key, bool trigger) {
        Detach(e);
        // A body's shape may still point at the old shape until the body is rebuilt below.
        if (e->shape) retired.push_back(std::move(e->shape));
        e->shape = MakeShape(key);
        e->key = key;
        e->trigger = trigger;
        e->body = body;
        e->built = true;
        // Triggers stay out of the body's shape: as children they would add to its inertia and
        // push things.
        if (body && !trigger) {
            body->solids.push_back(e);
            body->dirty = true;
            return;
        }
        auto o = std::make_unique<btCollisionObject>();
        o->setCollisionShape(e->shape.get());
        o->setUserIndex(kOwnerCollider);
        o->setUserPointer(e);
        // A trigger under a body is moved by its Transform and not by forces, so it is kinematic.
        // With CF_NO_CONTACT_RESPONSE Bullet still finds the contacts but does not act on them.
        int flags = o->getCollisionFlags() |
                    (body ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT);
        if (trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
        o->setCollisionFlags(flags);
        // A pose that is not finite starts at the default one; Sync places the collider once its
        // real pose becomes finite.
        e->pose = SafePose(ColliderPose(e->collider));
        o->setWorldTransform(ToBt(e->pose));
        o->setInterpolationWorldTransform(ToBt(e->pose));
        // Static geometry sleeps: Bullet then skips its box update and its contacts with sleeping bodies.
        o->forceActivationState(body ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
        world.addCollisionObject(o.get(), body ? kGroupMoving : kGroupStatic,
                                 body ? kMaskMoving : kMaskStatic);
        // Detach woke the bodies around the old place; this wakes those that the new object now
        // touches.
        if (!body) WakeAround(o.get());
        e->object = std::move(o);
    }

    // True when the shape needs no offset from its body, so it can serve as the body's shape by
    // itself.
    static bool IsPlainChild(const BodyEntry* b, const ColliderEntry* s) {
        return s->collider->transform() == b->rb->transform() && s->collider->center == Vector3::zero();
    }
    // The collider's world pose seen from the body: with an unrotated body at (10, 0, 0), a
    // collider at (10, 1, 0) gets the offset (0, 1, 0).
    static btTransform ChildLocal(const Pose& bodyPose, const ColliderEntry* s) {
        return ToBt(bodyPose).inverse() * ToBt(SafePose(ColliderPose(s->collider)));
    }

    // Creates or refreshes a body after its solids, shape or kinematic flag changed. An existing
    // btRigidBody is taken out of the world first and added again at the end, because Bullet sorts
    // bodies by their flags and sets up the broadphase entry when they are added. It reads the
    // solids' shapes, so it must run after the collider pass of Sync.
    void BuildBody(BodyEntry* b) {
        Rigidbody* rb = b->rb;
        if (b->body && b->body->isInWorld()) {
            WakeAround(b->body.get());
            world.removeRigidBody(b->body.get());
        }
        Pose pose = SafePose(BodyPose(rb->transform()));
        // A single shape without an offset is used as it is, which spares Bullet the compound
        // layer. No solids at all leads to an empty compound, as a body needs some shape.
        b->direct = b->solids.size() == 1 && IsPlainChild(b, b->solids[0]);
        btCollisionShape* shape = nullptr;
        auto compound =
            b->direct ? nullptr : std::make_unique<btCompoundShape>(true, static_cast<int>(b->solids.size()));
        if (b->direct) {
            shape = b->solids[0]->shape.get();
        } else {
            for (ColliderEntry* s : b->solids) {
                s->local = ChildLocal(pose, s);
                compound->addChildShape(s->local, s->shape.get());
            }
            shape = compound.get();
        }
        bool kinematic = rb->isKinematic;
        // A mass of zero stops forces and contacts from moving a kinematic body.
        float mass = kinematic ? 0.0f : std::max(rb->mass, kMinMass);
        btVector3 inertia(0, 0, 0);
        // Without solids there is no volume to derive inertia from. Zero inertia makes Bullet
        // ignore torques, so such a body moves but is not turned by them.
        if (!kinematic && !b->solids.empty()) shape->calculateLocalInertia(mass, inertia);
        if (!b->body) {
            btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape, inertia);
            b->body = std::make_unique<btRigidBody>(info);
            b->body->setUserIndex(kOwnerBody);
            b->body->setUserPointer(b);
        } else {
            b->body->setCollisionShape(shape);
            b->body->setMassProps(mass, inertia);
        }
        b->compound = std::move(compound);  // after the body points at the new shape
        btRigidBody* body = b->body.get();
        // Bullet marks a body with zero mass as static. Both flags are cleared and the kinematic
        // one set again, since a body added as static is left out of the list for which Bullet
        // works out velocities from movement.
        int flags = body->getCollisionFlags() &
                    ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
        if (kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
        body->setCollisionFlags(flags);
        // Otherwise adding the body to the world would overwrite its gravity with the world's,
        // which is zero here; ApplyParams sets it per body.
        body->setFlags(body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
        body->setWorldTransform(ToBt(pose));
        // Bullet derives a kinematic body's velocity from the difference between these two
        // transforms, so setting both alike makes the rebuild itself add no speed.
        body->setInterpolationWorldTransform(ToBt(pose));
        body->setSleepingThresholds(kSleepLinear, kSleepAngular);
        body->updateInertiaTensor();
        if (kinematic) {
            body->forceActivationState(DISABLE_DEACTIVATION);
            body->setLinearVelocity(btVector3(0, 0, 0));
            body->setAngularVelocity(btVector3(0, 0, 0));
        } else {
            // Forced, because Bullet's ordinary setter does not leave DISABLE_DEACTIVATION, the
            // state a body has if it was kinematic until now.
            body->forceActivationState(ACTIVE_TAG);
            body->setDeactivationTime(0);
            body->setLinearVelocity(Bt(rb->velocity));
            body->setAngularVelocity(Bt(rb->angularVelocity));
            // Fast small bodies (thrown objects, shots) sweep instead of tunnelling through thin walls.
            btVector3 lo, hi;
            shape->getAabb(btTransform::getIdentity(), lo, hi);
            btVector3 size = hi - lo;
            btScalar smallest = std::min(size.x(), std::min(size.y(), size.z()));
            if (!b->solids.empty() && smallest > 0) {
                // Sweeping starts when a step covers more than half the smallest side. A 0.2 m
                // cube sweeps beyond 0.1 m per step, about 5 m/s at 50 steps a second, using a
                // sphere of radius 0.08 m that fits inside it.
                body->setCcdMotionThreshold(smallest * 0.5);
                body->setCcdSweptSphereRadius(smallest * 0.4);
            }
        }
        // Marks the velocities as already passed on, so ApplyParams does not take them for a fresh
        // assignment by game code.
        rb->syncedVelocity_ = rb->velocity;
        rb->syncedAngularVelocity_ = rb->angularVelocity;
        world.addRigidBody(body, kGroupMoving, kMaskMoving);
        b->pose = pose;
        b->kinematic = kinematic;
        b->mass = mass;
        b->dirty = false;
    }

    // Everything up to date with the scene: membership, shapes and kinds, then poses pushed from
    // Transforms (static and kinematic objects, triggers, and dynamic bodies moved by code). One pass over
    // the colliders, as this runs before every query too.
    void Sync() {
        // The collider pass goes first because it fills solids and marks bodies dirty, and the
        // body pass below acts on both.
        for (auto& up : colliders) {
            ColliderEntry* e = up.get();
            Collider* c = e->collider;
            Transform* t = e->transform;
            BodyEntry* want = e->body;
            // The body is looked up for a new collider, after a change of direct parent, or when
            // Add or Remove of a Rigidbody asked for it. Otherwise the known body is kept.
            if (e->recheck || !e->built || t->parent() != e->parentSeen) {
                want = FindBody(c);
                e->parentSeen = t->parent();
                e->recheck = false;
            }
            ShapeKey key = MakeKey(c->LocalShape(), t->lossyScale());
            bool trigger = c->isTrigger;
            // A rebuild also takes the current pose, so the pose check below is not needed after
            // it.
            if (!e->built || want != e->body || trigger != e->trigger || !(key == e->key)) {
                BuildCollider(e, want, key, trigger);
                continue;
            }
            // Solid children of a body have no object of their own; the body pass handles their
            // movement.
            if (!e->object) continue;
            Pose now = ColliderPose(c);
            // A pose that is not finite is ignored, and the collider stays at its last good place.
            if (now == e->pose || !Finite(now)) continue;
            btCollisionObject* o = e->object.get();
            // Woken on both sides of the move: bodies that rested on the old place lose their
            // support, and those at the new place may be hit. Triggers under a body skip this.
            if (!e->body) WakeAround(o);
            o->setWorldTransform(ToBt(now));
            o->setInterpolationWorldTransform(ToBt(now));
            // World-wide box updates are off for inactive objects, so a moved static collider
            // would keep its old box and be missed by rays and contacts.
            world.updateSingleAabb(o);
            if (!e->body) WakeAround(o);
            e->pose = now;
        }
        for (auto& up : bodies) {
            BodyEntry* b = up.get();
            if (b->dirty || b->kinematic != b->rb->isKinematic) {
                BuildBody(b);
                continue;
            }
            btRigidBody* body = b->body.get();
            Pose now = BodyPose(b->rb->transform());
            if (!(now == b->pose) && Finite(now)) {
                btTransform tr = ToBt(now);
                body->setWorldTransform(tr);
                // A short move of a kinematic body keeps the old interpolation transform, from
                // which Bullet works out a speed: 0.5 m in a 0.02 s step pushes things at 25 m/s.
                // Dynamic bodies moved by code, and longer jumps, have it reset and gain no speed
                // from the move.
                bool teleport =
                    !b->kinematic || Vector3::Distance(now.position, b->pose.position) > kTeleportDistance;
                if (teleport) body->setInterpolationWorldTransform(tr);
                if (!b->kinematic) body->activate(true);
                world.updateSingleAabb(body);
                b->pose = now;
            }
            // Children that moved on their own (an animated arm, a centre changed by code).
            if (b->direct) {
                // The lone collider has gained an offset, so the body needs a compound to hold it.
                if (!IsPlainChild(b, b->solids[0])) BuildBody(b);
            } else if (b->compound) {
                bool changed = false;
                for (std::size_t i = 0; i < b->solids.size(); ++i) {
                    ColliderEntry* s = b->solids[i];
                    btTransform local = ChildLocal(b->pose, s);
                    // Going through world space and back rounds differently as the body moves. An
                    // exact comparison would see a change at nearly each step and keep waking the
                    // body.
                    if (!NearlySame(local, s->local)) {
                        // The last argument puts off the compound's box update, which is then done
                        // once after the loop.
                        b->compound->updateChildTransform(static_cast<int>(i), local, false);
                        s->local = local;
                        changed = true;
                    }
                }
                if (changed) {
                    b->compound->recalculateLocalAabb();
                    body->activate(true);
                    world.updateSingleAabb(body);
                }
            }
        }
        // By now the dirty bodies point at their new shapes, so the old ones can be freed; doing
        // it earlier would leave a body with a dangling shape.
        retired.clear();
    }

    // Carries out requested moves by writing the Transform, and leaves Sync to treat them like any
    // other change. A kinematic body therefore gets a velocity from the move, while a dynamic one
    // is placed. This must run before Sync, or the move would wait for a later sync.
    void ApplyMoves() {
        for (auto& b : bodies) {
            Rigidbody* rb = b->rb;
            if (rb->hasMovePosition_) rb->transform()->SetPosition(rb->movePosition_);
            if (rb->hasMoveRotation_) rb->transform()->SetRotation(rb->moveRotation_);
            rb->hasMovePosition_ = rb->hasMoveRotation_ = false;
        }
    }

    static void ClearPending(Rigidbody* rb) {
        rb->pendingForce_ = rb->pendingImpulse_ = rb->pendingTorque_ = Vector3::zero();
        rb->pendingAngularImpulse_ = rb->pendingAngularAcceleration_ = rb->pendingAngularVelocityChange_ =
            Vector3::zero();
    }

    // Body settings, assigned velocities and queued forces, for the coming step of `dt` seconds.
    void ApplyParams(float dt) {
        btVector3 gravity = Bt(Physics::gravity);
        for (auto& up : bodies) {
            BodyEntry* b = up.get();
            Rigidbody* rb = b->rb;
            btRigidBody* body = b->body.get();
            // Forces do not act on a kinematic body. What was queued is dropped, so it does not
            // burst out if the body becomes dynamic later.
            if (b->kinematic) {
                ClearPending(rb);
                rb->sleepRequest_ = 0;
                continue;
            }
            float mass = std::max(rb->mass, kMinMass);
            // A change of mass needs new inertia but no rebuild. It comes before setGravity, which
            // turns the acceleration into a force using the current mass.
            if (mass != b->mass) {
                btVector3 inertia(0, 0, 0);
                if (!b->solids.empty()) body->getCollisionShape()->calculateLocalInertia(mass, inertia);
                body->setMassProps(mass, inertia);
                body->updateInertiaTensor();
                b->mass = mass;
            }
            int c = rb->EffectiveConstraints();
            // A factor of 0 removes that axis from forces and impulses: freezing position y gives
            // (1, 0, 1).
            body->setLinearFactor(btVector3(c & kFreezePositionX ? 0 : 1, c & kFreezePositionY ? 0 : 1,
                                            c & kFreezePositionZ ? 0 : 1));
            body->setAngularFactor(btVector3(c & kFreezeRotationX ? 0 : 1, c & kFreezeRotationY ? 0 : 1,
                                             c & kFreezeRotationZ ? 0 : 1));
            if (c != kFreezeNone) {
                // Factors only scale what forces do; a velocity already there on a frozen axis goes too.
                body->setLinearVelocity(body->getLinearVelocity() * body->getLinearFactor());
                body->setAngularVelocity(body->getAngularVelocity() * body->getAngularFactor());
            }
            body->setGravity(rb->useGravity ? gravity : btVector3(0, 0, 0));
            body->setDamping(DragToDamping(rb->drag, dt), DragToDamping(rb->angularDrag, dt));

            if (!Finite(rb->velocity)) rb->velocity = rb->syncedVelocity_;
            if (!Finite(rb->angularVelocity)) rb->angularVelocity = rb->syncedAngularVelocity_;
            // One value that is not finite discards everything queued for this step, as the sums
            // can no longer be told apart.
            if (!Finite(rb->pendingForce_) || !Finite(rb->pendingImpulse_) || !Finite(rb->pendingTorque_) ||
                !Finite(rb->pendingAngularImpulse_) || !Finite(rb->pendingAngularAcceleration_) ||
                !Finite(rb->pendingAngularVelocityChange_))
                ClearPending(rb);
            bool wake = rb->sleepRequest_ > 0;
            // The field is passed on only if it differs from the last synced value. Writing it
            // back regardless would wake the body at each step and keep it from falling asleep.
            if (rb->velocity != rb->syncedVelocity_) {
                body->setLinearVelocity(Bt(rb->velocity) * body->getLinearFactor());
                wake = true;
            }
            if (rb->angularVelocity != rb->syncedAngularVelocity_) {
                body->setAngularVelocity(Bt(rb->angularVelocity) * body->getAngularFactor());
                wake = true;
            }
            if (rb->pendingForce_ != Vector3::zero()) {
                body->applyCentralForce(Bt(rb->pendingForce_));
                wake = true;
            }
            if (rb->pendingImpulse_ != Vector3::zero()) {
                body->applyCentralImpulse(Bt(rb->pendingImpulse_));
                wake = true;
            }
            if (rb->pendingTorque_ != Vector3::zero()) {
                body->applyTorque(Bt(rb->pendingTorque_));
                wake = true;
            }
            if (rb->pendingAngularImpulse_ != Vector3::zero()) {
                body->applyTorqueImpulse(Bt(rb->pendingAngularImpulse_));
                wake = true;
            }
            // Both parts change the spin directly, whatever the inertia. An acceleration of 10
            // rad/s² over 0.02 s adds 0.2, so together with a velocity change of 1 the body gains
            // 1.2 rad/s.
            Vector3 spin = rb->pendingAngularVelocityChange_ + rb->pendingAngularAcceleration_ * dt;
            if (spin != Vector3::zero()) {
                body->setAngularVelocity(body->getAngularVelocity() + Bt(spin) * body->getAngularFactor());
                wake = true;
            }
            ClearPending(rb);
            // Waking wins: a queued force or an assigned velocity overrides a sleep request made
            // before the same step.
            if (wake) {
                body->activate(true);
            } else if (rb->sleepRequest_ < 0) {
                body->setLinearVelocity(btVector3(0, 0, 0));
                body->setAngularVelocity(btVector3(0, 0, 0));
                body->setActivationState(ISLAND_SLEEPING);
            }
            rb->sleepRequest_ = 0;
            // Taken after assigned velocities and impulses, so the reported impact speed includes
            // them, but before contacts alter it.
            b->preVelocity = body->getLinearVelocity();
        }
    }

    // Copies the result of the step to the components. Velocity fields and their synced copies are
    // set together, so a later difference between them means that game code assigned a value.
    void WriteBack() {
        for (auto& up : bodies) {
            BodyEntry* b = up.get();
            Rigidbody* rb = b->rb;
            btRigidBody* body = b->body.get();
            // Kinematic bodies are led by their Transform, and a sleeping body has not moved, so
            // neither is written.
            if (!b->kinematic && body->isActive()) {
                const btTransform& tr = body->getWorldTransform();
                rb->transform()->SetPositionAndRotation(Ev(tr.getOrigin()), Eq(tr.getRotation()));
                // Read back from the Transform rather than kept from Bullet: storing a world pose
                // under a parent can round it, and Sync would take the difference for a move made
                // by code.
                b->pose = BodyPose(rb->transform());
            }
            rb->velocity = rb->syncedVelocity_ = Ev(body->getLinearVelocity());
            rb->angularVelocity = rb->syncedAngularVelocity_ = Ev(body->getAngularVelocity());
            rb->sleeping_ = !b->kinematic && !body->isActive();
        }
    }

    Vector3 VelocityOf(const ColliderEntry* e) const {
        if (!e->body) return Vector3::zero();
        // A kinematic body's velocity is worked out by Bullet during the step, so it is read live;
        // a dynamic body's has been changed by the contact, so the saved one is used.
        return e->body->kinematic ? Ev(e->body->body->getLinearVelocity()) : Ev(e->body->preVelocity);
    }

    // Contacts that began in the step become events; the touching set is renewed.
    void GatherContacts() {
        // Collects the pairs that touch in this step. Swapping it with touching at the end lets
        // separated pairs drop out, so they report again when they next meet.
        std::unordered_set<PairKey, PairHash> now;
        now.reserve(touching.size() + 8);
        int manifolds = dispatcher.getNumManifolds();
        for (int i = 0; i < manifolds; ++i) {
            const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
            int n = m->getNumContacts();
            if (n == 0) continue;
            const btCollisionObject* o0 = m->getBody0();
            const btCollisionObject* o1 = m->getBody1();
            // Up to four points; each names the compound children it joins.
            ColliderEntry* pa[4];
            ColliderEntry* pb[4];
            for (int j = 0; j < n && j < 4; ++j) {
                const btManifoldPoint& p = m->getContactPoint(j);
                // Bullet stores the compound child in the point's index, so one manifold between
                // two bodies can cover several collider pairs.
                pa[j] = Resolve(o0, p.m_index0);
                pb[j] = Resolve(o1, p.m_index1);
            }
            // Each collider pair is handled at its first point, and later points of the same pair
            // are passed over. A manifold whose points read A-B, A-C, A-B yields two pairs, at
            // points 0 and 1.
            for (int j = 0; j < n && j < 4; ++j) {
                ColliderEntry* a = pa[j];
                ColliderEntry* b = pb[j];
                if (!a || !b || a == b) continue;
                bool seenBefore = false;
                for (int k = 0; k < j; ++k)
                    if (pa[k] == a && pb[k] == b) seenBefore = true;
                if (seenBefore) continue;
                if (!a->body && !b->body) continue;  // two static things never report
                bool trigger = a->trigger || b->trigger;
                // Ids are ordered because Bullet may name either object first. They are new for
                // each enabling, so a collider switched off and on again reports its contacts
                // afresh.
                PairKey key{std::min(a->id, b->id), std::max(a->id, b->id), trigger};
                if (now.count(key)) continue;
                btScalar closest = m->getContactPoint(j).getDistance();
                for (int k = j + 1; k < n && k < 4; ++k)
                    if (pa[k] == a && pb[k] == b)
                        closest = std::min(closest, m->getContactPoint(k).getDistance());
                bool was = touching.count(key) != 0;
                // Starting needs a gap of at most 5 mm, staying needs any cached point. At 12 mm a
                // new pair is passed over, while a pair that already touched is kept.
                if (!was && closest > kTouchDistance) continue;
                now.insert(key);
                if (was) continue;
                ContactEvent ev;
                ev.trigger = trigger;
                ev.a = a->collider;
                ev.b = b->collider;
                ev.bodyA = a->body ? a->body->rb : nullptr;
                ev.bodyB = b->body ? b->body->rb : nullptr;
                ev.velocityA = VelocityOf(a);
                ev.velocityB = VelocityOf(b);
                if (!trigger) {
                    // Gathers the remaining points of this pair; a trigger event carries none.
                    for (int k = j; k < n && k < 4; ++k) {
                        if (pa[k] != a || pb[k] != b) continue;
                        const btManifoldPoint& p = m->getContactPoint(k);
                        ContactPoint cp;
                        cp.point = Ev((p.getPositionWorldOnA() + p.getPositionWorldOnB()) * 0.5);
                        cp.normal = Ev(p.m_normalWorldOnB);  // from b towards a
                        cp.separation = static_cast<float>(p.getDistance());
                        ev.points.push_back(cp);
                    }
                }
                events.push_back(std::move(ev));
            }
        }
        touching.swap(now);
    }

    // An earlier callback in the same round may have disabled the collider or moved it out of this
    // world, in which case it is no longer told anything.
    bool Live(const Collider* c) const { return c && c->physics_ == owner; }

    template <class F>
    static void NotifyObject(GameObject* go, const char* method, F&& call) {
        if (!go || !go->activeInHierarchy()) return;
        // The components are copied to references first because a callback may add or remove
        // components, which would upset a loop over the object's own list.
        std::vector<Ref<Component>> targets;
        targets.reserve(go->components().size());
        for (const auto& c : go->components()) targets.emplace_back(c.get());
        for (const Ref<Component>& ref : targets) {
            Component* c = ref.get();
            // Checked at the moment of the call, since a callback that ran just before can disable
            // or destroy a later component.
            if (!c || !c->enabled) continue;
            World::Guarded(c, method, [&] { call(c); });
        }
    }
    // Tells the collider's object and, when the body sits on a parent, the body's object too.
    template <class F>
    static void Notify(Collider* c, const Ref<Rigidbody>& body, const char* method, F&& call) {
        GameObject* go = c->gameObject();
        NotifyObject(go, method, call);
        // A body on the collider's own object was reached by the line above, so it is not told
        // twice.
        if (Rigidbody* rb = body.get(); rb && rb->gameObject() != go)
            NotifyObject(rb->gameObject(), method, call);
    }

    void Deliver() {
        // The list is taken over before any callback runs, so events stays free for new entries
        // while this one is walked.
        std::vector<ContactEvent> list;
        list.swap(events);
        for (ContactEvent& ev : list) {
            Collider* a = ev.a.get();
            Collider* b = ev.b.get();
            if (!a || !b) continue;
            if (ev.trigger) {
                if (Live(a))
                    Notify(a, ev.bodyA, "OnTriggerEnter", [&](Component* c) { c->OnTriggerEnter(b); });
                // The first round of callbacks may have destroyed a, so its reference is asked
                // again before b is told about it.
                if (Live(b) && ev.a.get())
                    Notify(b, ev.bodyB, "OnTriggerEnter", [&](Component* c) { c->OnTriggerEnter(a); });
                continue;
            }
            if (Live(a)) {
                Collision col;
                col.gameObject = b->gameObject();
                col.collider = b;
                col.rigidbody = ev.bodyB.get();
                col.transform = b->transform();
                // If a stands still and b arrives at (-5, 0, 0), a is given (-5, 0, 0) and b is
                // given (5, 0, 0), the same speed from either side.
                col.relativeVelocity = ev.velocityB - ev.velocityA;
                col.contacts = ev.points;
                for (ContactPoint& p : col.contacts) p.thisCollider = a, p.otherCollider = b;
                Notify(a, ev.bodyA, "OnCollisionEnter", [&](Component* c) { c->OnCollisionEnter(col); });
            }
            if (Live(b) && ev.a.get()) {
                Collision col;
                col.gameObject = a->gameObject();
                col.collider = a;
                col.rigidbody = ev.bodyA.get();
                col.transform = a->transform();
                col.relativeVelocity = ev.velocityA - ev.velocityB;
                col.contacts = ev.points;
                for (ContactPoint& p : col.contacts) {
                    // The points were recorded from a's side, so for b the normal is turned round
                    // and the two colliders are swapped.
                    p.normal = -p.normal;
                    p.thisCollider = b;
                    p.otherCollider = a;
                }
                Notify(b, ev.bodyB, "OnCollisionEnter", [&](Component* c) { c->OnCollisionEnter(col); });
            }
        }
    }

    // ---- queries ----

    bool Accepts(const ColliderEntry* e, int layerMask, bool hitTriggers) const {
        // The final word on whether a query may report a collider. Unregistered colliders are
        // refused too, which matters when automatic syncing is off and Bullet still holds older
        // shapes.
        return e && Live(e->collider) && (hitTriggers || !e->trigger) &&
               LayerIn(e->collider->gameObject()->layer, layerMask);
    }
    // Cheap early test on a whole Bullet object: own colliders are filtered here, bodies per child.
    bool AcceptsObject(const btBroadphaseProxy* proxy, int layerMask, bool hitTriggers) const {
        auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (o->getUserIndex() == kOwnerCollider)
            return Accepts(static_cast<const ColliderEntry*>(o->getUserPointer()), layerMask, hitTriggers);
        return o->getUserIndex() == kOwnerBody;
    }

    RaycastHit MakeHit(const ColliderEntry* e, const btVector3& point, const btVector3& normal,
                       btScalar distance) const {
        RaycastHit hit;
        hit.collider = e->collider;
        hit.point = Ev(point);
        // A zero normal is passed on as it is, as normalising it would divide by zero.
        hit.normal = Ev(normal.length2() > 0 ? normal.normalized() : normal);
        hit.distance = static_cast<float>(distance);
        return hit;
    }

    void Ray(const Vector3& origin, const Vector3& direction, float maxDistance, int layerMask,
             bool hitTriggers, bool all, std::vector<RaycastHit>& out) {
        Vector3 dir = direction.normalized();
        // Written as a negated comparison so that a NaN distance is refused along with zero and
        // negative ones.
        if (dir == Vector3::zero() || !(maxDistance > 0.0f)) return;
        // An infinite end point would give Bullet infinities to work with, so such a ray gets a
        // fixed length. A finite distance is used unchanged.
        btScalar length = std::isfinite(maxDistance) ? btScalar(maxDistance) : kMaxRayLength;
        btVector3 from = Bt(origin);
        btVector3 to = from + Bt(dir) * length;

        struct Callback : btCollisionWorld::RayResultCallback {
            Impl* impl;
            int mask;
            bool triggers, all;
            btScalar length;
            btVector3 from, to;
            std::vector<RaycastHit>* out;
            bool needsCollision(btBroadphaseProxy* proxy) const override {
                return RayResultCallback::needsCollision(proxy) && impl->AcceptsObject(proxy, mask, triggers);
            }
            btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
                // For a compound, Bullet passes the child index in the triangle field; -1 stands
                // for a shape without children.
                int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
                ColliderEntry* e = Resolve(r.m_collisionObject, child);
                // Returning the fraction unchanged makes Bullet carry on as if the refused
                // collider were not there, so a nearer trigger does not hide a wall behind it.
                if (!impl->Accepts(e, mask, triggers)) return m_closestHitFraction;
                if (!all && r.m_hitFraction >= m_closestHitFraction) return m_closestHitFraction;
                btVector3 normal = normalInWorldSpace ? r.m_hitNormalLocal
                                                      : r.m_collisionObject->getWorldTransform().getBasis() *
                                                            r.m_hitNormalLocal;
                // The distance comes from the fraction of the ray: 0.2 of a 50 m ray is 10 m.
                RaycastHit hit =
                    impl->MakeHit(e, from.lerp(to, r.m_hitFraction), normal, r.m_hitFraction * length);
                // When all hits are wanted, the closest fraction is left alone, because lowering
                // it would make Bullet skip whatever lies further away.
                if (all) {
                    out->push_back(hit);
                } else {
                    out->assign(1, hit);
                    m_closestHitFraction = r.m_hitFraction;
                }
                m_collisionObject = r.m_collisionObject;
                return m_closestHitFraction;
            }
        } cb;
        cb.impl = this;
        cb.mask = layerMask;
        cb.triggers = hitTriggers;
        cb.all = all;
        cb.length = length;
        cb.from = from;
        cb.to = to;
        cb.out = &out;
        cb.m_collisionFilterGroup = kGroupQuery;
        cb.m_collisionFilterMask = kGroupMoving | kGroupStatic;
        world.rayTest(from, to, cb);
        if (all) {
            // Bullet reports hits in the order of its box tree and not by distance. The stable
            // sort leaves hits at equal distance in the order they came.
            std::stable_sort(out.begin(), out.end(), [](const RaycastHit& x, const RaycastHit& y) {
                return x.distance < y.distance;
            });
        }
    }

    // Moves a sphere along the direction and keeps the nearest accepted hit. The reported distance
    // is how far the sphere's centre travels before contact, not the distance from the origin to
    // the hit point.
    bool Sweep(const Vector3& origin, float radius, const Vector3& direction, float maxDistance,
               int layerMask, bool hitTriggers, RaycastHit* hit) {
        Vector3 dir = direction.normalized();
        if (dir == Vector3::zero() || !(maxDistance > 0.0f)) return false;
        btScalar length = std::isfinite(maxDistance) ? btScalar(maxDistance) : kMaxRayLength;
        btSphereShape sphere(std::max(radius, kMinExtent));
        btTransform from(btQuaternion::getIdentity(), Bt(origin));
        btTransform to(btQuaternion::getIdentity(), Bt(origin) + Bt(dir) * length);

        struct Callback : btCollisionWorld::ConvexResultCallback {
            Impl* impl;
            int mask;
            bool triggers;
            btScalar length;
            bool found = false;
            RaycastHit best;
            bool needsCollision(btBroadphaseProxy* proxy) const override {
                return ConvexResultCallback::needsCollision(proxy) &&
                       impl->AcceptsObject(proxy, mask, triggers);
            }
            btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r,
                                     bool normalInWorldSpace) override {
                // The closest fraction stays as it was, so something further along the path can
                // still be found.
                if (r.m_hitFraction <= 0) return m_closestHitFraction;  // started inside it
                int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
                ColliderEntry* e = Resolve(r.m_hitCollisionObject, child);
                if (!impl->Accepts(e, mask, triggers) || r.m_hitFraction >= m_closestHitFraction)
                    return m_closestHitFraction;
                btVector3 normal =
                    normalInWorldSpace
                        ? r.m_hitNormalLocal
                        : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
                // Despite its name, m_hitPointLocal is in world space for convex sweeps, so it
                // needs no transform.
                best = impl->MakeHit(e, r.m_hitPointLocal, normal, r.m_hitFraction * length);
                found = true;
                m_closestHitFraction = r.m_hitFraction;
                return m_closestHitFraction;
            }
        } cb;
        cb.impl = this;
        cb.mask = layerMask;
        cb.triggers = hitTriggers;
        cb.length = length;
        cb.m_collisionFilterGroup = kGroupQuery;
        cb.m_collisionFilterMask = kGroupMoving | kGroupStatic;
        world.convexSweepTest(&sphere, from, to, cb);
        if (cb.found && hit) *hit = cb.best;
        return cb.found;
    }

    // Tests a temporary sphere against the world without adding it, so it takes no part in the
    // simulation and leaves no pairs behind.
    std::vector<Collider*> Overlap(const Vector3& center, float radius, int layerMask, bool hitTriggers) {
        btSphereShape sphere(std::max(radius, kMinExtent));
        btCollisionObject probe;
        probe.setCollisionShape(&sphere);
        probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), Bt(center)));

        struct Callback : btCollisionWorld::ContactResultCallback {
            Impl* impl;
            const btCollisionObject* probe;
            int mask;
            bool triggers;
            std::vector<Collider*> found;
            bool needsCollision(btBroadphaseProxy* proxy) const override {
                return ContactResultCallback::needsCollision(proxy) &&
                       impl->AcceptsObject(proxy, mask, triggers);
            }
            btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                                     const btCollisionObjectWrapper* w1, int, int index1) override {
                // Bullet can also report points with a small gap between the surfaces. Those are
                // dropped, while an exact touch at distance 0 counts.
                if (cp.getDistance() > 0) return 0;
                // Bullet may pass the two objects in either order, and the child index has to come
                // from the same side as the collider.
                bool probeFirst = w0->getCollisionObject() == probe;
                const btCollisionObject* other =
                    probeFirst ? w1->getCollisionObject() : w0->getCollisionObject();
                ColliderEntry* e = Resolve(other, probeFirst ? index1 : index0);
                if (!impl->Accepts(e, mask, triggers)) return 0;
                // One collider can produce several contact points but is listed once.
                if (std::find(found.begin(), found.end(), e->collider) == found.end())
                    found.push_back(e->collider);
                return 0;
            }
        } cb;
        cb.impl = this;
        cb.probe = &probe;
        cb.mask = layerMask;
        cb.triggers = hitTriggers;
        cb.m_collisionFilterGroup = kGroupQuery;
        cb.m_collisionFilterMask = kGroupMoving | kGroupStatic;
        world.contactTest(&probe, cb);
        return std::move(cb.found);
    }

    PhysicsWorld* owner;
    // Bullet's parts, in construction order.
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    PairFilter filter;

    // Declared after the Bullet world, so these lists are destroyed before it, the reverse of
    // construction.
    std::vector<std::unique_ptr<ColliderEntry>> colliders;  // in the order they were enabled (swap-removed)
    std::vector<std::unique_ptr<BodyEntry>> bodies;
    std::vector<std::unique_ptr<btCollisionShape>> retired;
    std::unordered_set<PairKey, PairHash> touching;
    std::vector<ContactEvent> events;
    std::uint64_t nextId = 1;
};

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>(this)) {}

PhysicsWorld::~PhysicsWorld() = default;

// Makes no Bullet object yet: the entry starts unbuilt, and the next Sync finds its body and
// builds it. A collider already registered is left alone, so a repeated call adds no second entry.
void PhysicsWorld::Add(Collider* collider) {
    if (collider->physics_) return;
    auto e = std::make_unique<Impl::ColliderEntry>();
    e->collider = collider;
    e->transform = collider->transform();
    e->id = impl_->nextId++;
    collider->physics_ = this;
    collider->slot_ = impl_->colliders.size();
    impl_->colliders.push_back(std::move(e));
}

// Takes the collider out of Bullet at once. Its shape goes to the retired list because a body may
// point at it until the next Sync rebuilds that body.
void PhysicsWorld::Remove(Collider* collider) {
    if (collider->physics_ != this) return;
    auto& list = impl_->colliders;
    std::size_t slot = collider->slot_;
    Impl::ColliderEntry* e = list[slot].get();
    impl_->Detach(e);
    if (e->shape) impl_->retired.push_back(std::move(e->shape));
    // The last entry fills the gap, so removal does not shift the list. The moved collider's slot_
    // must be corrected, or its next lookup would reach the wrong entry.
    if (slot != list.size() - 1) {
        list[slot] = std::move(list.back());
        list[slot]->collider->slot_ = slot;
    }
    list.pop_back();
    collider->physics_ = nullptr;
}

// Registers the body without building it; an entry starts dirty, so the next Sync does that.
// Colliders beneath are marked for a new lookup because their parent has not changed and Sync
// would otherwise keep their old body.
void PhysicsWorld::Add(Rigidbody* body) {
    if (body->physics_) return;
    auto b = std::make_unique<Impl::BodyEntry>();
    b->rb = body;
    b->id = impl_->nextId++;
    body->physics_ = this;
    body->slot_ = impl_->bodies.size();
    body->sleeping_ = false;
    impl_->bodies.push_back(std::move(b));
    // Only colliders at or below the new body can change hands.
    for (Collider* c : body->gameObject()->GetComponentsInChildren<Collider>(true))
        if (c->physics_ == this) impl_->colliders[c->slot_]->recheck = true;
}

// Removes the body from Bullet first and then releases its colliders, while the entry still exists
// to compare with. Colliders belonging to other bodies are not touched.
void PhysicsWorld::Remove(Rigidbody* body) {
    if (body->physics_ != this) return;
    auto& list = impl_->bodies;
    std::size_t slot = body->slot_;
    Impl::BodyEntry* b = list[slot].get();
    if (b->body && b->body->isInWorld()) {
        impl_->WakeAround(b->body.get());
        impl_->world.removeRigidBody(b->body.get());
    }
    // Its colliders become static (or join a body further up) at the next sync.
    for (auto& e : impl_->colliders) {
        if (e->body != b) continue;
        if (e->object) {
            impl_->WakeAround(e->object.get());
            impl_->world.removeCollisionObject(e->object.get());
            e->object.reset();
        }
        // Cleared before the entry is destroyed below, so no collider keeps a pointer to it.
        // Marking the collider unbuilt makes the next Sync look up a body and build it again.
        e->body = nullptr;
        e->built = false;
    }
    if (slot != list.size() - 1) {
        list[slot] = std::move(list.back());
        list[slot]->rb->slot_ = slot;
    }
    list.pop_back();
    body->physics_ = nullptr;
    body->sleeping_ = false;
}

void PhysicsWorld::SyncTransforms() {
    impl_->Sync();
}

// Runs one step in an order that matters: requested moves must reach the Transforms before Sync
// reads them, forces need bodies that Sync has built, and contacts use the velocities left by the
// step. Callbacks come last, when no loop over the entries is running. A zero or negative time
// does nothing and leaves queued forces waiting.
void PhysicsWorld::FixedStep(float fixedDeltaTime) {
    if (fixedDeltaTime <= 0.0f) return;
    if (impl_->colliders.empty() && impl_->bodies.empty()) return;
    impl_->ApplyMoves();
    impl_->Sync();
    impl_->ApplyParams(fixedDeltaTime);
    // With zero substeps allowed, Bullet advances by exactly the given time in a single step,
    // without saving up a remainder or interpolating.
    impl_->world.stepSimulation(fixedDeltaTime, 0, fixedDeltaTime);
    impl_->WriteBack();
    impl_->GatherContacts();
    impl_->Deliver();
}

namespace {
// An explicit Ignore or Collide overrides the global setting, which is read anew for each query.
bool HitsTriggers(QueryTriggerInteraction q) {
    return q == QueryTriggerInteraction::Collide ||
           (q == QueryTriggerInteraction::UseGlobal && Physics::queriesHitTriggers);
}
}  // namespace

bool PhysicsWorld::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, int layerMask,
                           QueryTriggerInteraction triggers, RaycastHit* hit) {
    if (Physics::autoSyncTransforms) SyncTransforms();
    std::vector<RaycastHit> out;
    // Asking for the closest hit leaves at most one element in the list.
    impl_->Ray(origin, direction, maxDistance, layerMask, HitsTriggers(triggers), false, out);
    if (out.empty()) return false;
    if (hit) *hit = out.front();
    return true;
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(const Vector3& origin, const Vector3& direction,
                                                 float maxDistance, int layerMask,
                                                 QueryTriggerInteraction triggers) {
    if (Physics::autoSyncTransforms) SyncTransforms();
    std::vector<RaycastHit> out;
    impl_->Ray(origin, direction, maxDistance, layerMask, HitsTriggers(triggers), true, out);
    return out;
}

bool PhysicsWorld::SphereCast(const Vector3& origin, float radius, const Vector3& direction,
                              float maxDistance, int layerMask, QueryTriggerInteraction triggers,
                              RaycastHit* hit) {
    if (Physics::autoSyncTransforms) SyncTransforms();
    return impl_->Sweep(origin, radius, direction, maxDistance, layerMask, HitsTriggers(triggers), hit);
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(const Vector3& center, float radius, int layerMask,
                                                   QueryTriggerInteraction triggers) {
    if (Physics::autoSyncTransforms) SyncTransforms();
    return impl_->Overlap(center, radius, layerMask, HitsTriggers(triggers));
}

int PhysicsWorld::ColliderCount() const {
    return static_cast<int>(impl_->colliders.size());
}
int PhysicsWorld::BodyCount() const {
    return static_cast<int>(impl_->bodies.size());
}
int PhysicsWorld::TouchingPairCount() const {
    return static_cast<int>(impl_->touching.size());
}

}  // namespace engine
