#pragma once
// InitializeSceneOfferAttribute: the offer classes the scene loader makes by itself
// when it first builds its offer list, each once. SleeplessSceneOffer is listed from
// the start; other modules add theirs with Register before the first transition.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "content/scenes/wyn/ISceneOffer.h"

namespace content::wyn {

class InitializeSceneOfferAttribute {
 public:
  struct Entry {
    std::string name;  // the class's full name, for the log
    std::function<std::shared_ptr<ISceneOffer>()> create;  // null result: not an offer
  };

  static void Register(std::string name, std::function<std::shared_ptr<ISceneOffer>()> create);
  static const std::vector<Entry>& Classes();
};

}  // namespace content::wyn
