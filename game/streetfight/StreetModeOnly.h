#pragma once
// StreetModeOnly: keeps its object in one kind of street-fight run only. The street scene holds the
// cast of level play (the placed hero, each district's introduction film) beside the endless run's
// (its own film); the kind the run does not use is switched off as the scene wakes. Put it first on
// the object: the components after it then never wake in the other kind of run.
#include "engine/core/Component.h"
#include "engine/reflect/TypeBuilder.h"

class StreetModeOnly : public engine::Component {
  public:
    bool endless = false;  // kept in an endless run ("endless" 1) when true, in level play when false

    void Awake() override;

    static void Reflect(engine::TypeBuilder<StreetModeOnly>& t);
};
