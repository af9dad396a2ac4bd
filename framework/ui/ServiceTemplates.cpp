/*
 * Builds three small object trees in code and registers their builder functions with the engine's
 * resources. Each builder creates a root named after its template path, adds the graphics and
 * children, attaches the agent component and returns the root object. The message and warning
 * builders also store pointers to the parts in the agent's fields, so a part added to a tree must
 * be wired there too if the agent is to use it. The small helpers keep the layout and text
 * settings alike across the parts.
 */
#include "framework/ui/ServiceTemplates.h"

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "content/localization/LocalizationManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiAnimator.h"
#include "framework/ui/CanvasConstructor.h"
#include "framework/panels/ServiceFade.h"
#include "framework/panels/ServiceMessage.h"
#include "framework/panels/WarningPanel.h"
#include "framework/ui/ServicePictures.h"

namespace framework {
namespace {

// Anchors on the parent's opposite corners with no extra size make the rectangle match its parent
// and follow its resizing. Callers that want a margin set the offsets afterwards.
engine::RectTransform* Stretched(const char* name, engine::Transform* parent = nullptr) {
  engine::RectTransform* rect = engine::RectTransform::Create(name, parent);
  rect->SetAnchors(engine::Vector2(0.0f, 0.0f), engine::Vector2(1.0f, 1.0f));
  rect->SetSizeDelta(engine::Vector2(0.0f, 0.0f));
  return rect;
}

// Black over the whole screen; the loading indicator, a turning ring, in the
// lower-right corner.
engine::GameObject* BuildFadeScreen() {
  engine::RectTransform* root = Stretched(ServiceFade::template_path);
  engine::GameObject* go = root->gameObject();
  go->AddComponent<engine::Image>()->SetColor(engine::Color::Black());
  // The screen starts fully transparent, so creating it does not black out the picture at once.
  go->AddComponent<engine::CanvasGroup>()->SetAlpha(0.0f);

  engine::RectTransform* indicator = engine::RectTransform::Create("LoadingIndicator", root);
  // Anchors and pivot all sit on the lower-right corner, so the position is a plain margin: the
  // ring's box ends 40 units from the right edge and starts 104 from it.
  indicator->SetAnchors(engine::Vector2(1.0f, 0.0f), engine::Vector2(1.0f, 0.0f));
  indicator->SetPivot(engine::Vector2(1.0f, 0.0f));
  indicator->SetAnchoredPosition(engine::Vector2(-40.0f, 40.0f));
  indicator->SetSizeDelta(engine::Vector2(64.0f, 64.0f));
  auto* ring = indicator->gameObject()->AddComponent<engine::Image>();
  ring->SetSprite(ServicePictures::Load(ServicePictures::kLoadingRing));
  ring->SetType(engine::ImageType::Filled);
  // Three quarters of the ring leave a gap; a full ring would look the same at every angle, and
  // its turning could not be seen.
  ring->SetFillAmount(0.75f);
  ring->SetRaycastTarget(false);
  indicator->gameObject()->SetActive(false);

  go->AddComponent<ServiceFade>();
  return go;
}

// A dark strip at the bottom centre with a white line of text.
engine::GameObject* BuildServiceMessage() {
  engine::RectTransform* root = engine::RectTransform::Create(ServiceMessage::template_path);
  root->SetAnchors(engine::Vector2(0.5f, 0.0f), engine::Vector2(0.5f, 0.0f));
  root->SetPivot(engine::Vector2(0.5f, 0.0f));
  root->SetSizeDelta(engine::Vector2(900.0f, 110.0f));
  engine::GameObject* go = root->gameObject();
  auto* panel = go->AddComponent<engine::Image>();
  panel->SetColor(engine::Color(0.08f, 0.09f, 0.12f, 0.85f));
  // Neither the strip nor its text is a raycast target, so the message does not take taps meant
  // for what lies under it.
  panel->SetRaycastTarget(false);

  engine::RectTransform* textRect = Stretched("Message", root);
  // The minimum offset is positive and the maximum negative to move both corners inward: the 900
  // by 110 strip leaves 852 by 86 for the text.
  textRect->SetOffsetMin(engine::Vector2(24.0f, 12.0f));
  textRect->SetOffsetMax(engine::Vector2(-24.0f, -12.0f));
  auto* text = textRect->gameObject()->AddComponent<engine::Text>();
  if (const auto& font = CanvasConstructor::defaultFont()) text->SetFont(font);
  text->SetFontSize(40);
  text->SetResizeTextForBestFit(true);
  // The best-fit limit equals the font size, so a long message shrinks to fit but a short one does
  // not grow past 40.
  text->SetResizeTextMaxSize(40);
  text->SetAlignment(engine::TextAnchor::MiddleCenter);
  text->SetColor(engine::Color::White());
  text->SetRaycastTarget(false);

  go->AddComponent<ServiceMessage>()->message = text;
  return go;
}

// A part of the warning panel body: placed against the body's centre, inactive.
engine::RectTransform* Part(const char* name, engine::Transform* body, engine::Vector2 position, engine::Vector2 size) {
  engine::RectTransform* rect = engine::RectTransform::Create(name, body);
  rect->SetAnchoredPosition(position);
  rect->SetSizeDelta(size);
  // The part comes back already inactive, and callers add components and children to it in that
  // state. Children such as a button's label stay hidden with it and need no switching of their
  // own.
  rect->gameObject()->SetActive(false);
  return rect;
}

// Adds the text with the panel's common settings and returns it, so that a caller can still
// override one, as the toggle's label does with its alignment. Without a default font the
// component's own font setting is left alone.
engine::Text* PanelText(engine::RectTransform* rect, int size, engine::Color color) {
  auto* text = rect->gameObject()->AddComponent<engine::Text>();
  if (const auto& font = CanvasConstructor::defaultFont()) text->SetFont(font);
  text->SetFontSize(size);
  text->SetResizeTextForBestFit(true);
  text->SetResizeTextMaxSize(size);
  text->SetAlignment(engine::TextAnchor::MiddleCenter);
  text->SetColor(color);
  text->SetRaycastTarget(false);
  return text;
}

engine::Button* PanelButton(const char* name, engine::Transform* body, float x, engine::Color color,
                            const std::string& label) {
  // Both buttons share one row and differ only in x: at 200 and -200 with a width of 300 they span
  // 50 to 350 and -350 to -50, leaving a gap of 100 between them.
  engine::RectTransform* rect = Part(name, body, engine::Vector2(x, -190.0f), engine::Vector2(300.0f, 90.0f));
  rect->gameObject()->AddComponent<engine::Image>()->SetColor(color);
  auto* button = rect->gameObject()->AddComponent<engine::Button>();
  engine::RectTransform* textRect = Stretched("Text", rect);
  PanelText(textRect, 40, engine::Color::White())->SetText(label);
  return button;
}

// The panel's own clips: it fades in while its body grows into place, and out again.
engine::UiAnimationClip PanelClip(const char* name, float from, float to, float length) {
  engine::UiAnimationClip clip;
  clip.name = name;
  clip.tracks.push_back({"", engine::AnimatedProperty::Alpha, {{0.0f, {from, 0, 0, 0}}, {length, {to, 0, 0, 0}}}});
  const float small = 0.85f;
  // The direction of the fade decides that of the scale: Show (0 to 1) grows the body from 0.85 to
  // 1, and Hide (1 to 0) shrinks it from 1 to 0.85.
  const float scaleFrom = from < to ? small : 1.0f;
  const float scaleTo = from < to ? 1.0f : small;
  // This track finds its target by name, so it must match the name BuildWarningPanel gives the
  // body.
  clip.tracks.push_back({"Panel",
                         engine::AnimatedProperty::Scale,
                         {{0.0f, {scaleFrom, scaleFrom, 1, 0}}, {length, {scaleTo, scaleTo, 1, 0}}}});
  return clip;
}

// A dimmed full-screen background that takes the taps missing the body, and the body
// in the middle with its parts, every part inactive until a setter shows it.
engine::GameObject* BuildWarningPanel() {
  const engine::Color textColor(0.93f, 0.94f, 0.96f, 1.0f);
  engine::RectTransform* root = Stretched(WarningPanel::template_path);
  engine::GameObject* go = root->gameObject();
  go->AddComponent<engine::Image>()->SetColor(engine::Color(0.0f, 0.0f, 0.0f, 0.6f));
  go->AddComponent<engine::CanvasGroup>();
  auto* animator = go->AddComponent<engine::UiAnimator>();
  // Unscaled time lets the panel open and close even while the game's time scale is zero.
  animator->SetUpdateMode(engine::AnimatorUpdateMode::UnscaledTime);
  animator->AddClip(PanelClip("Show", 0.0f, 1.0f, 0.2f));
  animator->AddClip(PanelClip("Hide", 1.0f, 0.0f, 0.25f));

  engine::RectTransform* body = engine::RectTransform::Create("Panel", root);
  // Parts are placed from the body's centre, so this size gives them x from -480 to 480 and y from
  // -270 to 270. The title, 80 high at 205, spans 165 to 245 and stays 25 below the top edge.
  body->SetSizeDelta(engine::Vector2(960.0f, 540.0f));
  body->gameObject()->AddComponent<engine::Image>()->SetColor(engine::Color(0.13f, 0.16f, 0.24f, 1.0f));

  auto* panel = go->AddComponent<WarningPanel>();
  panel->animator = animator;
  panel->panel = body;
  panel->tigle_text =
      PanelText(Part("Title", body, engine::Vector2(0.0f, 205.0f), engine::Vector2(880.0f, 80.0f)), 52, textColor);
  panel->warning_text =
      PanelText(Part("Message", body, engine::Vector2(0.0f, 60.0f), engine::Vector2(880.0f, 180.0f)), 42, textColor);

  engine::RectTransform* toggleRect = Part("Toggle", body, engine::Vector2(0.0f, -70.0f), engine::Vector2(620.0f, 60.0f));
  auto* box = toggleRect->gameObject()->AddComponent<engine::Toggle>();
  engine::RectTransform* boxRect = engine::RectTransform::Create("Box", toggleRect);
  // The box hangs on the middle of the row's left edge. It is 50 wide and the label starts at 70,
  // which leaves 20 between them.
  boxRect->SetAnchors(engine::Vector2(0.0f, 0.5f), engine::Vector2(0.0f, 0.5f));
  boxRect->SetPivot(engine::Vector2(0.0f, 0.5f));
  boxRect->SetSizeDelta(engine::Vector2(50.0f, 50.0f));
  auto* boxImage = boxRect->gameObject()->AddComponent<engine::Image>();
  engine::RectTransform* markRect = Stretched("Checkmark", boxRect);
  // An inset of 10 on each side leaves a 30 by 30 mark inside the 50 by 50 box.
  markRect->SetOffsetMin(engine::Vector2(10.0f, 10.0f));
  markRect->SetOffsetMax(engine::Vector2(-10.0f, -10.0f));
  auto* mark = markRect->gameObject()->AddComponent<engine::Image>();
  mark->SetColor(engine::Color(0.2f, 0.7f, 0.35f, 1.0f));
  mark->SetRaycastTarget(false);
  box->SetTargetGraphic(boxImage);
  box->SetGraphic(mark);
  engine::RectTransform* labelRect = Stretched("Label", toggleRect);
  // Only the left side moves; the other sides keep the zero offsets from Stretched, so the label
  // fills the remaining 550 of the 620-wide row.
  labelRect->SetOffsetMin(engine::Vector2(70.0f, 0.0f));
  panel->toggle = box;
  panel->toggle_text = PanelText(labelRect, 36, textColor);
  // Replaces the centred alignment set by PanelText, so the label begins next to the box whatever
  // its length.
  panel->toggle_text->SetAlignment(engine::TextAnchor::MiddleLeft);

  engine::RectTransform* imageRect = Part("Image", body, engine::Vector2(0.0f, 40.0f), engine::Vector2(220.0f, 220.0f));
  panel->image = imageRect->gameObject()->AddComponent<engine::Image>();

  engine::RectTransform* progressRect =
      Part("ProgressIndicator", body, engine::Vector2(0.0f, -110.0f), engine::Vector2(110.0f, 110.0f));
  auto* indicator = progressRect->gameObject()->AddComponent<engine::Image>();
  indicator->SetSprite(ServicePictures::Load(ServicePictures::kLoadingRing));
  indicator->SetType(engine::ImageType::Filled);
  indicator->SetColor(engine::Color(1.0f, 0.82f, 0.0f, 1.0f));
  indicator->SetRaycastTarget(false);
  panel->process_indicator = indicator;

  // Both labels are looked up while the tree is being built and set once; nothing here updates
  // them afterwards.
  panel->accept_button = PanelButton("Accept", body, 200.0f, engine::Color(0.16f, 0.6f, 0.32f, 1.0f),
                                     content::LocalizationManager::GetString("panel_ok_btn", "OK"));
  panel->cancel_button = PanelButton("Cancel", body, -200.0f, engine::Color(0.55f, 0.2f, 0.2f, 1.0f),
                                     content::LocalizationManager::GetString("panel_cancel_btn", "Cancel"));
  return go;
}

}  // namespace

// Only hands over the builders' addresses; no object is created by this call. The key is the same
// constant that names the root, and each template added here needs its counterpart in Unregister.
void ServiceTemplates::Register() {
  engine::Resources::RegisterTemplate(ServiceFade::template_path, &BuildFadeScreen);
  engine::Resources::RegisterTemplate(ServiceMessage::template_path, &BuildServiceMessage);
  engine::Resources::RegisterTemplate(WarningPanel::template_path, &BuildWarningPanel);
}

void ServiceTemplates::Unregister() {
  engine::Resources::UnregisterTemplate(ServiceFade::template_path);
  engine::Resources::UnregisterTemplate(ServiceMessage::template_path);
  engine::Resources::UnregisterTemplate(WarningPanel::template_path);
}

}  // namespace framework
