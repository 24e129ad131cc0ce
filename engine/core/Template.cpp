/*
 * Spawns copies of templates in two steps: the source builds a staged object, then CommitStaged
 * brings it into the active scene under the optional parent. Whatever must be in place before
 * Awake has to be set between the two.
 */
#include "engine/core/Template.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace engine {
namespace {
GameObject* BuildCopy(const Template& original) {
    if (!original) throw NullReferenceError(&original, "Template");
    World* world = World::Current();
    std::string error;
    GameObject* go = original.source()->Build(*world, error);
    if (!go) throw ScriptError("cannot spawn template '" + original.name() + "': " + error);
    return go;
}
}  // namespace

GameObject* Instantiate(const Template& original, const Vector3& position, const Quaternion& rotation,
                        Transform* parent) {
    GameObject* go = BuildCopy(original);
    // Place it before it wakes, so Awake already sees where it is.
    Transform* t = go->transform();
    if (parent) {
        // The pose arrives in world space, while the copy stores a local one. With an unrotated
        // parent at (10,0,0) and scale 2, position (14,0,0) becomes local (2,0,0). The copy's
        // local scale is left as built.
        t->SetLocalPosition(parent->InverseTransformPoint(position));
        t->SetLocalRotation(Quaternion::Inverse(parent->rotation()) * rotation);
    } else {
        t->SetLocalPosition(position);
        t->SetLocalRotation(rotation);
    }
    World::Current()->CommitStaged({go}, &World::Current()->activeScene(), parent);
    return go;
}

GameObject* Instantiate(const Template& original, Transform* parent) {
    GameObject* go = BuildCopy(original);
    World::Current()->CommitStaged({go}, &World::Current()->activeScene(), parent);
    return go;
}

}  // namespace engine
