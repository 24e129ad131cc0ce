#pragma once
// FuzzGame: the process-wide start every game-data target shares, done once: the log kept off the
// terminal (readers log their refusals), and the runtime's, the game's and the demo's types registered
// as herocity registers them, so scene and console inputs can name any component.
namespace fuzz {

class FuzzGame {
  public:
    static void Start();
};

}  // namespace fuzz
