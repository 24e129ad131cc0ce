/*
 * Keeps a tree of local poses and works out world poses on demand. Setters store local values and
 * mark the subtree dirty; world getters call UpdateWorld, which refreshes ancestors first and
 * caches the result. World-space setters convert to the parent's space and go through the local
 * ones, so the dirty flag has one path. A transform sits in its parent's child list or, when it
 * has no parent but has a scene, among that scene's roots, and SetParent moves it between them.
 */
#include "engine/core/Transform.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/platform/Log.h"

namespace engine {
namespace {
// Divides per axis; an axis with zero scale gives 0 instead of infinity or NaN, so a value on a
// flattened axis cannot be recovered.
Vector3 InverseScale(const Vector3& v, const Vector3& s) {
    return {s.x != 0 ? v.x / s.x : 0.0f, s.y != 0 ? v.y / s.y : 0.0f, s.z != 0 ? v.z / s.z : 0.0f};
}
}  // namespace

Transform::Transform() { isTransform_ = true; }

// Stopping early is sound because UpdateWorld cleans the parent before the child, so a clean
// transform never sits below a dirty one. Code that changes links must keep that rule.
void Transform::MarkDirty() {
    if (dirty_) return;  // a dirty transform's children are dirty already
    dirty_ = true;
    for (Transform* c : children_) c->MarkDirty();
}

// Climbs to the nearest clean ancestor and computes back down. It writes mutable caches from const
// getters, so concurrent reads from several threads need outside locking.
void Transform::UpdateWorld() const {
    if (!dirty_) return;
    if (parent_) {
        parent_->UpdateWorld();
        worldRotation_ = parent_->worldRotation_ * localRotation_;
        worldScale_ = Vector3::Scale(parent_->worldScale_, localScale_);
        // The parent's scale and rotation apply to the offset, not the child's own. Under an
        // unrotated parent at (1,0,0) with scale 2, local (3,0,0) lands at (7,0,0).
        worldPosition_ = parent_->worldPosition_ + parent_->worldRotation_ * Vector3::Scale(parent_->worldScale_, localPosition_);
    } else {
        worldPosition_ = localPosition_;
        worldRotation_ = localRotation_;
        worldScale_ = localScale_;
    }
    dirty_ = false;
}

Vector3 Transform::position() const {
    UpdateWorld();
    return worldPosition_;
}

void Transform::SetPosition(const Vector3& world) {
    if (parent_) {
        parent_->UpdateWorld();
        // Undoes UpdateWorld in reverse order: subtract the parent's position, unrotate, then
        // divide by its scale.
        SetLocalPosition(InverseScale(Quaternion::Inverse(parent_->worldRotation_) * (world - parent_->worldPosition_),
                                      parent_->worldScale_));
    } else {
        SetLocalPosition(world);
    }
}

void Transform::SetLocalPosition(const Vector3& local) {
    localPosition_ = local;
    MarkDirty();
}

Quaternion Transform::rotation() const {
    UpdateWorld();
    return worldRotation_;
}

void Transform::SetRotation(const Quaternion& world) {
    if (parent_) {
        SetLocalRotation(Quaternion::Inverse(parent_->rotation()) * world.normalized());
    } else {
        SetLocalRotation(world);
    }
}

void Transform::SetLocalRotation(const Quaternion& local) {
    // Normalizing here keeps stored rotations at unit length, which Quaternion::Inverse relies on
    // since it merely negates x, y and z. It also stops drift from repeated Rotate calls.
    localRotation_ = local.normalized();
    MarkDirty();
}

void Transform::SetLocalScale(const Vector3& scale) {
    localScale_ = scale;
    MarkDirty();
}

Vector3 Transform::lossyScale() const {
    UpdateWorld();
    return worldScale_;
}

Transform* Transform::root() const {
    const Transform* t = this;
    while (t->parent_) t = t->parent_;
    return const_cast<Transform*>(t);
}

void Transform::DetachFromParent() {
    if (!parent_) return;
    auto& siblings = parent_->children_;
    siblings.erase(std::find(siblings.begin(), siblings.end(), this));
    parent_ = nullptr;
}

// With worldPositionStays false the local values are left alone, so the object moves with its new
// parent's frame.
void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_) return;
    GameObject* go = gameObject();
    // A cycle would make the parent walks in root, IsChildOf and UpdateWorld endless, so the
    // request is refused before any link changes.
    if (parent && (parent == this || parent->IsChildOf(this))) {
        Log::Error("SetParent: '" + go->Path() + "' cannot become a child of its own descendant '" +
                   parent->gameObject()->Path() + "'");
        return;
    }
    // The world pose must be read while the old parent is still linked; afterwards it would be
    // computed from the new one.
    Vector3 wp = position();
    Quaternion wr = rotation();
    Vector3 ws = lossyScale();
    World* world = go->world();
    if (parent_) {
        DetachFromParent();
    } else if (go->scene()) {
        world->RemoveRoot(this);
    }
    parent_ = parent;
    if (parent) {
        parent->children_.push_back(this);
        Scene* target = parent->gameObject()->scene();
        // The whole subtree follows its new parent into that parent's scene, and the call is
        // skipped when both already share one.
        if (target && go->scene() != target) world->SetSceneRecursive(go, target);
    } else if (go->scene()) {
        world->AddRoot(go->scene(), this);
    }
    // Clearing the flag first forces MarkDirty to walk the subtree instead of returning early, so
    // no descendant keeps a world pose from the old parent.
    dirty_ = false;
    MarkDirty();
    if (worldPositionStays) {
        SetPosition(wp);
        SetRotation(wr);
        // World scale 3 under a parent of scale 2 becomes local 1.5.
        Vector3 parentScale = parent ? parent->lossyScale() : Vector3::one();
        SetLocalScale(InverseScale(ws, parentScale));
    }
    world->UpdateActiveInHierarchy(go);
}

Transform* Transform::GetChild(int index) const {
    // Negative indices raise the error too.
    if (index < 0 || index >= static_cast<int>(children_.size())) throw IndexError(&children_, index, children_.size());
    return children_[static_cast<std::size_t>(index)];
}

Transform* Transform::Find(const std::string& path) const {
    const Transform* at = this;
    std::size_t start = 0;
    while (at && start <= path.size()) {
        std::size_t slash = path.find('/', start);
        std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        const Transform* next = nullptr;
        // Takes the first child with a matching name and does not backtrack: if two children are
        // called "a" and just the second holds "b", "a/b" finds nothing.
        for (Transform* c : at->children_)
            if (c->gameObject()->name() == part) {
                next = c;
                break;
            }
        at = next;
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return const_cast<Transform*>(at == this ? nullptr : at);
}

// A transform counts as a child of itself, and a null ancestor gives false.
bool Transform::IsChildOf(const Transform* ancestor) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == ancestor) return true;
    return false;
}

int Transform::GetSiblingIndex() const {
    const std::vector<Transform*>* list = parent_ ? &parent_->children_ : nullptr;
    if (!list && gameObject()->scene()) list = &gameObject()->scene()->roots();
    // With neither parent nor scene there is no list to search, so the index is 0.
    if (!list) return 0;
    return static_cast<int>(std::find(list->begin(), list->end(), this) - list->begin());
}

void Transform::SetSiblingIndex(int index) {
    std::vector<Transform*>* list = parent_ ? &parent_->children_ : nullptr;
    if (!list && gameObject()->scene()) list = &gameObject()->scene()->roots_;
    if (!list) return;
    list->erase(std::find(list->begin(), list->end(), this));
    // The limit is the size after removal, so index is the final place: moving a to 2 in [a, b, c]
    // leaves [b, c], then gives [b, c, a].
    index = std::clamp(index, 0, static_cast<int>(list->size()));
    list->insert(list->begin() + index, this);
}

// The huge index is clamped to the end of the list.
void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }
void Transform::SetAsFirstSibling() { SetSiblingIndex(0); }

// SetParent removes the child from children_, which ends the loop; iterating over the vector
// directly would be invalidated by that removal.
void Transform::DetachChildren() {
    while (!children_.empty()) children_.back()->SetParent(nullptr, true);
}

void Transform::SetPositionAndRotation(const Vector3& p, const Quaternion& r) {
    SetPosition(p);
    SetRotation(r);
}

void Transform::Translate(const Vector3& delta, Space relativeTo) {
    // In Self space the delta is turned by the rotation but not scaled, so its length stays in
    // world units.
    SetPosition(position() + (relativeTo == Space::Self ? rotation() * delta : delta));
}

void Transform::Rotate(const Vector3& eulerDeg, Space relativeTo) {
    Quaternion q = Quaternion::Euler(eulerDeg);
    // The side of the product picks the axes: multiplying on the right turns about the transform's
    // own axes, on the left about the world's.
    if (relativeTo == Space::Self) {
        SetLocalRotation(localRotation_ * q);
    } else {
        SetRotation(q * rotation());
    }
}

void Transform::Rotate(const Vector3& axis, float deg, Space relativeTo) {
    if (relativeTo == Space::Self) {
        SetLocalRotation(localRotation_ * Quaternion::AngleAxis(deg, axis));
    } else {
        SetRotation(Quaternion::AngleAxis(deg, axis) * rotation());
    }
}

void Transform::RotateAround(const Vector3& point, const Vector3& axis, float deg) {
    Quaternion q = Quaternion::AngleAxis(deg, axis);
    // Turns the offset from the pivot. A half turn about Y around (5,0,0) takes (7,0,0) to
    // (3,0,0). SetPosition leaves rotation untouched, so the next line still reads the old one.
    SetPosition(point + q * (position() - point));
    SetRotation(q * rotation());
}

void Transform::LookAt(const Vector3& worldPoint, const Vector3& worldUp) {
    Vector3 dir = worldPoint - position();
    // Closer than about 1e-6 units there is no usable direction, so the current rotation is kept.
    if (dir.sqrMagnitude() < 1e-12f) return;
    SetRotation(Quaternion::LookRotation(dir, worldUp));
}

void Transform::LookAt(const Transform* target, const Vector3& worldUp) {
    if (!target) throw NullReferenceError(&target, "Transform");
    LookAt(target->position(), worldUp);
}

Vector3 Transform::TransformPoint(const Vector3& local) const {
    UpdateWorld();
    return worldPosition_ + worldRotation_ * Vector3::Scale(worldScale_, local);
}

// Reverses TransformPoint, except on axes whose world scale is zero, which come back as 0.
Vector3 Transform::InverseTransformPoint(const Vector3& world) const {
    UpdateWorld();
    return InverseScale(Quaternion::Inverse(worldRotation_) * (world - worldPosition_), worldScale_);
}

}  // namespace engine
