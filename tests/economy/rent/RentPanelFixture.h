/*
 * Gives the rent tests a complete panel to drive and simple questions about what a player would
 * see. MakeRentPanel creates the objects, adds the view, timer and handler and links them to each
 * other; RentPanel then reads the view's parts. The struct holds plain pointers and frees nothing,
 * so it must not be used after its engine or its root object is gone.
 */
#pragma once
// A rent panel built in code as the garage lays it out: the panel with its time-left
// line, the day picker (with its canvas group, texts and buttons), the show and hide
// buttons, the countdown timer and the handler.

#include <string>

#include "economy/rent/RentHandler.h"
#include "economy/rent/RentView.h"
#include "engine/core/GameObject.h"
#include "engine/core/ObjectLifecycle.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "garage/ui/widgets/SimpleTimer.h"

namespace economy::test {

struct RentPanel {
  engine::GameObject* root = nullptr;
  RentHandler* handler = nullptr;
  RentView* view = nullptr;
  garage::SimpleTimer* timer = nullptr;
  engine::Text* timeLeft = nullptr;

  // Looks at the part's own active flag and not at its parents, so a part inside a hidden holder
  // can still count as shown. A missing reference counts as hidden.
  bool Shown(const engine::Ref<engine::GameObject>& part) const { return part && part->ActiveSelf(); }
  bool PanelShown() const { return Shown(view->m_holder); }
  bool OfferShown() const { return Shown(view->m_showButton); }
  bool TimeLeftShown() const { return Shown(view->m_timeLeftHolder); }
  bool PickerShown() const { return Shown(view->m_optionsHolder); }
  bool IncreaseShown() const { return Shown(view->m_increaseButton); }
  bool DecreaseShown() const { return Shown(view->m_decreaseButton); }
  std::string Days() const { return view->m_daysCountText->text(); }
  std::string Price() const { return view->m_priceText->text(); }
};

inline RentPanel MakeRentPanel(RentType type, const std::string& name = "RentPanel") {
  RentPanel panel;
  // The batch lives until the function returns and so spans all the wiring below: the handler has
  // its view, timer and type by the time the batch ends.
  engine::AwakeBatch batch;
  panel.root = engine::GameObject::Create(name);
  auto part = [&](const char* partName, engine::GameObject* parent) {
    return engine::GameObject::Create(partName, parent->transform());
  };
  engine::GameObject* holder = part("Holder", panel.root);
  engine::GameObject* timeLeft = part("TimeLeft", holder);
  engine::GameObject* options = part("Options", holder);
  // The view and the handler sit on the root, outside the holder, so hiding the holder does not
  // switch off the components that have to show it again.
  panel.view = panel.root->AddComponent<RentView>();
  panel.view->m_holder = holder;
  panel.view->m_timeLeftHolder = timeLeft;
  panel.view->m_optionsHolder = options;
  panel.view->m_optionsHolderGroup = options->AddComponent<engine::CanvasGroup>();
  panel.view->m_daysCountText = part("Days", options)->AddComponent<engine::Text>();
  panel.view->m_priceText = part("Price", options)->AddComponent<engine::Text>();
  panel.view->m_increaseButton = part("Increase", options);
  panel.view->m_decreaseButton = part("Decrease", options);
  panel.view->m_hideButton = part("Hide", options);
  panel.view->m_showButton = part("Show", holder);
  // The timer sits on the time-left line itself, so it belongs to the part that is hidden when no
  // rent is running.
  panel.timer = timeLeft->AddComponent<garage::SimpleTimer>();
  panel.timeLeft = part("Text", timeLeft)->AddComponent<engine::Text>();
  panel.timer->m_timeLeftText = panel.timeLeft;
  panel.handler = panel.root->AddComponent<RentHandler>();
  panel.handler->m_view = panel.view;
  panel.handler->m_timer = panel.timer;
  panel.handler->m_type = type;
  return panel;
}

}  // namespace economy::test
