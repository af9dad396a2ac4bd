/*
 * Paints small sprites pixel by pixel from shape formulas. Load looks in a per-run map first and
 * on a miss asks Make, which picks a shader by name and hands it to Draw. A shader maps a pixel
 * centre to a colour, with y growing upwards in the pictures, and its first matching test wins, so
 * the order of tests decides what lies on top.
 */
#include "quests/ui/QuestPictures.h"

#include <cmath>
#include <functional>
#include <map>
#include <string>

#include "engine/core/RunState.h"
#include "engine/math/Color32.h"
#include "engine/math/Vector2.h"
#include "engine/render/Texture.h"

namespace quests {
namespace {

using engine::Color32;
using engine::Vector2;

// The colour of a pixel centre, transparent where the shape is not.
using Shader = std::function<Color32(Vector2)>;

std::shared_ptr<engine::Sprite> Draw(std::string_view name, int width, int height, const Shader& shade) {
  auto texture = std::make_shared<engine::Texture2D>(width, height, Color32(0, 0, 0, 0));
  for (int y = 0; y < height; ++y) {
    // The half-pixel offset samples centres, so a shape symmetric about x = 32 comes out symmetric
    // in a 64-pixel picture.
    for (int x = 0; x < width; ++x) texture->SetPixel(x, y, shade(Vector2(x + 0.5f, y + 0.5f)));
  }
  texture->Apply();
  return engine::Sprite::Create(texture, std::string(name));
}

// Inside a rectangle of the given size with corners rounded by r.
bool InRounded(Vector2 p, float width, float height, float r) {
  // dx and dy measure how far the point lies beyond the inner rectangle, and are zero within it.
  // For 128 x 32 and r = 8, the point (2.5, 2.5) gives 5.5 twice, and 60.5 <= 64 is inside; (1.5,
  // 1.5) gives 84.5 and is outside. Points beyond the rectangle fail as well.
  const float dx = std::fmax(std::fmax(r - p.x, p.x - (width - r)), 0.0f);
  const float dy = std::fmax(std::fmax(r - p.y, p.y - (height - r)), 0.0f);
  return dx * dx + dy * dy <= r * r;
}

// Scales the colour and leaves alpha alone. The cap keeps the cast within a byte: 200 * 1.35 would
// be 270 and becomes 255, while 168 * 1.35 is cut to 226.
Color32 Shade(Color32 c, float f) {
  auto ch = [f](unsigned char v) { return static_cast<unsigned char>(std::fmin(255.0f, v * f)); };
  return Color32(ch(c.r), ch(c.g), ch(c.b), c.a);
}

// A task row: a rounded band of the difficulty's colour with a lighter stripe on the left.
Shader Band(Color32 colour) {
  return [colour](Vector2 p) {
    if (!InRounded(p, 128.0f, 32.0f, 8.0f)) return Color32(0, 0, 0, 0);
    return p.x < 10.0f ? Shade(colour, 1.35f) : colour;
  };
}

// A gold coin of radius r at c, with its rim and a raised centre.
Color32 Coin(Vector2 p, Vector2 c, float r) {
  // For r = 28 the rim starts beyond 24 and the darker ring lies between 15.4 and 18.4. The rim
  // stays 4 wide and the ring 3 wide at any radius.
  const float d = Vector2::Distance(p, c);
  if (d > r) return Color32(0, 0, 0, 0);
  if (d > r - 4.0f) return Color32(201, 140, 20, 255);
  if (d > r * 0.55f && d < r * 0.55f + 3.0f) return Color32(214, 158, 30, 255);
  return Color32(255, 200, 40, 255);
}

std::shared_ptr<engine::Sprite> Make(std::string_view name) {
  if (name == QuestPictures::kCoins) {
    return Draw(name, 64, 64, [](Vector2 p) { return Coin(p, Vector2(32.0f, 32.0f), 28.0f); });
  }
  if (name == QuestPictures::kCoinStack) {
    return Draw(name, 64, 64, [](Vector2 p) {
      // Three coins seen from the side, stacked, under a coin seen from the front.
      for (float y : {10.0f, 18.0f, 26.0f}) {
        // Each side-on coin is 8 pixels high and 48 wide, with a dark row at top and bottom. The
        // stack is tested first, so it covers the lower edge of the front coin where they overlap.
        if (std::fabs(p.y - y) < 4.0f && std::fabs(p.x - 32.0f) < 24.0f) {
          return std::fabs(p.y - y) > 2.5f ? Color32(201, 140, 20, 255) : Color32(255, 200, 40, 255);
        }
      }
      return Coin(p, Vector2(32.0f, 44.0f), 18.0f);
    });
  }
  if (name == QuestPictures::kChest) {
    return Draw(name, 64, 64, [](Vector2 p) {
      if (p.x < 8.0f || p.x > 56.0f || p.y < 10.0f || p.y > 50.0f) return Color32(0, 0, 0, 0);
      // The bright patch is tested before the dark band, because the two overlap around y = 34 and
      // the patch has to stay on top.
      if (std::fabs(p.x - 32.0f) < 4.0f && std::fabs(p.y - 32.0f) < 5.0f) return Color32(255, 210, 60, 255);
      if (std::fabs(p.y - 34.0f) < 2.0f || p.x < 11.0f || p.x > 53.0f) return Color32(90, 52, 20, 255);
      return p.y > 34.0f ? Color32(150, 92, 40, 255) : Color32(130, 78, 32, 255);
    });
  }
  // Band tests against a fixed 128 x 32, so these three pictures must be drawn at that size.
  if (name == QuestPictures::kEasy) return Draw(name, 128, 32, Band(Color32(46, 140, 84, 255)));
  if (name == QuestPictures::kMedium) return Draw(name, 128, 32, Band(Color32(40, 96, 170, 255)));
  if (name == QuestPictures::kHard) return Draw(name, 128, 32, Band(Color32(168, 48, 56, 255)));
  if (name == QuestPictures::kCheck) {
    return Draw(name, 64, 64, [](Vector2 p) {
      // True within 5 pixels of the segment from a to b. Clamping t to 0..1 stops the stroke at
      // the end points with round caps; without it the stroke would follow the endless line. The
      // points a and b must differ, since the length is a divisor.
      auto near = [&p](Vector2 a, Vector2 b) {
        const Vector2 ab = b - a;
        float t = Vector2::Dot(p - a, ab) / Vector2::Dot(ab, ab);
        t = std::fmin(1.0f, std::fmax(0.0f, t));
        return Vector2::Distance(p, a + ab * t) < 5.0f;
      };
      const bool mark = near(Vector2(12.0f, 32.0f), Vector2(26.0f, 16.0f)) || near(Vector2(26.0f, 16.0f), Vector2(54.0f, 50.0f));
      return mark ? Color32(80, 220, 110, 255) : Color32(0, 0, 0, 0);
    });
  }
  if (name == QuestPictures::kTileActive) {
    return Draw(name, 64, 80, [](Vector2 p) {
      if (!InRounded(p, 64.0f, 80.0f, 10.0f)) return Color32(0, 0, 0, 0);
      // Shifting the point by 4 and testing a shape 8 smaller each way leaves a pale border 4
      // pixels wide.
      return InRounded(Vector2(p.x - 4.0f, p.y - 4.0f), 56.0f, 72.0f, 8.0f) ? Color32(255, 196, 20, 255)
                                                                         : Color32(255, 240, 170, 255);
    });
  }
  if (name == QuestPictures::kTilePassed) {
    return Draw(name, 64, 80, [](Vector2 p) {
      return InRounded(p, 64.0f, 80.0f, 10.0f) ? Color32(70, 76, 92, 255) : Color32(0, 0, 0, 0);
    });
  }
  return nullptr;
}

// The transparent comparator std::less<> lets Load search with a string_view without building a
// string.
struct Drawn {
  std::map<std::string, std::shared_ptr<engine::Sprite>, std::less<>> pictures;
};

}  // namespace

// Callers asking for the same name share one sprite object. A null from Make is not stored, so an
// unknown name goes through Make again each time.
std::shared_ptr<engine::Sprite> QuestPictures::Load(std::string_view name) {
  auto& drawn = engine::RunState<Drawn>().pictures;
  if (auto it = drawn.find(name); it != drawn.end()) return it->second;
  auto sprite = Make(name);
  if (sprite) drawn.emplace(std::string(name), sprite);
  return sprite;
}

}  // namespace quests
