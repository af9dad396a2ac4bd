#pragma once
// A headless engine with a 1920 x 1080 screen, a screen-space canvas (scale 1,
// so canvas units are screen pixels) and an event system, for the user-interface
// tests. One at a time: each owns the engine.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/device/Screen.h"
#include "engine/testing/TestEngine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace engine::test {

class UiScene {
 public:
  UiScene() {
    Screen::SetSize(1920, 1080);
    canvas_ = MakeCanvas("Canvas", 0);
    events_ = EventSystem::EnsureExists();
  }

  static Canvas* MakeCanvas(const std::string& name, int sortingOrder) {
    RectTransform* rt = RectTransform::Create(name);
    auto* canvas = rt->gameObject()->AddComponent<Canvas>();
    canvas->SetSortingOrder(sortingOrder);
    rt->gameObject()->AddComponent<GraphicRaycaster>();
    return canvas;
  }

  // A child rectangle with its lower-left corner at `pos` and the given size (canvas units).
  static RectTransform* Box(const std::string& name, Transform* parent, Vector2 pos, Vector2 size) {
    RectTransform* rt = RectTransform::Create(name, parent);
    rt->SetAnchors(Vector2::Zero(), Vector2::Zero());
    rt->SetPivot(Vector2::Zero());
    rt->SetAnchoredPosition(pos);
    rt->SetSizeDelta(size);
    return rt;
  }

  static Button* MakeButton(const std::string& name, Transform* parent, Vector2 pos, Vector2 size, int* clicks) {
    RectTransform* rt = Box(name, parent, pos, size);
    rt->gameObject()->AddComponent<Image>();
    auto* button = rt->gameObject()->AddComponent<Button>();
    button->onClick.Add([clicks] { ++*clicks; });
    return button;
  }

  Transform* Root() const { return canvas_->transform(); }
  // Steps until the queued pointer samples are handled.
  void Flush() {
    engine_.StepUntil([this] { return !events_->HasPendingInput(); }, 1000);
  }

  TestEngine engine_;
  Canvas* canvas_ = nullptr;
  EventSystem* events_ = nullptr;
};

class UiFixture : public ::testing::Test, public UiScene {};

}  // namespace engine::test
