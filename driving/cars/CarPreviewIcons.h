#pragma once
// CarPreviewIcons: the preview picture of a car (its m_previewIcon, "Icons/<id>"),
// drawn in code once per car and run: a side view of the car's body in its default
// paint, its glasshouse and wheels, on a clear background.

#include <memory>

#include "engine/ui/Sprite.h"

namespace driving {

class CarResource;

class CarPreviewIcons {
 public:
  static constexpr int kWidth = 128;
  static constexpr int kHeight = 64;

  static std::shared_ptr<engine::Sprite> Load(const CarResource& car);
};

}  // namespace driving
