#pragma once
// MainText: types the mission's introduction into the introduction panel one character every 0.05 s,
// with the typing sound running while the text grows. Types once per lifetime; disabling it mid-way
// pauses the typing, enabling it again carries on.
#include "engine/core/Component.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/time/Routine.h"

class MainText : public engine::Component {
  private:
    bool t = false;  // the whole text has been typed
    bool x = false;  // the typing sound has been started
    int stringIndex = 0;

    // Disabling pauses the typing; the next enable carries on from stringIndex.
    void OnDisable() override;

  public:
    void OnEnable() override;
    engine::Routine TextEffect();

    static void Reflect(engine::TypeBuilder<MainText>& t);
};
