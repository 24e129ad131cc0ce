/*
 * Holds only the data of a label, namely its string, size and placement, and leaves measuring and
 * drawing to other code.
 */
#pragma once
// Text: a label drawn in its RectTransform's rect.
#include <string>
#include <utility>

#include "engine/reflect/FieldTraits.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/ui/Graphic.h"

namespace engine {

// Where the text sits in its rect.
enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

// Gives reflection the spelling of each anchor. An enumerator added above needs a pair here as
// well, since nothing in the enum itself supplies a name.
template <>
struct EnumNames<TextAnchor> {
    static constexpr std::pair<TextAnchor, const char*> kNames[] = {
        {TextAnchor::UpperLeft, "upperLeft"},       {TextAnchor::UpperCenter, "upperCenter"},
        {TextAnchor::UpperRight, "upperRight"},     {TextAnchor::MiddleLeft, "middleLeft"},
        {TextAnchor::MiddleCenter, "middleCenter"}, {TextAnchor::MiddleRight, "middleRight"},
        {TextAnchor::LowerLeft, "lowerLeft"},       {TextAnchor::LowerCenter, "lowerCenter"},
        {TextAnchor::LowerRight, "lowerRight"},
    };
};

class Text final : public Graphic {
  public:
    std::string text;
    // A whole number, so fractional sizes cannot be stored.
    int fontSize = 14;  // canvas units
    TextAnchor alignment = TextAnchor::UpperLeft;

    static void Reflect(TypeBuilder<Text>& t);
};

}  // namespace engine
