/*
 * Poses a figure made of six separate joints by following the states of an Animator on the same
 * object. Each joint's local position and rotation are remembered once as its rest; every late
 * update then blends the keys of the matching states into one sum of turns and applies it to that
 * rest. Since the result is built from the rest and not from the previous frame, the pose does not
 * drift. Joints without an object are skipped.
 */
#include "engine/anim/FigurePose.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Log.h"
#include "engine/reflect/TypeBuilder.h"

namespace engine {

namespace {
// These values index rest_, reported_, sum.turn and the name table in JointName, so a change of
// order here must be made there too.
enum JointIndex { kBody, kHead, kLeftHand, kRightHand, kLeftFoot, kRightFoot };

Vector3 Lerp(const Vector3& a, const Vector3& b, float t) {
    return a + (b - a) * t;
}

Vector3 Turn(const FigureKey& k, int joint) {
    switch (joint) {
        case kBody:
            return k.body;
        case kHead:
            return k.head;
        case kLeftHand:
            return k.leftHand;
        case kRightHand:
            return k.rightHand;
        case kLeftFoot:
            return k.leftFoot;
        default:
            return k.rightFoot;
    }
}

// Compares exactly, with no tolerance: a turn that is tiny but not zero still goes through the
// full computation in LateUpdate.
bool IsZero(const Vector3& v) {
    return v.x == 0.0f && v.y == 0.0f && v.z == 0.0f;
}
}  // namespace

void FigureKey::Reflect(RecordBuilder<FigureKey>& r) {
    r.field<&FigureKey::time>("time")
        .field<&FigureKey::body>("body")
        .field<&FigureKey::head>("head")
        .field<&FigureKey::leftHand>("leftHand")
        .field<&FigureKey::rightHand>("rightHand")
        .field<&FigureKey::leftFoot>("leftFoot")
        .field<&FigureKey::rightFoot>("rightFoot")
        .field<&FigureKey::bodyOffset>("bodyOffset");
}

void FigureStatePose::Reflect(RecordBuilder<FigureStatePose>& r) {
    r.required<&FigureStatePose::state>("state").field<&FigureStatePose::keys>("keys");
}

// Any index outside the table gives "?" instead of reading past it.
const char* FigurePose::JointName(int joint) {
    static const char* const kNames[kJointCount] = {"body",      "head",     "leftHand",
                                                    "rightHand", "leftFoot", "rightFoot"};
    return joint >= 0 && joint < kJointCount ? kNames[joint] : "?";
}

Ref<Transform>& FigurePose::Joint(int joint) {
    switch (joint) {
        case kBody:
            return body;
        case kHead:
            return head;
        case kLeftHand:
            return leftHand;
        case kRightHand:
            return rightHand;
        case kLeftFoot:
            return leftFoot;
        default:
            return rightFoot;
    }
}

// The point a joint swings about, in the same space as its rest position. Hands and feet use the
// shoulder and hip points; body and head use their rest position, which must be known by then.
Vector3 FigurePose::Pivot(int joint) const {
    switch (joint) {
        case kLeftHand:
            return leftShoulder;
        case kRightHand:
            return rightShoulder;
        case kLeftFoot:
            return leftHip;
        case kRightFoot:
            return rightHip;
        default:
            return rest_[static_cast<std::size_t>(joint)].position;  // turns about its own origin
    }
}

void FigurePose::Start() {
    Remember();
    started_ = true;
}

// Records the rest of each joint that has an object and no rest yet. The known flag keeps it from
// being taken again, when the transform would already hold a posed value. A missing joint is
// reported once but tried again on each call.
void FigurePose::Remember() {
    for (int j = 0; j < kJointCount; ++j) {
        Rest& r = rest_[static_cast<std::size_t>(j)];
        if (r.known) continue;
        Transform* t = Joint(j).get();
        if (!t) {
            if (!reported_[static_cast<std::size_t>(j)]) {
                reported_[static_cast<std::size_t>(j)] = true;
                Log::Warning("FigurePose on '" + gameObject()->name() + "': joint '" + JointName(j) +
                             "' has no object; the other joints are posed without it");
            }
            continue;
        }
        r.position = t->localPosition();
        r.rotation = t->localRotation();
        r.known = true;
    }
}

// The first pose whose state name matches wins, so a later entry for the same state has no effect.
const FigureStatePose* FigurePose::Find(const AnimatorStateInfo& info) const {
    if (!info.valid) return nullptr;
    for (const FigureStatePose& p : poses)
        if (info.IsName(p.state)) return &p;
    return nullptr;
}

// Adds one state's keys to the sum, scaled by weight, so calls for several states or layers
// accumulate. Keys are expected in ascending time, as the search stops at the first one not before
// t.
void FigurePose::Sample(const FigureStatePose& pose, float normalizedTime, bool loop, float weight,
                        Sum& sum) {
    if (pose.keys.empty() || weight <= 0.0f) return;
    // A looping time keeps its fraction, so 2.3 becomes 0.3; otherwise anything past the end holds
    // at 1.
    float t = loop ? normalizedTime - std::floor(normalizedTime) : std::clamp(normalizedTime, 0.0f, 1.0f);
    const std::vector<FigureKey>& keys = pose.keys;
    std::size_t hi = 0;
    while (hi < keys.size() && keys[hi].time < t) ++hi;
    // With keys at 0.2 and 0.6, t = 0.3 gives hi = 1 and u = 0.25. Before the first key or after
    // the last, a and b are the same key, the span is 0 and that key is held.
    const FigureKey& a = keys[hi == 0 ? 0 : hi - 1];
    const FigureKey& b = keys[std::min(hi, keys.size() - 1)];
    float span = b.time - a.time;
    float u = span > 0.0f ? std::clamp((t - a.time) / span, 0.0f, 1.0f) : 0.0f;
    for (int j = 0; j < kJointCount; ++j)
        sum.turn[static_cast<std::size_t>(j)] += Lerp(Turn(a, j), Turn(b, j), u) * weight;
    sum.offset += Lerp(a.bodyOffset, b.bodyOffset, u) * weight;
}

void FigurePose::LateUpdate() {
    if (!started_) return;
    Remember();  // a joint set after Start is picked up the first frame it is there
    Sum sum;
    if (Animator* animator = GetComponent<Animator>(); animator && animator->isActiveAndEnabled()) {
        for (int layer = 0; layer < animator->layerCount(); ++layer) {
            // A transition splits the weight: at progress 0.25 the current state counts 0.75 and
            // the next 0.25. A state without a pose adds nothing, so the figure eases to or from
            // rest.
            float progress = animator->IsInTransition(layer) ? animator->TransitionProgress(layer) : 0.0f;
            AnimatorStateInfo current = animator->CurrentState(layer);
            if (const FigureStatePose* p = Find(current))
                Sample(*p, current.normalizedTime, current.loop, 1.0f - progress, sum);
            if (progress > 0.0f) {
                AnimatorStateInfo next = animator->NextState(layer);
                if (const FigureStatePose* p = Find(next))
                    Sample(*p, next.normalizedTime, next.loop, progress, sum);
            }
        }
    }
    for (int j = 0; j < kJointCount; ++j) {
        const Rest& r = rest_[static_cast<std::size_t>(j)];
        Transform* t = Joint(j).get();
        if (!t || !r.known) continue;
        const Vector3& turn = sum.turn[static_cast<std::size_t>(j)];
        // Only the body is moved by the offset; the other joints get turns alone.
        Vector3 offset = j == kBody ? sum.offset : Vector3();
        if (IsZero(turn) && IsZero(offset)) {
            // Exactly the authored values: launch points hung under a joint stay where the scene put them.
            t->SetLocalPosition(r.position);
            t->SetLocalRotation(r.rotation);
            continue;
        }
        Quaternion q = Quaternion::Euler(turn);
        Vector3 pivot = Pivot(j);
        // Swings the rest position about the pivot. A hand resting at (0.5, 1, 0) with its
        // shoulder at (0.5, 1.5, 0) ends at (0.5, 2, 0) after a half turn about z. Where the pivot
        // is the rest position itself, the difference is zero and the joint turns in place.
        t->SetLocalPosition(pivot + q * (r.position - pivot) + offset);
        t->SetLocalRotation(q * r.rotation);
    }
}

void FigurePose::Reflect(TypeBuilder<FigurePose>& t) {
    t.field<&FigurePose::body>("body")
        .field<&FigurePose::head>("head")
        .field<&FigurePose::leftHand>("leftHand")
        .field<&FigurePose::rightHand>("rightHand")
        .field<&FigurePose::leftFoot>("leftFoot")
        .field<&FigurePose::rightFoot>("rightFoot")
        .field<&FigurePose::leftShoulder>("leftShoulder")
        .field<&FigurePose::rightShoulder>("rightShoulder")
        .field<&FigurePose::leftHip>("leftHip")
        .field<&FigurePose::rightHip>("rightHip")
        .field<&FigurePose::poses>("poses");
}

}  // namespace engine
