#pragma once
// DisposableBadge: a badge hidden for good after its first click (the integer 1 under
// its key). A badge without a key is never hidden by a stored click.

#include <string>

#include "engine/core/Behaviour.h"

namespace garage {

class DisposableBadge : public engine::Behaviour {
 public:
  std::string disposableBadgeKey;

  void OnClick();
  void Start() override;
};

}  // namespace garage
