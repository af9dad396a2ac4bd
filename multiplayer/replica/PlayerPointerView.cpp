#include "multiplayer/replica/PlayerPointerView.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Camera.h"
#include "engine/render/Texture.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "platform/network/NetworkView.h"
#include "platform/rooms/WireReader.h"

namespace multiplayer {

using engine::Mathf;
using engine::Vector3;

namespace {

// One plain colour per icon: the four players of a room.
const engine::Color kIconColours[] = {
    {0.2f, 0.6f, 1.0f, 1.0f}, {1.0f, 0.4f, 0.2f, 1.0f}, {0.3f, 0.9f, 0.3f, 1.0f}, {0.9f, 0.8f, 0.2f, 1.0f}};

engine::GameObject* BuildPointer() {
  engine::GameObject* root = engine::GameObject::Create("PlayerPointerCanvas");
  engine::GameObject* holder = engine::GameObject::Create("holder", root->transform());
  auto* group = holder->AddComponent<engine::CanvasGroup>();
  engine::GameObject* icon = engine::GameObject::Create("icon", holder->transform());
  auto* image = icon->AddComponent<engine::Image>();
  engine::GameObject* name = engine::GameObject::Create("name", holder->transform());
  name->transform()->SetLocalPosition({0.0f, 0.6f, 0.0f});
  auto* text = name->AddComponent<engine::Text>();
  // Nicknames come from other players: never read as markup.
  text->SetSupportRichText(false);
  auto* view = root->AddComponent<PlayerPointerView>();
  view->m_holder = holder->transform();
  view->m_canvasGroup = group;
  view->m_playerIconImage = image;
  view->m_playerNameText = text;
  for (std::size_t i = 0; i < std::size(kIconColours); ++i) {
    view->m_sprites.push_back(engine::Sprite::Create(engine::Texture2D::White(), "playerIcon" + std::to_string(i)));
  }
  return root;
}

}  // namespace

void PlayerPointerView::RegisterTemplate() { engine::Resources::RegisterTemplate("PlayerPointerCanvas", &BuildPointer); }

void PlayerPointerView::Awake() {
  if (!m_holder) m_holder = transform();
}

bool PlayerPointerView::IsLocal() const { return m_networkView && m_networkView->IsMine(); }

void PlayerPointerView::Initialize(platform::NetworkView* networkView) {
  m_networkView = networkView;
  gameObject()->SetActive(!IsLocal());
  if (IsLocal()) return;
  const auto* owner = networkView ? networkView->Owner() : nullptr;
  SetPlayerName(owner ? owner->nickName : std::string());
  m_PlayerNameWasSet = true;
  UpdateIcon(networkView ? networkView->OwnerActorNr() : 0);
  m_referenceTransform = networkView ? networkView->transform() : nullptr;
}

void PlayerPointerView::SetPlayerName(const std::string& name) {
  if (m_playerNameText) m_playerNameText->SetText(platform::rooms::CleanNickname(name));
}

void PlayerPointerView::UpdateIcon(int index) {
  if (!m_playerIconImage || m_sprites.empty()) return;
  const int i = std::clamp(index, 0, static_cast<int>(m_sprites.size()) - 1);
  m_playerIconImage->SetSprite(m_sprites[static_cast<std::size_t>(i)]);
  m_playerIconImage->SetColor(kIconColours[static_cast<std::size_t>(i) % std::size(kIconColours)]);
}

void PlayerPointerView::SetTarget(engine::Transform* target) { m_targetTransform = target; }

void PlayerPointerView::FillFromOwner() {
  const auto* owner = m_networkView ? m_networkView->Owner() : nullptr;
  if (!m_PlayerNameWasSet && owner) {
    SetPlayerName(owner->nickName);
    m_PlayerNameWasSet = true;
  }
  if (m_networkView) UpdateIcon(m_networkView->OwnerActorNr());
}

void PlayerPointerView::Start() {
  if (m_canvasGroup) m_canvasGroup->SetAlpha(0.0f);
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
  if (!m_referenceTransform || !m_targetTransform || (m_fadeDistance.x <= 0.0f && m_fadeDistance.y <= 0.0f)) {
    if (m_canvasGroup) m_canvasGroup->SetAlpha(1.0f);
    return;
  }
  const Vector3 reference = m_referenceTransform->Position();
  const Vector3 target = m_targetTransform->Position();
  const float d = Vector3::Distance(reference, target);
  const float x = m_fadeDistance.x, y = m_fadeDistance.y;
  const float alpha = x == y ? 1.0f : 1.0f - Mathf::Clamp01((d - x) / (y - x));
  if (m_canvasGroup) m_canvasGroup->SetAlpha(alpha);
  Vector3 direction = d <= 0.00001f ? Vector3::Zero() : (reference - target) / d;
  engine::Quaternion look = direction.SqrMagnitude() > 0.0f ? engine::Quaternion::LookRotation(direction)
                                                            : engine::Quaternion::Identity();
  look.y = -look.y;
  transform()->SetRotation(look);
  if (m_holder && y > 0.0f) {
    const float s1 = m_sizeByDistance.x, s2 = m_sizeByDistance.y;
    m_holder->SetLocalScale(m_defaultScale * (s1 + (s2 - s1) * Mathf::Clamp01(d / y)));
  }
}

}  // namespace multiplayer
