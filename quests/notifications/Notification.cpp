/*
 * Builds the toast's object tree in code and plays it as a tween sequence. RegisterTemplate must
 * come before the template is instantiated; Build then wires the panel, filler and label into the
 * view. Each Show replaces the sequence before it, and the panel is hidden again whether a
 * sequence ends or is killed. The caller gets the sequence back and can wait on it.
 */
#include "quests/notifications/Notification.h"

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/application/PauseManager.h"
#include "framework/ui/CanvasConstructor.h"

namespace quests {

namespace {

using engine::Vector2;

// Makes a rect with a centred pivot. Where the anchors span the parent, size is added to the
// parent's size, so negative values inset the child.
engine::RectTransform* Child(const char* name, engine::Transform* parent, Vector2 anchorMin, Vector2 anchorMax,
                             Vector2 position, Vector2 size) {
  engine::RectTransform* rect = engine::RectTransform::Create(name, parent);
  rect->SetAnchors(anchorMin, anchorMax);
  rect->SetPivot(Vector2(0.5f, 0.5f));
  rect->SetAnchoredPosition(position);
  rect->SetSizeDelta(size);
  return rect;
}

engine::GameObject* Build() {
  engine::RectTransform* canvasRect = nullptr;
  engine::Canvas* canvas =
      framework::CanvasConstructor::CreateCanvas("Notification", engine::RenderMode::ScreenSpaceOverlay, canvasRect);
  canvas->SetSortingOrder(Notification::kSortingOrder);
  canvasRect->gameObject()->GetComponent<engine::CanvasScaler>()->SetReferenceResolution(Vector2(1920.0f, 1080.0f));
  auto* view = canvasRect->gameObject()->AddComponent<Notification>();

  // Hung from the middle of the top edge: with its centre 110 units down and a height of 130, the
  // panel covers 45 to 175 units below the edge.
  engine::RectTransform* root =
      Child("NotificationRoot", canvasRect, Vector2(0.5f, 1.0f), Vector2(0.5f, 1.0f), Vector2(0.0f, -110.0f),
            Vector2(1000.0f, 130.0f));
  auto* frame = root->gameObject()->AddComponent<engine::Image>();
  frame->SetColor(engine::Color(0.07f, 0.09f, 0.14f, 0.9f));
  frame->SetRaycastTarget(false);
  // Stretched over the panel less 12 units each way, which leaves a 6-unit border of the frame
  // visible on every side.
  engine::RectTransform* fill = Child("Filler", root, Vector2(0.0f, 0.0f), Vector2(1.0f, 1.0f), Vector2::Zero(),
                                      Vector2(-12.0f, -12.0f));
  auto* filler = fill->gameObject()->AddComponent<engine::Image>();
  filler->SetColor(engine::Color(0.18f, 0.62f, 0.34f, 1.0f));
  // Show animates the fill amount, which needs the Filled image type to have an effect.
  filler->SetType(engine::ImageType::Filled);
  filler->SetFillMethod(engine::FillMethod::Horizontal);
  filler->SetFillOrigin(0);
  filler->SetRaycastTarget(false);
  engine::RectTransform* label = Child("QuestDescription", root, Vector2(0.0f, 0.0f), Vector2(1.0f, 1.0f),
                                       Vector2::Zero(), Vector2(-60.0f, -20.0f));
  auto* text = label->gameObject()->AddComponent<engine::Text>();
  if (const auto& font = framework::CanvasConstructor::defaultFont()) text->SetFont(font);
  text->SetFontSize(46);
  text->SetAlignment(engine::TextAnchor::MiddleCenter);
  text->SetColor(engine::Color(1.0f, 1.0f, 1.0f, 1.0f));
  text->SetRaycastTarget(false);

  view->_notificationRoot = root;
  view->_filler = filler;
  view->_questDescription = text;
  return canvasRect->gameObject();
}

}  // namespace

void Notification::RegisterTemplate() { engine::Resources::RegisterTemplate(kTemplatePath, &Build); }

void Notification::Awake() { HideRoot(); }

void Notification::Start() {
  framework::PauseManager::OnPause() += engine::Action<bool>::Bind(this, &Notification::OnPause);
  m_subscribed = true;
}

// The flag covers a view destroyed before Start ran, which has nothing to unsubscribe. Killing the
// sequence stops its callbacks from outliving the view.
void Notification::OnDestroy() {
  if (m_subscribed) framework::PauseManager::OnPause() -= engine::Action<bool>::Bind(this, &Notification::OnPause);
  m_subscribed = false;
  _sequence.Kill();
}

// Hides the panel, not the canvas object that carries this component, so the view itself stays
// active between toasts.
void Notification::HideRoot() {
  if (_notificationRoot) _notificationRoot->gameObject()->SetActive(false);
}

engine::Sequence Notification::Show(const std::string& description) {
  // Must come before the panel is switched on: killing a running sequence calls HideRoot, which
  // would otherwise hide the new toast.
  _sequence.Kill();
  if (_questDescription) _questDescription->SetText(description);
  if (_notificationRoot) _notificationRoot->gameObject()->SetActive(true);
  engine::Image* filler = _filler.Get();
  if (filler) filler->SetFillAmount(0.0f);
  engine::Sequence sequence = engine::Tweens::NewSequence();
  if (filler) {
    sequence.Append(engine::Tweens::Fill(filler, 1.0f, _showHideDuration));
    sequence.AppendInterval(_showDuration);
    sequence.Append(engine::Tweens::Fill(filler, 0.0f, _showHideDuration));
  } else {
    // Without a filler the toast lasts just as long: 0.35 * 2 + 2.5 = 3.2 seconds by default.
    sequence.AppendInterval(_showHideDuration * 2.0f + _showDuration);
  }
  sequence.AppendCallback(engine::Action<>::Bind(this, &Notification::HideRoot));
  // Covers a sequence cut short, which never reaches the callback appended at its end.
  sequence.OnKill(engine::Action<>::Bind(this, &Notification::HideRoot));
  sequence.SetClock(engine::TweenClock::Unscaled);
  _sequence = sequence;
  return sequence;
}

// Keeps the toast going when a pause begins; the end of a pause needs no action, and before the
// first Show the sequence is empty.
void Notification::OnPause(bool paused) {
  if (paused && _sequence) _sequence.Play();
}

}  // namespace quests
