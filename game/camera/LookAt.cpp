/*
 * Turns its object toward the target late in the frame, so movement made in Update is already
 * counted; the panel call is independent.
 */
#include "game/camera/LookAt.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

void LookAt::LateUpdate() {
    if (target) transform()->LookAt(target.get());
}

void LookAt::ShowIntroductionPanel() { IntroductionPanel->SetActive(true); }

void LookAt::Reflect(engine::TypeBuilder<LookAt>& t) {
    t.field<&LookAt::target>("target")
        .field<&LookAt::IntroductionPanel>("IntroductionPanel")
        .method<&LookAt::ShowIntroductionPanel>("ShowIntroductionPanel");
}
