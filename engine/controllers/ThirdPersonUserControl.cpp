/*
 * Translates stick, keys and game controller buttons into walking and attacks. Update hands a
 * camera-relative direction to ThirdPersonCharacter, then checks the attack keys and calls Attack,
 * which starts a cross-fade unless IsAttacking finds one still holding the input. Controller
 * buttons are not read here: they are bound to keys, and so arrive by the same path. OnEnable and
 * OnDisable bracket that binding, with padBefore_ carrying the earlier layout from BindPad to
 * UnbindPad.
 */
#include "engine/controllers/ThirdPersonUserControl.h"

#include "engine/anim/Animator.h"
#include "engine/controllers/CameraRelative.h"
#include "engine/controllers/ThirdPersonCharacter.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/SdlInput.h"
#include "engine/input/TouchControls.h"
#include "engine/platform/Log.h"
#include "engine/reflect/TypeBuilder.h"

namespace engine {

void ThirdPersonUserControl::Reflect(TypeBuilder<ThirdPersonUserControl>& t) {
    t.field<&ThirdPersonUserControl::cameraTransform>("cameraTransform")
        .field<&ThirdPersonUserControl::attackStates>("attackStates")
        .field<&ThirdPersonUserControl::attackKeys>("attackKeys")
        .field<&ThirdPersonUserControl::padBindings>("padBindings")
        .field<&ThirdPersonUserControl::attackFade>("attackFade")
        .field<&ThirdPersonUserControl::attackRelease>("attackRelease")
        .method<&ThirdPersonUserControl::Attack>("Attack")
        .method<&ThirdPersonUserControl::IsAttacking>("IsAttacking");
}

bool ThirdPersonUserControl::IsAttacking() const {
    const Animator* animator = GetComponent<Animator>();
    if (!animator) return false;
    // During a fade the current state is the one left behind; the one faded into holds the input too,
    // or a second press in the fade's first frames would cut the first attack off.
    for (const AnimatorStateInfo& state : {animator->CurrentState(0), animator->NextState(0)}) {
        // With attackRelease at 0.7, an attack at 0.5 of its length still blocks the next one, and
        // one at 0.8 no longer does.
        if (!state.valid || state.normalizedTime >= attackRelease) continue;
        for (const std::string& attack : attackStates)
            if (state.IsName(attack)) return true;
    }
    return false;
}

void ThirdPersonUserControl::Attack(int code) {
    // The range check comes before attackStates is indexed, which also lets attackKeys be the
    // longer list.
    if (!isActiveAndEnabled() || code < 0 || code >= attackStates.Count()) return;
    Animator* animator = GetComponent<Animator>();
    if (!animator || IsAttacking()) return;
    animator->CrossFade(attackStates[code], attackFade);
}

void ThirdPersonUserControl::OnEnable() {
    BindPad();
}

void ThirdPersonUserControl::OnDisable() {
    UnbindPad();
}

void ThirdPersonUserControl::Update() {
    // Without a ThirdPersonCharacter only the walking is skipped. Move is called with the stick at
    // rest too, since that call is what brings a walking hero to a halt.
    if (ThirdPersonCharacter* character = GetComponent<ThirdPersonCharacter>()) {
        Transform* camera = controllers::ResolveCamera(cameraTransform, mainCamera_);
        character->Move(controllers::StickDirection(camera, TouchControls::GetAxis("Horizontal"),
                                                    TouchControls::GetAxis("Vertical"), false));
    }
    for (int code = 0; code < attackKeys.Count(); ++code) {
        // The names are parsed again each frame, so an edit to attackKeys takes effect at once.
        std::optional<KeyCode> key = KeyCodeFromName(attackKeys[code]);
        if (!key) {
            if (!warnedKeys_)
                Log::Error("ThirdPersonUserControl on '" + gameObject()->name() + "': attackKeys[" +
                           std::to_string(code) + "] '" + attackKeys[code] +
                           "' is not a key name (expected e.g. \"G\")");
            // One flag covers the whole list: the first bad name is logged once, not on every
            // frame, and bad entries are skipped from then on.
            warnedKeys_ = true;
            continue;
        }
        if (TouchControls::GetKeyDown(*key)) Attack(code);
    }
}

void ThirdPersonUserControl::BindPad() {
    SdlInput* pad = gameObject()->world() ? gameObject()->world()->GetSystem<SdlInput>() : nullptr;
    // With no SdlInput, padBound_ stays false and UnbindPad has nothing to undo.
    if (!pad || padBound_) return;
    padBefore_.clear();
    for (const std::string& binding : padBindings) {
        const std::size_t eq = binding.find('=');
        // "X=G" splits into "X" and "G". An entry without '=' leaves both optionals empty and so
        // ends in the same error as an unknown name.
        std::optional<GamepadButton> button =
            eq == std::string::npos ? std::nullopt : GamepadButtonFromName(binding.substr(0, eq));
        std::optional<KeyCode> key =
            eq == std::string::npos ? std::nullopt : KeyCodeFromName(binding.substr(eq + 1));
        if (!button || !key) {
            Log::Error("ThirdPersonUserControl on '" + gameObject()->name() + "': padBindings entry '" +
                       binding + "' is not \"Button=Key\" (expected e.g. \"X=G\" or \"RightShoulder=L\")");
            continue;
        }
        // The old key has to be read before BindButton replaces it, or there would be nothing to
        // give back.
        padBefore_.emplace_back(*button, pad->BoundKey(*button));
        pad->BindButton(*button, *key);
    }
    padBound_ = true;
}

void ThirdPersonUserControl::UnbindPad() {
    if (!padBound_) return;
    // Cleared before the SdlInput lookup, so a later BindPad can bind afresh even if the lookup
    // fails here; it empties padBefore_ itself.
    padBound_ = false;
    SdlInput* pad = gameObject()->world() ? gameObject()->world()->GetSystem<SdlInput>() : nullptr;
    if (!pad) return;
    // Last bound first, so a button named twice ends on the layout it had before.
    for (auto it = padBefore_.rbegin(); it != padBefore_.rend(); ++it) pad->BindButton(it->first, it->second);
    padBefore_.clear();
}

}  // namespace engine
