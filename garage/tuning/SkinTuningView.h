#pragma once
// SkinTuningView: the skin screen's elements. When it wakes it makes m_bufferSize skin
// buttons from its template under m_skinHolder; the no-skin button is m_defaultView.
// The highlighted button has m_activeColor and m_activeScale, every other one
// m_inactiveColor and scale 1. Index arguments outside the buttons are ignored
// (SelectSkinView highlights the no-skin button for them).

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Color.h"

namespace engine {
class Sprite;
class Text;
class Toggle;
}  // namespace engine

namespace garage {

class SkinView;

class SkinTuningView : public engine::Behaviour {
 public:
  // Makes one skin button under the parent.
  using ViewTemplate = std::function<SkinView*(engine::Transform* parent)>;

  ViewTemplate m_viewTemplate;
  engine::Ref<SkinView> m_defaultView;
  engine::Ref<engine::Transform> m_skinHolder;
  int m_bufferSize = 16;
  engine::Color m_activeColor{1.0f, 0.76f, 0.05f, 1.0f};
  engine::Color m_inactiveColor{0.16f, 0.2f, 0.3f, 1.0f};
  float m_activeScale = 1.05f;
  engine::Ref<engine::GameObject> m_enterButton;
  engine::Ref<engine::GameObject> m_applyButton;
  engine::Ref<engine::GameObject> m_buyButton;
  engine::Ref<engine::Toggle> m_useSkinColorsToggle;
  engine::Ref<engine::Text> m_priceText;
  engine::Ref<engine::Text> m_skinNameText;
  std::vector<engine::Ref<SkinView>> m_viewInstances;

  int viewInstanceCount() const { return static_cast<int>(m_viewInstances.size()); }
  SkinView* ViewAt(int index) const;

  void SelectSkinView(int index);
  void SetSkinViewState(int index, bool shown);
  void SetSkinViewSprite(int index, std::shared_ptr<engine::Sprite> sprite);
  void AddSkinViewEvent(int index, const engine::Action<>& action);
  void RemoveSkinViewEvent(int index, const engine::Action<>& action);
  void SetEnterButtonState(bool shown) { SetActive(m_enterButton.Get(), shown); }
  void SetApplyButtonState(bool shown) { SetActive(m_applyButton.Get(), shown); }
  void SetBuyButtonState(bool shown) { SetActive(m_buyButton.Get(), shown); }
  void SetUseSkinColorsToggleState(bool shown);
  void SetUseSkinColorsToggleValue(bool on);
  void SetPriceText(const std::string& text);
  void SetSkinNameText(const std::string& text);
  // The index kept within the buttons.
  int ValidateIndex(int index) const;
  SkinView* CreateView(const ViewTemplate& viewTemplate, engine::Transform* parent) const;

  void Awake() override;

 private:
  static void SetActive(engine::GameObject* go, bool shown) {
    if (go) go->SetActive(shown);
  }
  void Highlight(SkinView* view, bool active) const;
};

}  // namespace garage
