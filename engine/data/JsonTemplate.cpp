/*
 * Spawns a copy by handing this template to a fresh ObjectBuilder on each call.
 */
#include "engine/data/JsonTemplate.h"

#include "engine/data/ObjectBuilder.h"

namespace engine {

GameObject* JsonTemplate::Build(World& world, std::string& error) const {
    ObjectBuilder builder(world);
    return builder.BuildTemplate(*this, error);
}

}  // namespace engine
