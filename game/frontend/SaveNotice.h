#pragma once
// SaveNotice: tells the player, once a run, that progress will not be saved, when the save file could
// be read but not written (the store is open read-only: a file the player may not write, a read-only
// folder). It sits on a menu text and shows it for `seconds` of real time from the first menu of the
// run; otherwise the text goes away at once.
#include "engine/core/Component.h"
#include "engine/reflect/TypeBuilder.h"

class SaveNotice : public engine::Component {
  public:
    float seconds = 6.0f;

    void Start() override;
    void Update() override;

    // Whether the notice has been shown in this run (tests start a new run with false).
    static inline bool shown = false;

    static void Reflect(engine::TypeBuilder<SaveNotice>& t);

  private:
    float left_ = 0.0f;
};
