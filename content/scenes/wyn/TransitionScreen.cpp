/*
 * Stands in for the fade without drawing: FadeScreen ignores its alpha, duration and colour and
 * runs the callback before returning, so the caller's next step happens inside the call.
 */
#include "content/scenes/wyn/TransitionScreen.h"

#include "engine/ui/EventSystem.h"

namespace content::wyn {

void TransitionScreen::FadeScreen(float, float, std::function<void()> callback, engine::Color) {
  // An empty std::function would throw when called, so a fade without a callback is let through.
  if (callback) callback();
}

void TransitionScreen::SetAlpha(float) {}
void TransitionScreen::ShowLoadingUI() {}
void TransitionScreen::HideLoadingUI() {}
void TransitionScreen::ShowNoConnection() {}
void TransitionScreen::ShowToast(const std::string&) {}
void TransitionScreen::SetToastMessage(const std::string&) {}
void TransitionScreen::HideToast() {}

void TransitionScreen::EnsureEventSystem() { engine::EventSystem::EnsureExists(); }

}  // namespace content::wyn
