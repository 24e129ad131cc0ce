/*
 * Takes a coin penalty and runs its label on a timer. DoShake raises the flags, Update moves the
 * label and schedules the hide call, and scoreDeductionoff ends the rise. Start has to run before
 * the first penalty, because it records the position restored at the end.
 */
#include "game/camera/CameraShake.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/store/Prefs.h"
#include "engine/time/Time.h"

using engine::Prefs;

namespace {
constexpr int kPenalty = 200;          // coins
constexpr float kRiseSpeed = 30.0f;    // label units per second of game time
constexpr float kLabelSeconds = 1.0f;  // until the label is hidden again
}  // namespace

void CameraShake::Start() {
    scoreDeductionPosition = scoreDeduction->transform()->position();
    checking = false;
    Shaking = false;
}

void CameraShake::DoShake() {
    if (Prefs::GetInt("mode") == 0) {
        scoreDeduction->SetActive(true);
        checking = true;
    }
    // Outside the mode test, so the coins go in every mode, with or without the label. A balance
    // of 200 becomes 0, and 199 stays 199.
    const int cash = Prefs::GetInt("Cash");
    if (cash >= kPenalty) Prefs::SetInt("Cash", cash - kPenalty);
    Shaking = true;
}

void CameraShake::Update() {
    if (checking)
        scoreDeduction->transform()->Translate(engine::Vector3::up() * (kRiseSpeed * engine::Time::deltaTime),
                                               engine::Space::Self);
    if (Shaking) {
        Invoke("scoreDeductionoff", kLabelSeconds);
        // Cleared at once, or every frame would schedule another hide call.
        Shaking = false;
    }
}

void CameraShake::scoreDeductionoff() {
    scoreDeduction->SetActive(false);
    // The label has risen about 30 units by now; without this the next penalty would start from
    // there.
    scoreDeduction->transform()->SetPosition(scoreDeductionPosition);
    checking = false;
}

void CameraShake::Reflect(engine::TypeBuilder<CameraShake>& t) {
    t.field<&CameraShake::Shaking>("Shaking")
        .field<&CameraShake::scoreDeductionPosition>("scoreDeductionPosition")
        .field<&CameraShake::scoreDeduction>("scoreDeduction")
        .field<&CameraShake::checking>("checking")
        .method<&CameraShake::DoShake>("DoShake")
        .method<&CameraShake::scoreDeductionoff>("scoreDeductionoff");
}
