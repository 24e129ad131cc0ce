#pragma once
// StreetHeroHud: the in-play HUD's hero health widgets, on the street scene's Canvas. A hero spawned
// from a template (the endless run's) cannot name scene objects in his own data; his StreetPlayerHealth
// takes its bar and number from here instead.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/TypeBuilder.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

class StreetHeroHud : public engine::Component {
  public:
    static inline engine::Ref<StreetHeroHud> instance;

    engine::Ref<engine::Image> healthBar;
    engine::Ref<engine::Text> healthTxt;

    void Awake() override;

    static void Reflect(engine::TypeBuilder<StreetHeroHud>& t);
};
