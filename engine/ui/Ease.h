#pragma once
// Easing curves for tweens: progress 0..1 in, eased progress out (the "back" curves overshoot past 1
// or dip under 0 on purpose).
#include <utility>

#include "engine/reflect/FieldTraits.h"

namespace engine {

enum class Ease {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InBack,
    OutBack,
    InOutBack
};

float EvaluateEase(Ease ease, float t);

template <>
struct EnumNames<Ease> {
    static constexpr std::pair<Ease, const char*> kNames[] = {
        {Ease::Linear, "linear"},         {Ease::InQuad, "inQuad"},   {Ease::OutQuad, "outQuad"},
        {Ease::InOutQuad, "inOutQuad"},   {Ease::InCubic, "inCubic"}, {Ease::OutCubic, "outCubic"},
        {Ease::InOutCubic, "inOutCubic"}, {Ease::InBack, "inBack"},   {Ease::OutBack, "outBack"},
        {Ease::InOutBack, "inOutBack"},
    };
};

}  // namespace engine
