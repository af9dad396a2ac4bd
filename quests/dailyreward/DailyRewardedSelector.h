#pragma once
// DailyRewardedSelector: one day tile of the daily login reward. SetActive shows the
// tile that can be collected today; SetDeactive a tile already passed (its picture
// and the veil over it).

#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Sprite.h"

namespace engine {
class CanvasGroup;
class GameObject;
class Image;
}  // namespace engine

namespace quests {

class DailyRewardedSelector : public engine::Behaviour {
 public:
  std::shared_ptr<engine::Sprite> active;
  std::shared_ptr<engine::Sprite> deactive;
  engine::Ref<engine::GameObject> fadeImage;
  engine::Ref<engine::Image> targetGraphic;
  engine::Ref<engine::CanvasGroup> canvasGroup;

  void SetActive();
  void SetDeactive();
  void SetAlphaForCanvasGroup(float alpha);

  // Fills an empty picture or group with the tile's own.
  void Awake() override;
};

}  // namespace quests
