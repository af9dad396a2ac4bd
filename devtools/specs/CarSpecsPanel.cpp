/*
 * Builds the spec editor's object tree in one pass and hands its widgets to a CarSpecsView by
 * filling the view's references. No behaviour is attached here: the buttons and the toggle get
 * empty handlers, and the view subscribes to them itself when it is enabled. The order therefore
 * matters: the owner object stays inactive while the parts are created, and activating it is the
 * last step.
 */
#include "devtools/specs/CarSpecsPanel.h"

#include <string>

#include "devtools/specs/CarSpecsView.h"
#include "devtools/specs/GearRatioView.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/Image.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "framework/ui/CanvasConstructor.h"
#include "framework/ui/ChangeToggle.h"

namespace devtools {

using engine::RectTransform;
using framework::CanvasConstructor;

namespace {

engine::Text* AddLabel(RectTransform* parent, const std::string& name, const std::string& text) {
  RectTransform* rect = nullptr;
  CanvasConstructor::AddObject(name, parent, rect);
  engine::Text* label = CanvasConstructor::AddText(rect, engine::Vector4(0.0f, 0.0f, 1.0f, 1.0f),
                                                   engine::Rect(0.0f, 0.0f, 0.0f, 0.0f), 0.5f, 0.5f);
  label->SetText(text);
  label->SetColor(engine::Color::White());
  return label;
}

engine::InputField* AddField(RectTransform* row, const std::string& name) {
  engine::InputField* field = CanvasConstructor::AddInputField(row);
  field->gameObject()->SetName(name);
  return field;
}

// A row: a caption, the field and its default text.
RectTransform* AddSpecRow(RectTransform* body, const std::string& caption) {
  RectTransform* row = CanvasConstructor::AddHorizontal(body);
  row->gameObject()->SetName(caption);
  AddLabel(row, "Caption", caption);
  return row;
}

}  // namespace

CarSpecsView* CarSpecsPanel::Build(RectTransform* buttonParent, RectTransform* canvas) {
  RectTransform* owner = nullptr;
  CanvasConstructor::AddObject("CarSpecsView", canvas, owner, engine::Vector4(0.0f, 0.0f, 1.0f, 1.0f),
                               engine::Rect(0.0f, 0.0f, 0.0f, 0.0f), 0.5f, 0.5f);
  // Built inactive: the view wakes once its parts are in place.
  owner->gameObject()->SetActive(false);
  auto* view = owner->gameObject()->AddComponent<CarSpecsView>();

  // The button sits under buttonParent, outside the body built below, so it stays usable while the
  // body is hidden. Its clicks reach CarSpecsView::Toggle through the view's own subscription.
  engine::Button* toggle = CanvasConstructor::AddButton(buttonParent, "Specs", {});
  toggle->gameObject()->SetName("CarSpecsToggle");
  view->m_toggleButton = toggle;

  RectTransform* body = nullptr;
  CanvasConstructor::AddObject("Holder", owner, body, engine::Vector4(1.0f, 0.05f, 1.0f, 0.95f),
                               engine::Rect(-10.0f, 0.0f, 520.0f, 0.0f), 1.0f, 0.5f);
  body->gameObject()->AddComponent<engine::Image>()->SetColor(engine::Color(0.0f, 0.0f, 0.0f, 0.6f));
  body->gameObject()->AddComponent<engine::VerticalLayoutGroup>()->SetSpacing(4.0f);
  // The holder is the body, not the owner: Hide switches off only this object, so the view itself
  // stays enabled and keeps its subscriptions.
  view->m_holder = body;

  RectTransform* head = CanvasConstructor::AddHorizontal(body);
  view->m_statusText = AddLabel(head, "Status", "");
  engine::Button* refresh = CanvasConstructor::AddButton(head, "Refresh", {});
  view->m_refreshButton = refresh;
  std::shared_ptr<framework::ChangeToggle> traffic = CanvasConstructor::AddToggle(head, "Traffic", true, {});
  view->m_trafficToggle = traffic->toggle;

  struct Spec {
    const char* caption;
    engine::Ref<engine::InputField>* field;
    engine::Ref<engine::Text>* defaults;
  };
  // Each entry pairs a caption with the addresses of the two view references its row must fill.
  // The order here is the order in which rows join the vertical layout.
  const Spec specs[] = {{"Power", &view->m_powerField, &view->m_defaultPowerText},
                        {"Brake force", &view->m_brakeForceField, &view->m_defaultBrakeForceText},
                        {"Top speed", &view->m_topSpeedField, &view->m_defaultTopSpeedText},
                        {"Turn speed", &view->m_turnSpeedField, &view->m_defaultTurnSpeedText}};
  for (const Spec& spec : specs) {
    RectTransform* row = AddSpecRow(body, spec.caption);
    *spec.field = AddField(row, "Field");
    *spec.defaults = AddLabel(row, "Default", "");
  }
  // Rotation has two fields but one shared default label, so it does not fit the table above.
  RectTransform* rotation = AddSpecRow(body, "Rotation");
  view->m_rotationXField = AddField(rotation, "FieldX");
  view->m_rotationYField = AddField(rotation, "FieldY");
  view->m_defaultRotationText = AddLabel(rotation, "Default", "");

  // Captions count from 1, indices from 0: the row "Gear 1" is element 0 of m_gearRatioViews and
  // edits element 0 of the car's gear arrays. Rows must be appended in gear order, because the
  // view numbers them by position.
  for (int gear = 0; gear < kGearRows; ++gear) {
    RectTransform* row = AddSpecRow(body, "Gear " + std::to_string(gear + 1));
    auto* gearView = row->gameObject()->AddComponent<GearRatioView>();
    gearView->m_rpmLowField = AddField(row, "RpmLow");
    gearView->m_rpmHighField = AddField(row, "RpmHigh");
    gearView->m_speedLowField = AddField(row, "SpeedLow");
    gearView->m_speedHighField = AddField(row, "SpeedHigh");
    view->m_gearRatioViews.emplace_back(gearView);
  }
  // Waking numbers the gear rows and enabling subscribes to the widgets, and both skip null
  // references. A widget assigned after this line would stay unconnected until the view is next
  // enabled.
  owner->gameObject()->SetActive(true);
  return view;
}

}  // namespace devtools
