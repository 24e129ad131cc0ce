/*
 * Fades a black image by adding or subtracting frame time from its alpha, so a full fade takes
 * about one second of game time.
 */
#include "game/common/BlackFade.h"

#include "engine/core/Color.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"

BlackFade::BlackFade(engine::Ref<engine::Image> image, bool darken)
    : image_(std::move(image)), darken_(darken), alpha_(darken ? 0.0f : 1.0f) {
    Show();
}

bool BlackFade::Step() {
    alpha_ += darken_ ? engine::Time::deltaTime : -engine::Time::deltaTime;
    if (darken_ ? alpha_ > 1.0f : alpha_ < 0.0f) return false;
    Show();
    return true;
}

void BlackFade::Show() const {
    image_->color = engine::Color(0.0f, 0.0f, 0.0f, alpha_);
}
