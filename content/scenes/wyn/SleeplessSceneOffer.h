#pragma once
// SleeplessSceneOffer: made when the offer list is first built; it keeps the screen
// awake for the rest of the run.

#include "content/scenes/wyn/SleeplessSceneBaseOffer.h"

namespace content::wyn {

class SleeplessSceneOffer : public SleeplessSceneBaseOffer {
 protected:
  bool IsNeverSleepScreen() override { return true; }
  std::set<std::string> Scenes() override { return slepless_scenes; }

 private:
  std::set<std::string> slepless_scenes;
};

}  // namespace content::wyn
