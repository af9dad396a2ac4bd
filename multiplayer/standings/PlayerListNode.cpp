/*
 * Builds one row of the race standings and formats the distance it shows. BuildRow, registered as
 * a template builder, assembles the background and two labels and stores them in the node's
 * references, which the setters then write through. Each of those setters tests its reference
 * first, so a row that lacks a label skips that part.
 */
#include "multiplayer/standings/PlayerListNode.h"

#include <cstdio>

#include "economy/settings/SpeedMetric.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/math/Mathf.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "platform/rooms/WireReader.h"

namespace multiplayer {

namespace {

std::string TwoDecimals(double value, const char* unit) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.2f%s", value, unit);
  return buf;
}

// Pinned to the parent's left edge and stretched over its height, so x is the label's left side.
// In the 260 wide row the name covers 8 to 158 and the distance 160 to 252, without overlap.
engine::Text* Label(const char* name, engine::RectTransform* parent, float x, float width,
                    engine::TextAnchor alignment) {
  engine::RectTransform* rect = engine::RectTransform::Create(name, parent);
  rect->SetAnchors({0.0f, 0.0f}, {0.0f, 1.0f});
  rect->SetPivot({0.0f, 0.5f});
  rect->SetAnchoredPosition({x, 0.0f});
  rect->SetSizeDelta({width, 0.0f});
  auto* text = rect->gameObject()->AddComponent<engine::Text>();
  text->SetFontSize(20);
  text->SetAlignment(alignment);
  text->SetColor({1.0f, 1.0f, 1.0f, 1.0f});
  // Names come from other players: never read as markup.
  text->SetSupportRichText(false);
  return text;
}

engine::GameObject* BuildRow() {
  engine::RectTransform* rect = engine::RectTransform::Create("PlayerListNode");
  rect->SetSizeDelta({260.0f, 32.0f});
  auto* background = rect->gameObject()->AddComponent<engine::Image>();
  background->SetColor({0.0f, 0.0f, 0.0f, 0.55f});
  auto* node = rect->gameObject()->AddComponent<PlayerListNode>();
  node->root = rect;
  node->background = background;
  node->playerName = Label("playerName", rect, 8.0f, 150.0f, engine::TextAnchor::MiddleLeft);
  node->distance = Label("distance", rect, 160.0f, 92.0f, engine::TextAnchor::MiddleRight);
  return rect->gameObject();
}

}  // namespace

void PlayerListNode::RegisterTemplate() { engine::Resources::RegisterTemplate(kTemplatePath, &BuildRow); }

// Text already shown keeps its old unit until the next SetDistance(int).
void PlayerListNode::OnEnable() { _speedUnit = economy::SpeedMetric::GetSpeedUnit(); }

std::string PlayerListNode::FormatDistance(int metres, int speedUnit) {
  if (speedUnit == 0) {
    if (metres >= 1000) return TwoDecimals(metres / 1000.0, "km");
    return std::to_string(metres) + "m";
  }
  // Miles start at 1000 feet, not at a full mile: 300 metres round to 984 and give "984ft", while
  // 305 metres round to 1001 feet and give "0.19mi".
  const int feet = engine::Mathf::RoundToInt(static_cast<float>(metres) * 3.28084f);
  if (feet >= 1000) return TwoDecimals(metres * 0.000621371, "mi");
  return std::to_string(feet) + "ft";
}

void PlayerListNode::SetDistance(int metres) {
  distance_ = metres;
  if (distance) distance->SetText(FormatDistance(metres, _speedUnit));
}

// Changes only the shown text: distance_ keeps its value, 0 on a new row, and Distance() goes on
// reporting it to the sort.
void PlayerListNode::SetDistance(const std::string& text) {
  if (distance) distance->SetText(text);
}

void PlayerListNode::Highlight() {
  if (background) background->SetColor({0.0f, 1.0f, 0.0f, 1.0f});
  if (playerName) playerName->SetColor({0.0f, 0.0f, 0.0f, 1.0f});
  if (distance) distance->SetColor({0.0f, 0.0f, 0.0f, 1.0f});
}

void PlayerListNode::SetPlayerNickname(const std::string& nickname) {
  if (playerName) playerName->SetText(platform::rooms::CleanNickname(nickname));
}

void PlayerListNode::SetAsFirstSibling() { transform()->SetAsFirstSibling(); }
void PlayerListNode::SetSiblingIndex(int index) { transform()->SetSiblingIndex(index); }

}  // namespace multiplayer
