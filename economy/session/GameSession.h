#pragma once
// GameSession: the player's identity and the choices passed from the menu to a ride,
// for the life of the application (a component of the persistent systems object).
// Both containers are made when the component wakes.

#include <memory>

#include "economy/session/UserGameDataContainer.h"
#include "economy/session/UserInfoContainer.h"
#include "engine/core/Behaviour.h"

namespace economy {

class GameSession : public engine::Behaviour {
 public:
  // Null before the component has woken.
  economy::UserInfoContainer* UserInfoContainer() const { return m_userInfoContainer.get(); }
  economy::UserGameDataContainer* UserGameDataContainer() const { return m_userGameDataContainer.get(); }

  void Awake() override;

 private:
  std::unique_ptr<economy::UserInfoContainer> m_userInfoContainer;
  std::unique_ptr<economy::UserGameDataContainer> m_userGameDataContainer;
};

}  // namespace economy
