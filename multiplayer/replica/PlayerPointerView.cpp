/*
 * Builds the name tag in code and keeps it readable over a moving car. RegisterTemplate hands
 * BuildPointer to the resources; MPShare::Start makes an instance and passes the car's network
 * view to Initialize, which sets the name, the icon and the car to measure from. Start picks the
 * main camera as the other end unless a target was already set. From then on LateUpdate derives
 * fade, facing and size from the distance between the two.
 */
#include "multiplayer/replica/PlayerPointerView.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Camera.h"
#include "engine/render/Texture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Outline.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "framework/ui/CanvasConstructor.h"
#include "platform/network/NetworkView.h"
#include "platform/rooms/WireReader.h"

namespace multiplayer {

using engine::Mathf;
using engine::Vector3;

namespace {

// Metres per canvas unit of the tag.
constexpr float kCanvasScale = 0.01f;

// One plain colour per icon: the four players of a room.
const engine::Color kIconColours[] = {
    {0.2f, 0.6f, 1.0f, 1.0f}, {1.0f, 0.4f, 0.2f, 1.0f}, {0.3f, 0.9f, 0.3f, 1.0f}, {0.9f, 0.8f, 0.2f, 1.0f}};

engine::GameObject* BuildPointer() {
  // A world-space canvas of centimetres: the tag is a few metres wide over the car.
  engine::RectTransform* rect = engine::RectTransform::Create("PlayerPointerCanvas");
  engine::GameObject* root = rect->gameObject();
  root->AddComponent<engine::Canvas>()->SetRenderMode(engine::RenderMode::WorldSpace);
  rect->SetSizeDelta({400.0f, 140.0f});
  // 400 by 140 units at 0.01 come out as 4 m by 1.4 m.
  rect->SetLocalScale(Vector3::One() * kCanvasScale);
  engine::RectTransform* holder = engine::RectTransform::Create("holder", rect);
  holder->SetSizeDelta({400.0f, 140.0f});
  auto* group = holder->gameObject()->AddComponent<engine::CanvasGroup>();
  engine::RectTransform* icon = engine::RectTransform::Create("icon", holder);
  icon->SetSizeDelta({36.0f, 36.0f});
  icon->SetAnchoredPosition({0.0f, -30.0f});
  auto* image = icon->gameObject()->AddComponent<engine::Image>();
  engine::RectTransform* name = engine::RectTransform::Create("name", holder);
  name->SetSizeDelta({400.0f, 70.0f});
  name->SetAnchoredPosition({0.0f, 30.0f});
  auto* text = name->gameObject()->AddComponent<engine::Text>();
  if (const auto& font = framework::CanvasConstructor::defaultFont()) text->SetFont(font);
  text->SetFontSize(56);
  text->SetAlignment(engine::TextAnchor::MiddleCenter);
  text->SetColor(engine::Color::White());
  // Nicknames come from other players: never read as markup.
  text->SetSupportRichText(false);
  auto* outline = name->gameObject()->AddComponent<engine::Outline>();
  outline->SetEffectColor(engine::Color(0.0f, 0.0f, 0.0f, 0.8f));
  auto* view = root->AddComponent<PlayerPointerView>();
  view->m_holder = holder;
  view->m_canvasGroup = group;
  view->m_playerIconImage = image;
  view->m_playerNameText = text;
  // The sprites share one white texture and differ only by the tint UpdateIcon applies, so their
  // number follows the colour table.
  for (std::size_t i = 0; i < std::size(kIconColours); ++i) {
    view->m_sprites.push_back(engine::Sprite::Create(engine::Texture2D::White(), "playerIcon" + std::to_string(i)));
  }
  return root;
}

}  // namespace

void PlayerPointerView::RegisterTemplate() { engine::Resources::RegisterTemplate("PlayerPointerCanvas", &BuildPointer); }

void PlayerPointerView::Awake() {
  // A tag without a holder of its own is scaled as a whole, through its root.
  if (!m_holder) m_holder = transform();
}

bool PlayerPointerView::IsLocal() const { return m_networkView && m_networkView->IsMine(); }

void PlayerPointerView::Initialize(platform::NetworkView* networkView) {
  m_networkView = networkView;
  // A null view counts as not local: the tag stays active with an empty name and icon 0.
  gameObject()->SetActive(!IsLocal());
  if (IsLocal()) return;
  const auto* owner = networkView ? networkView->Owner() : nullptr;
  SetPlayerName(owner ? owner->nickName : std::string());
  // Keeps FillFromOwner, which Start calls later, from setting the name a second time.
  m_PlayerNameWasSet = true;
  UpdateIcon(networkView ? networkView->OwnerActorNr() : 0);
  m_referenceTransform = networkView ? networkView->transform() : nullptr;
}

void PlayerPointerView::SetPlayerName(const std::string& name) {
  if (m_playerNameText) m_playerNameText->SetText(platform::rooms::CleanNickname(name));
}

void PlayerPointerView::UpdateIcon(int index) {
  if (!m_playerIconImage || m_sprites.empty()) return;
  // Any number is accepted: with four sprites, 7 becomes 3 and -1 becomes 0. The modulo below
  // keeps the colour index in range even if m_sprites holds more entries than the table.
  const int i = std::clamp(index, 0, static_cast<int>(m_sprites.size()) - 1);
  m_playerIconImage->SetSprite(m_sprites[static_cast<std::size_t>(i)]);
  m_playerIconImage->SetColor(kIconColours[static_cast<std::size_t>(i) % std::size(kIconColours)]);
}

// A target given before Start is kept; Start takes the main camera only when none is set.
void PlayerPointerView::SetTarget(engine::Transform* target) { m_targetTransform = target; }

// The name is written once, while the icon is refreshed on each call. Without an owner the name
// stays open for a later call.
void PlayerPointerView::FillFromOwner() {
  const auto* owner = m_networkView ? m_networkView->Owner() : nullptr;
  if (!m_PlayerNameWasSet && owner) {
    SetPlayerName(owner->nickName);
    m_PlayerNameWasSet = true;
  }
  if (m_networkView) UpdateIcon(m_networkView->OwnerActorNr());
}

void PlayerPointerView::Start() {
  // Hidden until the first LateUpdate works out the real alpha, so the tag does not flash at full
  // strength beyond the fade range.
  if (m_canvasGroup) m_canvasGroup->SetAlpha(0.0f);
  // Kept as the base for LateUpdate, which scales from this value; scaling from the current one
  // would compound every frame.
  if (m_holder) m_defaultScale = m_holder->LocalScale();
  if (m_networkView) {
    gameObject()->SetActive(!IsLocal());
    if (IsLocal()) return;
  }
  if (m_autoInitialize) {
    if (!m_targetTransform) {
      if (engine::Camera* main = engine::Camera::Main()) m_targetTransform = main->transform();
    }
    FillFromOwner();
  }
}

void PlayerPointerView::LateUpdate() {
  // With an end missing, or both fade distances at zero or below, the tag stays opaque and is
  // neither turned nor resized.
  if (!m_referenceTransform || !m_targetTransform || (m_fadeDistance.x <= 0.0f && m_fadeDistance.y <= 0.0f)) {
    if (m_canvasGroup) m_canvasGroup->SetAlpha(1.0f);
    return;
  }
  const Vector3 reference = m_referenceTransform->Position();
  const Vector3 target = m_targetTransform->Position();
  const float d = Vector3::Distance(reference, target);
  const float x = m_fadeDistance.x, y = m_fadeDistance.y;
  // Opaque up to x and gone from y on: with 50 and 60, a distance of 55 gives 0.5. Equal distances
  // would divide by zero, so they mean no fading.
  const float alpha = x == y ? 1.0f : 1.0f - Mathf::Clamp01((d - x) / (y - x));
  if (m_canvasGroup) m_canvasGroup->SetAlpha(alpha);
  // Points from the camera to the tag, as a canvas reads correctly when its forward axis leads
  // away from the viewer. Practically coincident points have no direction and fall back to the
  // identity rotation.
  Vector3 direction = d <= 0.00001f ? Vector3::Zero() : (reference - target) / d;
  // Its face turned to the camera from wherever the camera looks.
  transform()->SetRotation(direction.SqrMagnitude() > 0.0f ? engine::Quaternion::LookRotation(direction)
                                                           : engine::Quaternion::Identity());
  if (m_holder && y > 0.0f) {
    const float s1 = m_sizeByDistance.x, s2 = m_sizeByDistance.y;
    // Grows in a straight line up to the outer fade distance: at 30 of 60 with sizes 1 and 3 the
    // factor is 2. This offsets part of the shrinking by perspective.
    m_holder->SetLocalScale(m_defaultScale * (s1 + (s2 - s1) * Mathf::Clamp01(d / y)));
  }
}

}  // namespace multiplayer
