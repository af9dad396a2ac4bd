#pragma once
// SceneOfferExtension: how an offer reports that it is done: the running transition
// goes on, or, with none running, a new transition goes to the suspended scene.

#include "content/scenes/wyn/ISceneOffer.h"

namespace content::wyn {

class SceneOfferExtension {
 public:
  static void CompleteOffer(ISceneOffer& offer);
};

}  // namespace content::wyn
