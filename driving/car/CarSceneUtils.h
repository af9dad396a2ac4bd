#pragma once
// Small helpers of the player car's files for the scene objects it drives: each
// tolerates a missing object, as the scene contract's optional parts may be.

#include <string>

#include "economy/session/GameSession.h"
#include "economy/session/UserGameDataContainer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "framework/context/GameContext.h"

namespace driving::carscene {

template <typename T>
T* ComponentOf(engine::GameObject* go) {
  return go ? go->GetComponent<T>() : nullptr;
}

inline void SetActive(const engine::Ref<engine::GameObject>& go, bool active) {
  if (go) go->SetActive(active);
}

inline void SetText(const engine::Ref<engine::Text>& text, std::string value) {
  if (text) text->SetText(std::move(value));
}

// The ride's choices in the session, or null.
inline economy::UserGameDataContainer* RideChoices() {
  economy::GameSession* session = framework::GameContext::GameSession();
  return session ? session->UserGameDataContainer() : nullptr;
}

}  // namespace driving::carscene
