#pragma once
// TransitionScreen: what the framework's transitions show on screen: the full-screen
// fade with its loading indicator, the no-connection panel, the download toast and the
// input event system of a new scene. Without the fade's visuals the fade behaves as
// one without a template: its callbacks run at once.

#include <functional>
#include <string>

#include "engine/math/Color.h"

namespace content::wyn {

class TransitionScreen {
 public:
  // Fades to the alpha over the duration in real time, then calls back; a colour of
  // (0, 0, 0, 0) means the fade's own colour.
  static void FadeScreen(float target_alpha, float duration, std::function<void()> callback, engine::Color color);
  static void SetAlpha(float alpha);
  static void ShowLoadingUI();
  static void HideLoadingUI();
  // The no-connection panel above the fade, as an ordered view.
  static void ShowNoConnection();

  // The download toast: shown without a time limit at the lower centre, its text
  // aligned to the upper right.
  static void ShowToast(const std::string& message);
  static void SetToastMessage(const std::string& message);
  static void HideToast();

  // Makes the input event system when the scene has none.
  static void EnsureEventSystem();
};

}  // namespace content::wyn
