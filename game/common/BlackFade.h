#pragma once
// BlackFade: one fade of a full-screen image, black with a varying alpha, as both action scenes play
// it into and out of their moments. Made at the start value (0 to darken, 1 to clear); then each
// frame's Step() moves the alpha by that frame's game time and shows it, until it would pass the end
// (above 1, or below 0), where it returns false and leaves the last value shown. The routine waits one
// frame after making it and after each true step:
//   BlackFade fade(padeImage, BlackFade::kDarken);
//   co_await engine::NextFrame();
//   while (fade.Step()) co_await engine::NextFrame();
#include "engine/core/Ref.h"

namespace engine {
class Image;
}

class BlackFade {
  public:
    static constexpr bool kDarken = true;
    static constexpr bool kClear = false;

    BlackFade(engine::Ref<engine::Image> image, bool darken);
    bool Step();

  private:
    void Show() const;

    engine::Ref<engine::Image> image_;
    bool darken_;
    float alpha_;
};
