/*
 * Shows one car at a time on the holder and keeps the instances it has made for later use. ShowCar
 * takes a reference car, finds or makes the instance with the same config id, makes it the active
 * one and raises m_shown, on which other parts of the screen refresh themselves. The remaining
 * methods set texts, buttons and the fading loading image, and skip widgets that are not assigned.
 */
#include "garage/carselection/CarSelectionView.h"

#include <string>

#include "driving/hunting/CarHunterMenuInformPanel.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/math/Quaternion.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "garage/carselection/PreviewCarTemplates.h"
#include "garage/reveal/CarCoverController.h"

namespace garage {

PreviewCar* CarSelectionView::shownInstance() const {
  if (m_activeIndex < 0 || m_activeIndex >= static_cast<int>(m_instantiatedCars.size())) return nullptr;
  return m_instantiatedCars[static_cast<std::size_t>(m_activeIndex)].Get();
}

void CarSelectionView::SetButton(engine::Button* button, bool shown) {
  if (button) button->gameObject()->SetActive(shown);
}

void CarSelectionView::BindReveal(PreviewCar* car, bool bind) {
  engine::Button* show = m_showButton.Get();
  auto* reveal = car ? car->GetComponent<CarCoverController>() : nullptr;
  if (!show || !reveal) return;
  const auto play = engine::Action<>::Bind(reveal, &CarCoverController::PlayIfEnabled);
  // Removed before it is added, so binding the same car twice does not make one press play its
  // cover twice. A car without a CarCoverController leaves the button as it was.
  show->onClick -= play;
  if (bind) show->onClick += play;
}

void CarSelectionView::ShowCar(const PreviewCar* reference) {
  if (!reference) return;
  const int id = reference->config().id();
  if (PreviewCar* active = shownInstance()) {
    if (active->config().id() == id) {
      // The car is on the holder already: nothing is rebuilt, but the listeners are told again so
      // that they can refresh.
      m_shown.Invoke(active);
      return;
    }
    // The old car has to let go of the button here, or a press would also play the cover of a
    // hidden car.
    BindReveal(active, false);
    active->gameObject()->SetActive(false);
  }
  int index = -1;
  // Cars shown earlier were only switched off, so coming back to one reuses its instance; the list
  // grows by one for each different car.
  for (std::size_t i = 0; i < m_instantiatedCars.size(); ++i) {
    const PreviewCar* car = m_instantiatedCars[i].Get();
    if (car && car->config().id() == id) {
      index = static_cast<int>(i);
      break;
    }
  }
  PreviewCar* instance = nullptr;
  if (index >= 0) {
    instance = m_instantiatedCars[static_cast<std::size_t>(index)].Get();
    instance->gameObject()->SetActive(true);
  } else {
    engine::GameObject* go =
        engine::Resources::Instantiate(PreviewCarTemplates::Key(reference->config().stringId()), m_carHolder.Get());
    instance = go ? go->GetComponent<PreviewCar>() : nullptr;
    if (!instance) {
      engine::Debug::LogError(engine::Str("Car selection: the car '", reference->config().stringId(),
                                          "' has no preview to show"));
      // The object may have been made without a PreviewCar on it, so it is destroyed here. The
      // previous car is hidden by now; index -1 makes shownInstance return null, and m_shown is
      // not raised.
      if (go) engine::Object::Destroy(go);
      m_activeIndex = -1;
      return;
    }
    go->SetActive(true);
    std::string name = reference->gameObject()->Name();
    // "(Clone)" has 7 characters. "Sedan (Clone)" first becomes "Sedan " and the loop below then
    // takes off the trailing space.
    if (auto at = name.find("(Clone)"); at != std::string::npos) name.erase(at, 7);
    while (!name.empty() && (name.back() == ' ' || name.back() == '\t')) name.pop_back();
    go->SetName(name);
    m_instantiatedCars.emplace_back(instance);
    index = static_cast<int>(m_instantiatedCars.size()) - 1;
  }
  // A reused instance may have been left with its interior showing, so both parts are set each
  // time.
  if (engine::GameObject* outside = instance->carExteriourHolder()) outside->SetActive(true);
  if (engine::GameObject* inside = instance->carInteriourHolder()) inside->SetActive(false);
  BindReveal(instance, true);
  // Set before the event, so a listener that calls shownInstance gets the new car and not the last
  // one.
  m_activeIndex = index;
  m_shown.Invoke(instance);
}

void CarSelectionView::SetLoadingImageState(bool shown) {
  engine::Image* image = m_loadingImage.Get();
  if (!image) return;
  m_loadingImageFadeTween.Kill();
  const float alpha = image->color().a;
  if (shown) {
    image->gameObject()->SetActive(true);
    // The time is scaled by the way still to go, so a fade turned round halfway keeps its pace.
    // With a duration of 0.5 and an alpha of 0.4, fading in takes 0.3 and fading out 0.2.
    m_loadingImageFadeTween = engine::Tweens::Fade(image, 1.0f, m_fadeDuration * (1.0f - alpha));
  } else {
    m_loadingImageFadeTween = engine::Tweens::Fade(image, 0.0f, alpha * m_fadeDuration);
    engine::Ref<engine::Image> ref(image);
    // The image is switched off only once it has faded out, and its z angle is cleared so that it
    // is upright when it next shows. The Ref is tested because the image may be destroyed during
    // the fade.
    m_loadingImageFadeTween.OnComplete([ref] {
      if (!ref) return;
      ref->gameObject()->SetActive(false);
      const engine::Vector3 e = ref->transform()->LocalEulerAngles();
      ref->transform()->SetLocalEulerAngles({e.x, e.y, 0.0f});
    });
  }
  // Forgotten when it ends, unless a newer fade took its place (the fade is told by
  // its number: a callback holding the tween itself would keep it alive for ever).
  engine::Ref<CarSelectionView> self(this);
  // If fade 4 gives way to fade 5 and the kill callback of 4 comes late, 4 no longer equals the
  // count, and the newer tween is kept.
  const int fade = ++m_loadingImageFadeCount;
  m_loadingImageFadeTween.OnKill([self, fade] {
    if (self && self->m_loadingImageFadeCount == fade) self->m_loadingImageFadeTween.Reset();
  });
}

void CarSelectionView::SetFreeImageState(bool available) {
  if (engine::Image* image = m_freeImage.Get()) image->SetColor(available ? m_rewardAwailableColor : m_rewardUnawailableColor);
}

void CarSelectionView::InvokeShownEvent() {
  // Lets a caller repeat the event for the car already on the holder; with an empty holder nothing
  // is raised.
  if (PreviewCar* car = shownInstance()) m_shown.Invoke(car);
}

void CarSelectionView::SetPriceText(const std::string& text) {
  if (engine::Text* label = m_buyPriceText.Get()) label->SetText(text);
}

void CarSelectionView::SetRewardText(const std::string& text) {
  if (engine::Text* label = m_rewardedCountText.Get()) label->SetText(text);
}

void CarSelectionView::SetHunterText(const std::string& text) {
  if (auto* panel = m_hunterMenuInformPanel.Get()) panel->SetText(text);
}

void CarSelectionView::SetHunterInfoEnable(bool shown) {
  if (auto* panel = m_hunterMenuInformPanel.Get()) panel->gameObject()->SetActive(shown);
}

void CarSelectionView::OnDestroy() {
  // The fade is ended with the view, so it does not go on working on the loading image afterwards.
  m_loadingImageFadeTween.Kill();
  m_loadingImageFadeTween.Reset();
}

}  // namespace garage
