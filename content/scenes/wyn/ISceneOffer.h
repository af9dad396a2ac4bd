#pragma once
// ISceneOffer: something the framework's scene loader asks at every transition
// whether it wants to act: redirect to its own scene for a while, wait for an ad, or
// do a side job when a certain scene is reached. The loader keeps the offers sorted by
// ascending priority and asks them from the highest.

#include <string>
#include <vector>

#include "content/scenes/wyn/OfferReply.h"

namespace content::wyn {

class ISceneOffer {
 public:
  virtual ~ISceneOffer() = default;

  // Nothing to offer at all: an empty offer is not added to the list.
  virtual bool IsEmpty() = 0;
  // May stay in the list; an invalid offer is removed when the offers are asked.
  virtual bool IsValid() = 0;
  virtual int priority() const = 0;
  virtual OfferReply TryShow(const std::string& current_scene, const std::string& target_scene) = 0;
  // The scenes the offer is concerned with.
  virtual std::vector<std::string> ScenesList() = 0;
  // The offer's own scene; empty for none.
  virtual std::string OfferScene() = 0;
};

}  // namespace content::wyn
