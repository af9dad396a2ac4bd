/*
 * Computes a white disc whose shape lies in the alpha channel, and keeps the sprite in per-run
 * state, so the first request draws it and later ones reuse it.
 */
#include "driving/maps/HudPictures.h"

#include <algorithm>
#include <cmath>

#include "engine/core/RunState.h"
#include "engine/math/Color32.h"
#include "engine/render/Texture.h"

namespace driving {
namespace {

struct Pictures {
  std::shared_ptr<engine::Sprite> disc;
};

std::shared_ptr<engine::Sprite> DrawDisc() {
  constexpr int n = HudPictures::kDiscSize;
  auto texture = std::make_shared<engine::Texture2D>(n, n, engine::Color32(255, 255, 255, 0));
  const float centre = n / 2.0f;
  // The margin keeps the soft edge inside the texture: for 64 pixels, centre 32 and radius 31.
  const float radius = centre - 1.0f;
  for (int y = 0; y < n; ++y) {
    for (int x = 0; x < n; ++x) {
      const float d = std::hypot(x + 0.5f - centre, y + 0.5f - centre);
      // A one-pixel soft edge.
      const float coverage = std::clamp(radius - d + 0.5f, 0.0f, 1.0f);
      // At exactly the radius, coverage is 0.5 and alpha 127.
      texture->SetPixel(x, y, engine::Color32(255, 255, 255, static_cast<std::uint8_t>(coverage * 255.0f)));
    }
  }
  texture->SetName("HudDisc");
  texture->Apply();
  return engine::Sprite::Create(texture, "HudDisc");
}

}  // namespace

const std::shared_ptr<engine::Sprite>& HudPictures::Disc() {
  auto& pictures = engine::RunState<Pictures>();
  if (!pictures.disc) pictures.disc = DrawDisc();
  return pictures.disc;
}

}  // namespace driving
