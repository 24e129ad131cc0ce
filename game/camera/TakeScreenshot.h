#pragma once
// TakeScreenshot: F9 (asked through the touch-controls layer) writes the screen to
// "screenshot" N ".png" in the data dir's screenshots/ folder, N the next number from 1 up whose name is
// free there; later captures of the run go on from the last number. The folder is made when missing;
// the name is tested and written in that same folder. A name taken by a symlink counts as taken, and a
// screenshots/ that is itself a symlink is refused, so a capture never lands outside the folder. Headless,
// the capture logs that there is no screen and nothing is written.
#include "engine/core/Component.h"
#include "engine/reflect/TypeBuilder.h"

class TakeScreenshot : public engine::Component {
  public:
    void Update() override;

    static void Reflect(engine::TypeBuilder<TakeScreenshot>& t);

  private:
    int screenshotCount = 0;  // the number of the last name tried
};
