#pragma once
// SleeplessSceneBaseOffer: keeps the device screen awake in some scenes and lets it
// sleep after 60 s elsewhere; it never redirects a transition.

#include <set>
#include <string>
#include <vector>

#include "content/scenes/wyn/ISceneOffer.h"

namespace content::wyn {

class SleeplessSceneBaseOffer : public ISceneOffer {
 public:
  static constexpr int sleep_timeout_seconds = 60;

  int priority() const override { return 80; }
  std::string OfferScene() override { return {}; }
  std::vector<std::string> ScenesList() final;
  // Never-sleep offers do their job here and never join the list.
  bool IsEmpty() override;
  bool IsValid() override;
  OfferReply TryShow(const std::string& current_scene, const std::string& target_scene) override;

  static void SetNeverSleep(bool never);
  static void SetSleepTimeout(bool never) { SetNeverSleep(never); }

 protected:
  virtual bool IsNeverSleepScreen() { return false; }
  virtual bool IsNotSleep(const std::string& target_scene) { return Scenes().contains(target_scene); }
  virtual std::set<std::string> Scenes() = 0;
};

}  // namespace content::wyn
