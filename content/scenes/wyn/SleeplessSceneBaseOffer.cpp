/*
 * Sets the screen's sleep timeout as a side effect of the offer queries, while TryShow replies
 * Skipped so that the transition carries on.
 */
#include "content/scenes/wyn/SleeplessSceneBaseOffer.h"

#include "engine/device/Screen.h"

namespace content::wyn {

std::vector<std::string> SleeplessSceneBaseOffer::ScenesList() {
  std::set<std::string> scenes = Scenes();
  return {scenes.begin(), scenes.end()};
}

void SleeplessSceneBaseOffer::SetNeverSleep(bool never) {
  engine::Screen::SetSleepTimeout(never ? engine::SleepTimeout::NeverSleep : sleep_timeout_seconds);
}

bool SleeplessSceneBaseOffer::IsEmpty() {
  if (IsNeverSleepScreen()) {
    SetNeverSleep(true);
    return true;
  }
  return Scenes().empty();
}

bool SleeplessSceneBaseOffer::IsValid() {
  if (!Scenes().empty()) return true;
  SetNeverSleep(false);
  return false;
}

OfferReply SleeplessSceneBaseOffer::TryShow(const std::string& current_scene, const std::string& target_scene) {
  // A switch to the same scene leaves the timeout alone; otherwise, by default, a listed target
  // stays awake and another gets 60 s.
  if (target_scene != current_scene) SetNeverSleep(IsNotSleep(target_scene));
  return OfferReply::Skipped;
}

}  // namespace content::wyn
