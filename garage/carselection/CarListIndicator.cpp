/*
 * Keeps a row of dot images in step with a car list. Init throws away the old dots, reads the
 * catalogue's cars and makes new dots from the template; SetIndex stores the clamped index and
 * calls UpdateView, which sets each dot's size and colour. Init neither resets the index nor
 * colours the dots by state, so a call of SetIndex or UpdateView has to follow it.
 */
#include "garage/carselection/CarListIndicator.h"

#include <string>

#include "driving/cars/CarUtils.h"
#include "economy/catalogue/ResourceProvider.h"
#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "framework/context/GameContext.h"

namespace garage {

void CarListIndicator::Init(int count) {
  if (economy::ResourceProvider* catalogue = framework::GameContext::ResourceProvider()) {
    carResources = catalogue->availableCarResources();
  }
  for (auto& dot : _indicators) {
    if (dot) engine::Object::Destroy(dot->gameObject());
  }
  _indicators.clear();
  // Without a template the dots are still made, only without its sprite, colour and size.
  const engine::Image* model = m_indicatorTemplate.Get();
  for (int i = 0; i < count; ++i) {
    engine::RectTransform* rect = engine::RectTransform::Create("Dot" + std::to_string(i), contentRoot.Get());
    auto* dot = rect->gameObject()->AddComponent<engine::Image>();
    if (model) {
      dot->SetSprite(model->sprite());
      dot->SetColor(model->color());
      dot->SetRaycastTarget(false);
      if (auto* size = model->gameObject()->GetComponent<engine::RectTransform>()) rect->SetSizeDelta(size->SizeDelta());
    }
    rect->gameObject()->SetActive(true);
    _indicators.emplace_back(dot);
  }
}

void CarListIndicator::SetIndex(int index) {
  _currentIndex = engine::Mathf::Clamp(index, 0, static_cast<int>(_indicators.size()));
  UpdateView();
}

void CarListIndicator::UpdateView() {
  for (std::size_t i = 0; i < _indicators.size(); ++i) {
    engine::Image* dot = _indicators[i].Get();
    if (!dot) continue;
    if (static_cast<int>(i) == _currentIndex) {
      dot->transform()->SetLocalScale(engine::Vector3::One() * 1.5f);
      dot->SetColor(selected);
      continue;
    }
    dot->transform()->SetLocalScale(engine::Vector3::One());
    // The number of dots comes from the caller and the cars from the catalogue, so the two can
    // differ; a dot with no car behind it counts as not usable.
    const driving::CarConfig* config = i < carResources.size() && carResources[i] ? &carResources[i]->config() : nullptr;
    const bool usable = config && (driving::CarUtils::IsCarPurchased(config) || driving::CarUtils::IsCarRented(config));
    dot->SetColor(usable ? purchased : deselected);
  }
}

}  // namespace garage
