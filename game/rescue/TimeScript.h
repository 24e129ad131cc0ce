#pragma once
// TimeScript: the countdown on the continue offer. Counts "00 : 05" down to "00 : 00" and fails the
// mission 7 s after it was enabled, unless the player asked for the rewarded video while one was ready.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/time/Routine.h"

namespace engine {
class Text;
class Tween;
}  // namespace engine

class TimeScript : public engine::Component {
  private:
    engine::Ref<engine::Text> text;

    // Disabling stops the countdown; the next enable starts a fresh one.
    void OnDisable() override;
    // A rewarded video is ready on the video network or the search network.
    static bool RewardedVideoReady();

  public:
    engine::Ref<engine::Tween> panelhideaAnimations;

    void OnEnable() override;
    engine::Routine startTime();
    void OnButtonClick();

    static void Reflect(engine::TypeBuilder<TimeScript>& t);
};
