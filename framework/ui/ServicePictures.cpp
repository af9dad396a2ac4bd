/*
 * Draws each picture into a fresh 64 by 64 texture: Load picks a shape test by name, and Draw runs
 * it at every pixel centre, inking the hits and leaving the rest transparent. Nothing is cached
 * here, so each call with a known name makes a new texture and sprite.
 */
#include "framework/ui/ServicePictures.h"

#include <cmath>
#include <string>

#include "engine/math/Color32.h"
#include "engine/math/Vector2.h"
#include "engine/render/Texture.h"

namespace framework {
namespace {

constexpr int kSize = 64;
constexpr float kPi = 3.14159265f;

// A picture from a coverage function of the pixel centre (0..kSize on both axes).
template <typename Shape>
std::shared_ptr<engine::Sprite> Draw(const char* name, engine::Color32 ink, Shape shape) {
  auto texture = std::make_shared<engine::Texture2D>(kSize, kSize, engine::Color32(0, 0, 0, 0));
  for (int y = 0; y < kSize; ++y) {
    for (int x = 0; x < kSize; ++x) {
      if (shape(engine::Vector2(x + 0.5f, y + 0.5f))) texture->SetPixel(x, y, ink);
    }
  }
  texture->Apply();
  return engine::Sprite::Create(texture, name);
}

// Distance of p from the segment a-b.
float SegmentDistance(engine::Vector2 p, engine::Vector2 a, engine::Vector2 b) {
  const engine::Vector2 ab = b - a;
  // The two ends must differ, since a zero-length segment would divide by zero here.
  float t = engine::Vector2::Dot(p - a, ab) / engine::Vector2::Dot(ab, ab);
  t = t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t);
  return engine::Vector2::Distance(p, a + ab * t);
}

}  // namespace

std::shared_ptr<engine::Sprite> ServicePictures::Load(std::string_view name) {
  const engine::Vector2 centre(kSize / 2.0f, kSize / 2.0f);
  if (name == kLoadingRing) {
    return Draw(kLoadingRing, engine::Color32(255, 255, 255, 255), [&](engine::Vector2 p) {
      const float d = engine::Vector2::Distance(p, centre);
      return d > 22.0f && d < 30.0f;
    });
  }
  if (name == kNoInternet) {
    // Three arcs of a signal over a dot, with a stroke across them.
    const engine::Vector2 base(kSize / 2.0f, 12.0f);
    return Draw(kNoInternet, engine::Color32(235, 235, 235, 255), [&](engine::Vector2 p) {
      // The stroke is tested first, because the angle check below would cut away its parts outside
      // the arcs' wedge.
      if (SegmentDistance(p, engine::Vector2(10.0f, 8.0f), engine::Vector2(54.0f, 56.0f)) < 3.0f) return true;
      const engine::Vector2 d = p - base;
      const float r = d.Magnitude();
      if (r < 5.0f) return true;
      const float angle = std::atan2(d.y, d.x);
      // Keeps the quarter turn centred on +y, from 45 to 135 degrees; points below the base have
      // negative angles and drop out.
      if (angle < kPi / 4.0f || angle > 3.0f * kPi / 4.0f) return false;
      for (float arc : {16.0f, 29.0f, 42.0f}) {
        // Each arc is 7 wide: the one at 16 covers radii 12.5 to 19.5.
        if (std::fabs(r - arc) < 3.5f) return true;
      }
      return false;
    });
  }
  return nullptr;
}

}  // namespace framework
