#pragma once
// ShowOnEnable: a panel that reveals its parts: each time it is enabled it activates every object of
// `objects`, in order (again on every enable, so parts hidden meanwhile come back).
#include "engine/core/Component.h"
#include "engine/core/List.h"
#include "engine/core/Ref.h"
#include "engine/reflect/TypeBuilder.h"

namespace engine {
class GameObject;
}

class ShowOnEnable : public engine::Component {
  public:
    engine::List<engine::Ref<engine::GameObject>> objects;

    void OnEnable() override;

    static void Reflect(engine::TypeBuilder<ShowOnEnable>& t);
};
