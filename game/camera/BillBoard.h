#pragma once
// BillBoard: a world-space label or effect that always faces the screen: every frame it takes the main
// camera's rotation (not a look-at, so labels stay level and parallel to the screen).
#include "engine/core/Component.h"
#include "engine/reflect/TypeBuilder.h"

class BillBoard : public engine::Component {
  public:
    void Update() override;

    static void Reflect(engine::TypeBuilder<BillBoard>& t);
};
