#pragma once
// PlayerPointerView: the name tag over a remote player's car, a world-space canvas
// made from the template "PlayerPointerCanvas". It shows the owner's nickname (plain
// text, at most 16 characters) and an icon by the owner's actor number, turns its face
// to the camera, fades out between the fade distances (50 to 60) and grows with the
// distance (1 to 3 times).
// The local player's own car has no tag.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {
class CanvasGroup;
class Image;
class Sprite;
class Text;
class Transform;
}  // namespace engine
namespace platform {
class NetworkView;
}

namespace multiplayer {

class PlayerPointerView : public engine::Behaviour {
 public:
  engine::Ref<engine::Transform> m_referenceTransform;  // the car it marks
  engine::Ref<engine::Transform> m_targetTransform;     // the camera it is seen from
  bool m_autoInitialize = true;
  engine::Vector2 m_fadeDistance{50.0f, 60.0f};
  engine::Vector2 m_sizeByDistance{1.0f, 3.0f};
  engine::Ref<platform::NetworkView> m_networkView;
  engine::Ref<engine::Transform> m_holder;
  engine::Ref<engine::CanvasGroup> m_canvasGroup;
  engine::Ref<engine::Image> m_playerIconImage;
  engine::Ref<engine::Text> m_playerNameText;
  std::string m_defaultNameFormat = "Player {0}";
  std::vector<std::shared_ptr<engine::Sprite>> m_sprites;
  bool m_PlayerNameWasSet = false;
  engine::Vector3 m_defaultScale = engine::Vector3::One();

  void Initialize(platform::NetworkView* networkView);
  // Shown as plain text, cut to 16 characters.
  void SetPlayerName(const std::string& name);
  void UpdateIcon(int index);
  void SetTarget(engine::Transform* target);
  engine::Vector2 fadeDistance() const { return m_fadeDistance; }
  void SetFadeDistance(const engine::Vector2& distances) { m_fadeDistance = distances; }

  // Registers the template "PlayerPointerCanvas".
  static void RegisterTemplate();

  void Awake() override;
  void Start() override;
  void LateUpdate() override;

 private:
  bool IsLocal() const;
  void FillFromOwner();
};

}  // namespace multiplayer
