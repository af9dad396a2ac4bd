#pragma once
// UIMenuButtonPlay: the main view's play button. A tap blocks it for 2 s, hides the
// main view's animations at once and, 1 s of game time later, enters its view (the
// map chooser, or the multiplayer view in multiplayer mode).

#include "engine/core/Ref.h"
#include "garage/ui/buttons/UIButtonBase.h"

namespace garage {

class MenuManager;
class ScreenView;
class ScreenViewManager;
class UIAnimationGroup;

class UIMenuButtonPlay : public UIButtonBase {
 public:
  static constexpr float kBlockSeconds = 2.0f;
  static constexpr float kEnterDelay = 1.0f;

  engine::Ref<ScreenView> _canvasScreenView;
  engine::Ref<ScreenViewManager> _screenViewManager;
  engine::Ref<UIAnimationGroup> _uIAnimationGroup;
  engine::Ref<MenuManager> _menuManager;

 protected:
  void ButtonPressed() override;
};

// UIMenuButtonSelectCar: a button of the same family whose tap does nothing.
class UIMenuButtonSelectCar : public UIButtonBase {
 public:
  engine::Ref<ScreenView> _canvasScreenView;
  engine::Ref<ScreenViewManager> _screenViewManager;

 protected:
  void ButtonPressed() override {}
};

}  // namespace garage
