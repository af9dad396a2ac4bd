/*
 * Draws each control picture as a 128 x 128 white sprite whose alpha comes from a signed distance
 * function. A public method picks its slot in the run's shared Pictures and gives Once a maker,
 * which runs only while the slot is empty. The maker calls Paint with a shape built from
 * RoundedBox, Segment and plain circle distances, so later calls return the same sprite.
 */
#include "driving/input/ControlPictures.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/RunState.h"
#include "engine/math/Color32.h"
#include "engine/math/Mathf.h"
#include "engine/math/Vector2.h"
#include "engine/render/Texture.h"

namespace driving {
namespace {

using engine::Vector2;

constexpr int kSize = 128;

// Signed distance (in texels, negative inside) of each texel centre to a shape in
// 0..kSize coordinates, turned into an alpha with a one-texel soft edge.
std::shared_ptr<engine::Sprite> Paint(const char* name, const std::function<float(Vector2)>& distance) {
  auto texture = std::make_shared<engine::Texture2D>(kSize, kSize, engine::Color32(255, 255, 255, 0));
  for (int y = 0; y < kSize; ++y) {
    for (int x = 0; x < kSize; ++x) {
      // Sampling at the texel centre, a distance of 0 gives half coverage (alpha 128), -0.5 or
      // less gives 255, and 0.5 or more gives 0.
      const float coverage = engine::Mathf::Clamp01(0.5f - distance(Vector2(x + 0.5f, y + 0.5f)));
      texture->SetPixel(x, y, engine::Color32(255, 255, 255, static_cast<std::uint8_t>(std::lround(coverage * 255.0f))));
    }
  }
  texture->Apply();
  return engine::Sprite::Create(texture, name);
}

float RoundedBox(Vector2 p, Vector2 centre, Vector2 half, float radius) {
  // Folds the point into one quadrant and measures from the centre of the corner's arc. For the
  // pedal, (120, 64) gives q = (18, -42), so the result is 18 + 0 - 18 = 0, right on the edge.
  const Vector2 q(std::fabs(p.x - centre.x) - half.x + radius, std::fabs(p.y - centre.y) - half.y + radius);
  const Vector2 outside(std::max(q.x, 0.0f), std::max(q.y, 0.0f));
  return outside.Magnitude() + std::min(std::max(q.x, q.y), 0.0f) - radius;
}

float Segment(Vector2 p, Vector2 a, Vector2 b, float halfWidth) {
  const Vector2 ab = b - a;
  // Clamping t keeps the nearest point between the ends, which gives the stroke round caps. a and
  // b must differ, or this divides by zero.
  const float t = engine::Mathf::Clamp01(Vector2::Dot(p - a, ab) / Vector2::Dot(ab, ab));
  return Vector2::Distance(p, a + ab * t) - halfWidth;
}

const Vector2 kCentre(kSize / 2.0f, kSize / 2.0f);

struct Pictures {
  std::shared_ptr<engine::Sprite> pedal, left, right, wheel, disc, frame;
};

Pictures& Made() {
  return engine::RunState<Pictures>();
}

template <typename Make>
const std::shared_ptr<engine::Sprite>& Once(std::shared_ptr<engine::Sprite>& slot, Make make) {
  if (!slot) slot = make();
  return slot;
}

}  // namespace

std::shared_ptr<engine::Sprite> ControlPictures::Pedal() {
  return Once(Made().pedal, [] {
    return Paint("Pedal", [](Vector2 p) { return RoundedBox(p, kCentre, {56.0f, 60.0f}, 18.0f); });
  });
}

std::shared_ptr<engine::Sprite> ControlPictures::Arrow(bool right) {
  return Once(right ? Made().right : Made().left, [right] {
    return Paint(right ? "ArrowRight" : "ArrowLeft", [right](Vector2 p) {
      // A chevron-headed arrow: the head's two strokes meet at the tip.
      const float tipX = right ? 104.0f : 24.0f, backX = right ? 60.0f : 68.0f, tailX = right ? 22.0f : 106.0f;
      const Vector2 tip(tipX, 64.0f);
      // The smallest distance joins the three strokes into one shape.
      return std::min({Segment(p, tip, {backX, 104.0f}, 9.0f), Segment(p, tip, {backX, 24.0f}, 9.0f),
                       Segment(p, {tailX, 64.0f}, tip, 9.0f)});
    });
  });
}

std::shared_ptr<engine::Sprite> ControlPictures::Wheel() {
  return Once(Made().wheel, [] {
    return Paint("Wheel", [](Vector2 p) {
      const float r = Vector2::Distance(p, kCentre);
      float d = std::fabs(r - 52.0f) - 9.0f;  // the rim
      d = std::min(d, r - 14.0f);             // the hub
      for (float angle : {90.0f, 210.0f, 330.0f}) {
        const float a = angle * engine::Mathf::Deg2Rad();
        // Spokes end at radius 50, inside the rim's band of 43 to 61, so no gap shows.
        d = std::min(d, Segment(p, kCentre, kCentre + Vector2(std::cos(a), std::sin(a)) * 50.0f, 6.0f));
      }
      return d;
    });
  });
}

std::shared_ptr<engine::Sprite> ControlPictures::Disc() {
  return Once(Made().disc, [] {
    return Paint("Disc", [](Vector2 p) { return Vector2::Distance(p, kCentre) - 60.0f; });
  });
}

std::shared_ptr<engine::Sprite> ControlPictures::Frame() {
  return Once(Made().frame, [] {
    // The absolute value turns the solid box into an outline reaching 4 texels to either side of
    // its edge.
    return Paint("Frame", [](Vector2 p) { return std::fabs(RoundedBox(p, kCentre, {58.0f, 58.0f}, 16.0f)) - 4.0f; });
  });
}

}  // namespace driving
