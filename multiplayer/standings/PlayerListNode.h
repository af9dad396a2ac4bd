#pragma once
// PlayerListNode: one row of the race standings: the player's name and the distance
// to the local player along the road, in metres and kilometres or in feet and miles
// (the speed unit chosen in the settings, read whenever the row is enabled). Made
// from the template "PlayerListNode".

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Image;
class RectTransform;
class Text;
}  // namespace engine

namespace multiplayer {

class PlayerListNode : public engine::Behaviour {
 public:
  static constexpr const char* kTemplatePath = "PlayerListNode";

  engine::Ref<engine::RectTransform> root;
  engine::Ref<engine::Text> playerName;
  engine::Ref<engine::Text> distance;
  engine::Ref<engine::Image> background;
  int playerNumber = -1;
  int _speedUnit = 0;  // 0 metric, else imperial

  int Distance() const { return distance_; }
  // Stores the distance (whole metres) and shows it in the row's unit.
  void SetDistance(int metres);
  void SetDistance(const std::string& text);
  // The local player's row: green, with black texts.
  void Highlight();
  void SetPlayerIndex(int number) { playerNumber = number; }
  int GetPlayerIndex() const { return playerNumber; }
  // Shown as plain text, cut to 16 characters.
  void SetPlayerNickname(const std::string& nickname);
  void SetAsFirstSibling();
  void SetSiblingIndex(int index);

  // The distance as a row shows it: "200m", "1.50km", "984ft", "0.93mi".
  static std::string FormatDistance(int metres, int speedUnit);
  static void RegisterTemplate();

  void OnEnable() override;

 private:
  int distance_ = 0;
};

}  // namespace multiplayer
