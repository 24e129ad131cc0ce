#pragma once
// ThirdPersonUserControl: the street hero's input reader, beside ThirdPersonCharacter. Every frame it
// reads "Horizontal"/"Vertical" from the touch-controls layer relative to the camera (flattened onto the
// ground) and hands the result to the character's Move. The attack keys (attackKeys, by code 0..4: G, H,
// J, K, L) and Attack(code) from the on-screen buttons cross-fade the object's Animator into
// attackStates[code] over attackFade of the state's length, but only when no attack is under way: an
// attack playing or being faded into holds the input until it is past attackRelease of its length.
// While enabled it lays out the game controller for the street fight (padBindings: X, Y, B, A and the
// right shoulder press the attack keys, the left shoulder E, the hero's shot) and gives the previous
// layout back when disabled. Disabled, it reads nothing and Attack does nothing.
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/List.h"
#include "engine/core/Ref.h"
#include "engine/input/GamepadButton.h"
#include "engine/input/KeyCode.h"

namespace engine {

class Transform;
template <class T>
class TypeBuilder;

class ThirdPersonUserControl final : public Component {
  public:
    // The camera the stick is read against; empty: the object tagged "MainCamera" (none: world axes).
    Ref<Transform> cameraTransform;
    List<std::string> attackStates{"Punching", "Flip Kick", "rightLeg", "DoublePunch", "Roundhouse Kick"};
    // Key names (KeyCode names) by attack code; a key past the end of attackStates does nothing.
    List<std::string> attackKeys{"G", "H", "J", "K", "L"};
    // "Button=Key" pairs bound on the game controller while the reader is enabled (button names as
    // GamepadButtonFromName reads them).
    List<std::string> padBindings{"X=G", "Y=H", "B=J", "A=K", "RightShoulder=L", "LeftShoulder=E"};
    float attackFade = 0.1f;     // fraction of the attack state's length the cross-fade takes
    float attackRelease = 0.7f;  // normalized time of an attack after which the next may start

    // Starts attack `code` (0..attackStates.Count()-1) if no attack holds the input; other codes do
    // nothing. Returns nothing: the on-screen buttons bind to it by name.
    void Attack(int code);
    // An attack plays, or is being faded into, and is not yet past attackRelease.
    bool IsAttacking() const;

    void OnEnable() override;
    void Update() override;
    void OnDisable() override;
    static void Reflect(TypeBuilder<ThirdPersonUserControl>& t);

  private:
    void BindPad();
    void UnbindPad();

    Ref<Transform> mainCamera_;
    // What the pad's buttons pressed before BindPad, to give back.
    std::vector<std::pair<GamepadButton, KeyCode>> padBefore_;
    bool padBound_ = false;
    bool warnedKeys_ = false;
};

}  // namespace engine
