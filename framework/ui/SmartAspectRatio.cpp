/*
 * Awake passes the screen size to SelectAspect and uses the chosen entry's type as the fraction in
 * SizeForAspect, together with the camera's current size and aspect. The chosen pointer refers
 * into the aspects list, so it holds only while that list is unchanged.
 */
#include "framework/ui/SmartAspectRatio.h"

#include "engine/core/GameObject.h"
#include "engine/device/Screen.h"
#include "engine/math/Mathf.h"
#include "engine/render/Camera.h"

namespace framework {

// Keep the ratios descending (2.16, 2.05, 2.00, 1.77 and so on down to 1.33), because the search
// stops at the first one that fits.
std::vector<SmartAspectRatio::Aspect> SmartAspectRatio::DefaultAspects() {
  return {{13, 6, 1.0f}, {37, 18, 1.0f}, {18, 9, 1.0f}, {16, 9, 0.0f},
          {17, 10, 2.0f}, {16, 10, 2.0f}, {3, 2, 1.0f},  {4, 3, 1.0f}};
}

// Fraction 0 leaves the size alone and 2 applies the full correction: size 9 at aspect 1.6 with
// default 16:9 becomes 10, which keeps the visible width. A divisor of zero or less returns the
// size unchanged.
float SmartAspectRatio::SizeForAspect(float size, float aspect, float fraction, float defaultAspect) {
  const float divisor = (defaultAspect - aspect) * (1.0f - fraction / 2.0f) + aspect;
  return divisor > 0.0f ? size * defaultAspect / divisor : size;
}

const SmartAspectRatio::Aspect* SmartAspectRatio::SelectAspect(int width, int height, bool& isDefault,
                                                               float& defaultAspect) const {
  isDefault = false;
  defaultAspect = 0.0f;
  if (width <= 0 || height <= 0 || defaultAspectX <= 0 || defaultAspectY <= 0) return nullptr;
  const bool landscape = height < width;
  float r = landscape ? static_cast<float>(width) / static_cast<float>(height)
                      : static_cast<float>(height) / static_cast<float>(width);
  defaultAspect = landscape ? static_cast<float>(defaultAspectX) / static_cast<float>(defaultAspectY)
                            : static_cast<float>(defaultAspectY) / static_cast<float>(defaultAspectX);
  if (engine::Mathf::Approximately(r, defaultAspect)) {
    isDefault = true;
    return nullptr;
  }
  // Rounding here and cutting the entries keeps near matches: 1366x768 gives 1.78, which passes
  // 17:10's neighbour 16:9 at 1.77.
  r = static_cast<float>(engine::Mathf::RoundToInt(r * 100.0f)) / 100.0f;
  for (const Aspect& entry : aspects) {
    if (entry.y <= 0) continue;
    // x / y in hundredths, cut toward zero (whole numbers, so the same on every processor).
    const float ratio = static_cast<float>(entry.x * 100 / entry.y) / 100.0f;
    if (ratio < r || engine::Mathf::Approximately(ratio, r)) return &entry;
  }
  return nullptr;
}

void SmartAspectRatio::Awake() {
  bool isDefault = false;
  float defaultAspect = 0.0f;
  const Aspect* chosen = SelectAspect(engine::Screen::Width(), engine::Screen::Height(), isDefault, defaultAspect);
  if (isDefault) return;
  if (chosen && chosen->type != 0.0f) {
    if (auto* camera = GetComponent<engine::Camera>()) {
      camera->SetOrthographicSize(
          SizeForAspect(camera->OrthographicSize(), camera->Aspect(), chosen->type, defaultAspect));
    }
  }
  // Also reached when no entry fits or the object has no camera.
  engine::Object::Destroy(this);
}

}  // namespace framework
