#pragma once
// FigurePose: poses a figure built from primitives after its Animator's states, so a fighter reads as
// punching, kicking, reeling, lying or flying. It runs in LateUpdate, after the animators have stepped.
//
// The figure's six joints are explicit references set in data: the body, the head, the two hands and
// the two feet. Each joint turns about a pivot in its parent's frame: the hands about the shoulders,
// the feet about the hips (the arm and leg shapes hang from the hand and foot objects, so the whole limb
// swings), the body and the head about their own origins. The pose authored in the scene is the rest
// pose, remembered on Start.
//
// `poses` is a table of records, one per state: the state's short name or full path ("Kick/A"), on any
// layer of the animator, and keys over the state's normalized time (a looping state repeats them every
// cycle; before the first key or after the last the nearest key holds). A key gives each joint a turn
// away from rest in Euler degrees, and the body an offset in metres. Every layer's current state adds its
// pose (layer order); during a blend the destination's pose fades in with the transition's progress. A
// state without a record, and a joint no playing record turns, keep the rest pose exactly.
// A joint whose reference is empty is reported once and left alone; the others are posed.
#include <array>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/core/Vector3.h"

namespace engine {

class Animator;
struct AnimatorStateInfo;
template <class T>
class TypeBuilder;
template <class R>
class RecordBuilder;

struct FigureKey {
    float time = 0.0f;  // normalized time of the state, 0..1
    Vector3 body;       // Euler degrees away from rest, in the joint's parent frame
    Vector3 head;
    Vector3 leftHand;
    Vector3 rightHand;
    Vector3 leftFoot;
    Vector3 rightFoot;
    Vector3 bodyOffset;  // metres, in the body's parent frame

    static void Reflect(RecordBuilder<FigureKey>& r);
};

struct FigureStatePose {
    std::string state;            // short name or full path
    std::vector<FigureKey> keys;  // in time order

    static void Reflect(RecordBuilder<FigureStatePose>& r);
};

class FigurePose : public Component {
  public:
    Ref<Transform> body;
    Ref<Transform> head;
    Ref<Transform> leftHand;
    Ref<Transform> rightHand;
    Ref<Transform> leftFoot;
    Ref<Transform> rightFoot;
    // Pivots of the limbs, in the frame of the hand's or foot's parent.
    Vector3 leftShoulder;
    Vector3 rightShoulder;
    Vector3 leftHip;
    Vector3 rightHip;
    std::vector<FigureStatePose> poses;

    static constexpr int kJointCount = 6;
    static const char* JointName(int joint);

    void Start() override;
    void LateUpdate() override;

    static void Reflect(TypeBuilder<FigurePose>& t);

  private:
    struct Sum {
        std::array<Vector3, kJointCount> turn{};
        Vector3 offset;
        bool touched = false;
    };
    struct Rest {
        Vector3 position;
        Quaternion rotation = Quaternion::identity();
        bool known = false;
    };

    Ref<Transform>& Joint(int joint);
    Vector3 Pivot(int joint) const;
    const FigureStatePose* Find(const AnimatorStateInfo& info) const;
    static void Sample(const FigureStatePose& pose, float normalizedTime, bool loop, float weight, Sum& sum);
    void Remember();

    std::array<Rest, kJointCount> rest_{};
    std::array<bool, kJointCount> reported_{};
    bool started_ = false;
};

}  // namespace engine
