#pragma once
// SocialManager: the social element of the main view is hidden in the player's first
// session and shown from the second on ("SocialMediaFirstSessionKey" is written on
// the very first wake).

#include "engine/core/Behaviour.h"

namespace garage {

class SocialManager : public engine::Behaviour {
 public:
  static constexpr const char* kFirstSessionKey = "SocialMediaFirstSessionKey";

  void Awake() override;
};

}  // namespace garage
