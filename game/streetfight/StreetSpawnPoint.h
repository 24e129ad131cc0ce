#pragma once
// StreetSpawnPoint: where the hero stands in a level. The street scene has one hero and ten level
// groups in different districts; the level manager switches one group on, and this marker in it puts
// the hero (the object tagged "Player") on its own position and heading as it comes on. That happens in
// the manager's start, before the hero is hidden, so the teleport brings him in here.
#include "engine/core/Component.h"
#include "engine/reflect/TypeBuilder.h"

class StreetSpawnPoint : public engine::Component {
  public:
    void OnEnable() override;

    static void Reflect(engine::TypeBuilder<StreetSpawnPoint>& t);
};
