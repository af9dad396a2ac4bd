/*
 * Builds the ride's debug canvas in code: one panel holding a vertical stack of buttons and a
 * distance line. Each control is a UI object made by CanvasConstructor plus a component that gives
 * it behaviour, and the builder hands some of those components the text or button they work with
 * through a field. The car-spec panel is added last and receives both the panel and the canvas.
 */
#include "devtools/debug/DebugRidePanel.h"

#include <string>

#include "devtools/debug/DebugBack.h"
#include "devtools/debug/DebugButtonGODMOD.h"
#include "devtools/debug/DebugButtonJumpOnWay.h"
#include "devtools/debug/DebugButtonRemoveTraffic.h"
#include "devtools/debug/DebugDistance.h"
#include "devtools/debug/DebugGamePanel.h"
#include "devtools/specs/CarSpecsPanel.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "framework/ui/CanvasConstructor.h"

namespace devtools {

using engine::RectTransform;
using framework::CanvasConstructor;

namespace {

constexpr int kSortingOrder = 200;  // above the HUD, below the service canvas

engine::Text* LabelOf(engine::Button* button) { return button->gameObject()->GetComponentInChildren<engine::Text>(true); }

// Whether T has an accessible _text member is tested at compile time for each T, so a component
// without one still compiles and is simply given no label.
template <typename T>
T* AddDebugButton(RectTransform* parent, const std::string& name, const std::string& label) {
  engine::Button* button = CanvasConstructor::AddButton(parent, label, {});
  button->gameObject()->SetName(name);
  T* debug = button->gameObject()->AddComponent<T>();
  if constexpr (requires { debug->_text; }) debug->_text = LabelOf(button);
  return debug;
}

}  // namespace

engine::GameObject* DebugRidePanel::Build() {
  RectTransform* canvas = CanvasConstructor::CreateCanvas(kCanvasName, engine::RenderMode::ScreenSpaceOverlay,
                                                          kSortingOrder);
  RectTransform* panel = nullptr;
  // The panel pointer goes in as null and is filled through the reference; everything below is
  // attached to it, so this call has to come first.
  CanvasConstructor::AddObject(kPanelName, canvas, panel, engine::Vector4(0.0f, 0.3f, 0.0f, 0.3f),
                               engine::Rect(10.0f, 0.0f, 260.0f, 360.0f), 0.0f, 0.0f);
  panel->gameObject()->AddComponent<DebugGamePanel>();
  auto* layout = panel->gameObject()->AddComponent<engine::VerticalLayoutGroup>();
  layout->SetSpacing(6.0f);

  // These labels are only the texts the buttons are made with; a component that has _text holds
  // its label and can rewrite it.
  AddDebugButton<DebugButtonGODMOD>(panel, "DebugButtonGODMOD", "God:False");
  AddDebugButton<DebugButtonRemoveTraffic>(panel, "DebugButtonRemoveTraffic", "Traffic: True");
  AddDebugButton<DebugButtonJumpOnWay>(panel, "DebugButtonJumpOnWay", "Jump");

  RectTransform* distanceRect = nullptr;
  CanvasConstructor::AddObject("DebugDistance", panel, distanceRect);
  engine::Text* distanceText = CanvasConstructor::AddText(distanceRect, engine::Vector4(0.0f, 0.0f, 1.0f, 1.0f),
                                                          engine::Rect(0.0f, 0.0f, 0.0f, 0.0f), 0.5f, 0.5f);
  distanceText->SetColor(engine::Color::White());
  distanceRect->gameObject()->AddComponent<DebugDistance>()->_text = distanceText;

  engine::Button* back = CanvasConstructor::AddButton(panel, "Menu", {});
  back->gameObject()->SetName("DebugBack");
  // The back component takes the button itself, which AddDebugButton does not hand over, so this
  // one is set up by hand.
  back->gameObject()->AddComponent<DebugBack>()->_button = back;

  CarSpecsPanel::Build(panel, canvas);
  return canvas->gameObject();
}

}  // namespace devtools
