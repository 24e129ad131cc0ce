/*
 * Applies the group fade to a copy, so the stored colour does not darken further with each draw.
 */
#include "engine/ui/Graphic.h"

#include "engine/ui/CanvasGroup.h"

namespace engine {

Color Graphic::DrawColor() const {
    Color c = color;
    c.a *= CanvasGroup::AlphaAt(gameObject());
    return c;
}

void Graphic::Reflect(TypeBuilder<Graphic>& t) {
    t.field<&Graphic::color>("color").field<&Graphic::raycastTarget>("raycastTarget");
}

}  // namespace engine
