/*
 * Draws a car's side view pixel by pixel into a texture and wraps it in a sprite. The sprite is
 * cached by key, so later calls for the same key return the shared picture without drawing. Shapes
 * are painted back to front: body, glasshouse, then wheels.
 */
#include "driving/cars/CarPreviewIcons.h"

#include <algorithm>
#include <map>
#include <string>

#include "driving/cars/CarResource.h"
#include "engine/core/RunState.h"
#include "engine/math/Color32.h"
#include "engine/math/Vector2.h"
#include "engine/render/Texture.h"

namespace driving {
namespace {

using engine::Color32;
using engine::Vector2;

struct Cache {
  std::map<std::string, std::shared_ptr<engine::Sprite>> icons;
};

Color32 ToColor32(const engine::Color& c) {
  // Clamping keeps the cast within a byte; the fraction is dropped, so 0.5 becomes 127.
  auto channel = [](float v) { return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f); };
  return Color32(channel(c.r), channel(c.g), channel(c.b), 255);
}

// The body's outline: lower body, glasshouse and the two wheels, in icon pixels.
struct Silhouette {
  // roofHeight is measured against the icon's height, not its width.
  float roofFront, roofBack, roofHeight;  // the glasshouse's top, as shares of the width
};

Silhouette SilhouetteOf(const std::string& id) {
  if (id == "coupe" || id == "hyper") return {0.58f, 0.30f, 0.70f};
  if (id == "muscle") return {0.60f, 0.28f, 0.74f};
  if (id == "rally") return {0.66f, 0.22f, 0.80f};
  return {0.64f, 0.20f, 0.82f};
}

}  // namespace

std::shared_ptr<engine::Sprite> CarPreviewIcons::Load(const CarResource& car) {
  auto& icons = engine::RunState<Cache>().icons;
  // Cars naming the same preview icon share one picture, that of the first one loaded; without a
  // name the car's id is the key.
  const std::string key = car.PreviewIcon().empty() ? car.stringId() : car.PreviewIcon();
  if (auto it = icons.find(key); it != icons.end()) return it->second;

  const Color32 paint = ToColor32(car.config().defaultPaintColor());
  const Color32 glass(40, 48, 60, 255);
  const Color32 tyre(20, 20, 20, 255);
  const Color32 rim = ToColor32(car.config().defaultWheelPaintColor());
  const Silhouette shape = SilhouetteOf(car.stringId());
  const float w = kWidth, h = kHeight;
  const Vector2 wheels[] = {{w * 0.24f, h * 0.22f}, {w * 0.76f, h * 0.22f}};
  const float wheelRadius = h * 0.17f;

  auto texture = std::make_shared<engine::Texture2D>(kWidth, kHeight, Color32(0, 0, 0, 0));
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      // Sampling at the pixel's centre keeps the shapes even; low y is the wheel side.
      const Vector2 p(x + 0.5f, y + 0.5f);
      const float u = p.x / w, v = p.y / h;
      Color32 ink(0, 0, 0, 0);
      // The lower body, its nose and tail rounded off.
      if (v > 0.2f && v < 0.5f && u > 0.04f && u < 0.96f) {
        const bool corner = (u < 0.08f || u > 0.92f) && v > 0.42f;
        if (!corner) ink = paint;
      }
      // The glasshouse: a trapezoid between the pillars, with a paint roof line.
      if (v >= 0.5f && v < shape.roofHeight) {
        // t runs from 0 at the glasshouse's foot to 1 at its roof, sliding both edges inwards. For
        // the default shape at v 0.66, t is 0.5, so glass spans u 0.17 to 0.73.
        const float t = (v - 0.5f) / (shape.roofHeight - 0.5f);
        const float back = 0.14f + (shape.roofBack - 0.14f) * t;
        const float front = 0.82f + (shape.roofFront - 0.82f) * t;
        if (u > back && u < front) ink = shape.roofHeight - v < 0.05f ? paint : glass;
      }
      for (const Vector2& c : wheels) {
        const float d = Vector2::Distance(p, c);
        // Painted last, so the wheels cover the body. The radius is 10.88 pixels, with the rim
        // inside about 5.98.
        if (d < wheelRadius) ink = d < wheelRadius * 0.55f ? rim : tyre;
      }
      texture->SetPixel(x, y, ink);
    }
  }
  texture->SetName(key);
  texture->Apply();
  auto sprite = engine::Sprite::Create(texture, key);
  icons.emplace(key, sprite);
  return sprite;
}

}  // namespace driving
