/*
 * Builds the roads popup in code and runs the timed showing of a popup. StartShow starts a routine
 * that waits, enables the canvas, waits again and closes; a blocker click goes to Hide, which cuts
 * that routine short. Both ways finish in Close, which disables the canvas and raises HidePopup.
 * PopupManager follows the routine through IsShowing to know when the next popup may come.
 */
#include "economy/popups/SoonPopup.h"

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "framework/ui/CanvasBlocker.h"
#include "framework/ui/CanvasConstructor.h"
#include "garage/menu/MenuLayout.h"

namespace economy {

namespace {

using engine::Vector2;

const Vector2 kCentre{0.5f, 0.5f};

// New roads on their way: a dimmed screen (the blocker) with a card in the middle.
engine::GameObject* BuildSoonRoads() {
  engine::RectTransform* root = nullptr;
  engine::Canvas* canvas =
      framework::CanvasConstructor::CreateCanvas("SoonRoadsPopup", engine::RenderMode::ScreenSpaceOverlay, root);
  canvas->SetSortingOrder(2000);
  root->gameObject()->GetComponent<engine::CanvasScaler>()->SetReferenceResolution(Vector2(1920.0f, 1080.0f));
  auto* popup = root->gameObject()->AddComponent<SoonPopup>();
  engine::RectTransform* dim = garage::MenuLayout::Stretch("Blocker", root);
  dim->gameObject()->AddComponent<engine::Image>()->SetColor(engine::Color(0.0f, 0.0f, 0.0f, 0.6f));
  popup->canvasBlocker = dim->gameObject()->AddComponent<framework::CanvasBlocker>();
  engine::Image* face =
      garage::MenuLayout::Picture("Card", root, {kCentre, Vector2::Zero(), {900.0f, 420.0f}}, garage::MenuLayout::kDialog);
  // Lets taps on the card's picture pass through to the blocker behind it, so they close the popup
  // too.
  face->SetRaycastTarget(false);
  engine::Transform* card = face->transform();
  garage::MenuLayout::Label("Title", card, {kCentre, {0.0f, 110.0f}, {840.0f, 100.0f}}, "popup_soon_title", "Coming soon", 72);
  garage::MenuLayout::Label("Text", card, {kCentre, {0.0f, -40.0f}, {840.0f, 160.0f}}, "popup_soon_roads",
                            "New roads are on their way!", 44);
  garage::MenuLayout::Label("Hint", card, {kCentre, {0.0f, -160.0f}, {840.0f, 60.0f}}, "popup_tap_to_close", "Tap to close",
                            32);
  // Starts hidden, so nothing is drawn during the start delay.
  canvas->SetEnabled(false);
  popup->canvas = canvas;
  return root->gameObject();
}

}  // namespace

void SoonPopup::RegisterTemplates() { engine::Resources::RegisterTemplate(kSoonRoadsTemplate, &BuildSoonRoads); }

void SoonPopup::OnEnable() { framework::CanvasBlocker::OnClick() += engine::Action<>::Bind(this, &SoonPopup::Hide); }

// The event belongs to the blocker class, not to this popup, so the handler has to be removed or a
// disabled popup would still be called.
void SoonPopup::OnDisable() { framework::CanvasBlocker::OnClick() -= engine::Action<>::Bind(this, &SoonPopup::Hide); }

void SoonPopup::StartShow(float startDelay, float duration) {
  // Ends an earlier show first; otherwise its timer would close the new one too soon.
  StopRoutine(m_routine);
  m_routine = StartRoutine(Show(startDelay, duration));
  ShowPopup.Invoke();
}

// With a delay of 1.5 and a duration of 6, the popup closes about 7.5 seconds after StartShow.
engine::Routine SoonPopup::Show(float startDelay, float duration) {
  if (startDelay > 0.0f) co_await engine::WaitForSeconds(startDelay);
  if (auto* c = canvas.Get()) c->SetEnabled(true);
  co_await engine::WaitForSeconds(duration);
  Close();
}

void SoonPopup::Hide() {
  // The timer is stopped before closing, so it cannot raise HidePopup a second time. A tap during
  // the start delay means the canvas is not shown at all.
  StopAllRoutines();
  m_routine = {};
  Close();
}

void SoonPopup::Close() {
  if (auto* c = canvas.Get()) c->SetEnabled(false);
  HidePopup.Invoke();
}

}  // namespace economy
