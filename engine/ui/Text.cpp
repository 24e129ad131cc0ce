/*
 * Registers a label's own fields for reflection on top of those of Graphic.
 */
#include "engine/ui/Text.h"

namespace engine {

void Text::Reflect(TypeBuilder<Text>& t) {
    t.base<Graphic>()
        .field<&Text::text>("text")
        .field<&Text::fontSize>("fontSize")
        .field<&Text::alignment>("alignment");
}

}  // namespace engine
