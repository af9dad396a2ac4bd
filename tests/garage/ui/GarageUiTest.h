#pragma once
// A headless engine with 1/64 s frames (every time in these tests is a frame
// boundary), a screen-space canvas and helpers to build interface elements the way
// the scene builders do: configured first, woken together.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/ObjectLifecycle.h"
#include "engine/core/Time.h"
#include "engine/device/Screen.h"
#include "engine/testing/TestEngine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/RectTransform.h"

namespace garage::test {

constexpr double kStep = 1.0 / 64.0;

inline engine::test::TestEngine::Options Frames64() {
  engine::test::TestEngine::Options o;
  o.frameStep = kStep;
  return o;
}

// Seconds since `frame` (the frame a tween made before it first updated in).
inline double Since(long long frame) { return static_cast<double>(engine::Time::FrameCount() - frame) * kStep; }
// The frame in which something made now has its first update.
inline long long NextFrame() { return engine::Time::FrameCount() + 1; }

class GarageUiTest : public ::testing::Test {
 protected:
  GarageUiTest() {
    engine::Screen::SetSize(1920, 1080);
    engine::RectTransform* rt = engine::RectTransform::Create("Canvas");
    rt->gameObject()->AddComponent<engine::Canvas>();
    rt->gameObject()->AddComponent<engine::GraphicRaycaster>();
    canvas = rt;
    engine::EventSystem::EnsureExists();
  }

  // A child element of the canvas (or of `parent`), 100 x 100.
  engine::RectTransform* Element(const std::string& name, engine::Transform* parent = nullptr) {
    engine::RectTransform* rt = engine::RectTransform::Create(name, parent ? parent : canvas);
    rt->SetSizeDelta(engine::Vector2(100, 100));
    return rt;
  }
  // Steps frames for `seconds` (a whole number of frames).
  void StepFor(double seconds) { engine.Step(static_cast<int>(seconds / kStep + 0.5)); }

  engine::test::TestEngine engine{Frames64()};
  engine::RectTransform* canvas = nullptr;
};

}  // namespace garage::test
