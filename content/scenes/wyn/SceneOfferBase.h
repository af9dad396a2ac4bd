#pragma once
// SceneOfferBase: the base of offers that redirect a transition to an offer scene of
// their own for a while (at most once per interval, with the network reachable, from
// one of their scenes). The offer scene calls OnComplete when the player leaves it; the
// transition then goes on to the scene it was heading for.

#include <limits>
#include <set>
#include <string>
#include <vector>

#include "content/scenes/wyn/ISceneOffer.h"

namespace content::wyn {

class SceneOfferBase : public ISceneOffer {
 public:
  static constexpr float default_interval = 65.0f;

  OfferReply TryShow(const std::string& current_scene, const std::string& target_scene) final;
  std::vector<std::string> ScenesList() final;
  bool IsEmpty() override;
  bool IsValid() override { return true; }

  // Called by the offer scene when the player is done with it.
  virtual void OnComplete();
  // The game time is past the last show plus the interval.
  bool IsDelayShowPassed(const std::string& current_scene);

  float LastShowTime() const { return last_show_time; }
  bool allowOnSameScene = false;

 protected:
  // The running transition's target.
  static std::string target_scene();

  virtual std::set<std::string> Scenes() = 0;
  virtual bool CanBeShown(const std::string& current_scene);
  virtual float Interval(const std::string& current_scene);
  virtual OfferReply OnShow(const std::string& current_scene);
  virtual OfferReply OnClose() { return OfferReply::Skipped; }

  float last_show_time = std::numeric_limits<float>::lowest();
};

}  // namespace content::wyn
