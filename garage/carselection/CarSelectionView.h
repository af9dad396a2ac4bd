#pragma once
// CarSelectionView: the garage screen's car holder and its widgets: the carousel's
// buttons (previous, next, select, show, tune, watch an ad, buy), the ad and loading
// images, the price and ad-count texts and the hunt label. ShowCar puts the car of a
// preview template on the holder: made once and kept (hidden) for the rest of the
// scene, so a car shown before comes back as it was. Each car carrying a cover reveal
// binds its reveal to the show button while it stands on the holder.

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Color.h"
#include "engine/tween/Tween.h"
#include "garage/carselection/PreviewCar.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

namespace driving {
class CarHunterMenuInformPanel;
}

namespace garage {

class CarSelectionView : public engine::Behaviour {
 public:
  engine::Ref<engine::Transform> m_carHolder;
  engine::Ref<engine::Button> m_previousButton, m_nextButton, m_selectButton, m_showButton, m_tuneButton,
      m_freeButton, m_buyButton;
  engine::Ref<engine::Image> m_freeImage, m_loadingImage;
  engine::Color m_rewardAwailableColor{1.0f, 1.0f, 1.0f, 1.0f};
  engine::Color m_rewardUnawailableColor{0.5f, 0.5f, 0.5f, 1.0f};
  engine::Ref<engine::Text> m_buyPriceText, m_rewardedCountText;
  engine::Ref<driving::CarHunterMenuInformPanel> m_hunterMenuInformPanel;
  float m_fadeDuration = 0.5f;
  // The instance now on the holder.
  engine::Event<PreviewCar*> m_shown;
  std::vector<engine::Ref<PreviewCar>> m_instantiatedCars;
  int m_activeIndex = -1;

  engine::Transform* CarHolder() const { return m_carHolder.Get(); }
  // The instance at the active index, or null.
  PreviewCar* shownInstance() const;

  // Puts the template's car on the holder (nothing for none).
  void ShowCar(const PreviewCar* reference);
  // Fades the loading image in or out.
  void SetLoadingImageState(bool shown);
  // The watch-ad image in the available or the unavailable colour.
  void SetFreeImageState(bool available);
  void InvokeShownEvent();

  void SetPreviousButtonState(bool shown) { SetButton(m_previousButton.Get(), shown); }
  void SetNextButtonState(bool shown) { SetButton(m_nextButton.Get(), shown); }
  void SetSelectButtonState(bool shown) { SetButton(m_selectButton.Get(), shown); }
  void SetShowButtonState(bool shown) { SetButton(m_showButton.Get(), shown); }
  void SetTuneButtonState(bool shown) { SetButton(m_tuneButton.Get(), shown); }
  void SetFreeButtonState(bool shown) { SetButton(m_freeButton.Get(), shown); }
  void SetBuyButtonState(bool shown) { SetButton(m_buyButton.Get(), shown); }
  void SetPriceText(const std::string& text);
  void SetRewardText(const std::string& text);
  void SetHunterText(const std::string& text);
  void SetHunterInfoEnable(bool shown);

  void OnDestroy() override;

 private:
  static void SetButton(engine::Button* button, bool shown);
  void BindReveal(PreviewCar* car, bool bind);

  engine::Tween m_loadingImageFadeTween;
  int m_loadingImageFadeCount = 0;
};

}  // namespace garage
