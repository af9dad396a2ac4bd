#pragma once
// MapConfig: a map's data asset, keyed by its scene name (assets/Maps/<scene>.json),
// and MapRecordsSaveData, the player's best results on it.

#include <memory>
#include <string>
#include <utility>

#include "engine/core/TimeSpan.h"
#include "framework/data/JsonRecord.h"

namespace driving {

class MapConfig {
 public:
  std::string m_sceneName;
  std::string m_displayName;
  bool m_remoteContent = false;
  int m_price = 0;
  int m_rentPrice = 0;
  std::pair<int, int> m_dayBounds{0, 0};
  std::string m_previewSpriteReference;
  std::string m_previewSpriteReference_black;
  int m_analyticsId = 0;
  // Which road definition (assets/Roads/) the map's scene is built around.
  std::string m_road;
  int m_idHash = 0;

  static std::shared_ptr<MapConfig> Load(const std::string& sceneName);
  void Awake();

  int id() const { return m_idHash; }
  const std::string& sceneName() const { return m_sceneName; }
  const std::string& displayName() const { return m_displayName; }
  bool isRemoteContent() const { return m_remoteContent; }
  int buyPrice() const { return m_price; }
  int rentPrice() const { return m_rentPrice; }
  bool canBeRented() const { return m_rentPrice > 0; }
  const std::string& previewSpriteReference() const { return m_previewSpriteReference; }
  const std::string& previewSpriteReferenceBlack() const { return m_previewSpriteReference_black; }
  int analyticsId() const { return m_analyticsId; }
  void SetBuyPrice(int price) { m_price = price; }
  void SetRentPrice(int price) { m_rentPrice = price; }

  static int StringToId(const std::string& s);
  std::string GetRecordsPrefsKey() const { return GetRecordsPrefsKey(m_sceneName); }
  std::string GetOldMaxScorePrefsKey() const { return GetOldMaxScorePrefsKey(m_sceneName); }
  std::string GetOldMaxDriftPrefsKey() const { return GetOldMaxDriftPrefsKey(m_sceneName); }
  std::string GetOldMaxSpeedPrefsKey() const { return GetOldMaxSpeedPrefsKey(m_sceneName); }
  static std::string GetRecordsPrefsKey(const std::string& scene) { return scene + "_Records"; }
  static std::string GetOldMaxScorePrefsKey(const std::string& scene) { return "HighScore" + scene; }
  static std::string GetOldMaxDriftPrefsKey(const std::string& scene) { return "MaxDrift" + scene; }
  static std::string GetOldMaxSpeedPrefsKey(const std::string& scene) { return "MaxSpeed" + scene; }
};
JSON_RECORD(MapConfig, m_sceneName, m_displayName, m_remoteContent, m_price, m_rentPrice, m_dayBounds,
            m_previewSpriteReference, m_previewSpriteReference_black, m_analyticsId, m_road)

struct MapRecordsSaveData {
  std::string id;  // the scene name
  int maxScore = 0;
  int maxDrift = 0;
  int maxSpeed = 0;

  MapRecordsSaveData() = default;
  MapRecordsSaveData(std::string id, int maxScore, int maxDrift, int maxSpeed)
      : id(std::move(id)), maxScore(maxScore), maxDrift(maxDrift), maxSpeed(maxSpeed) {}
};
JSON_RECORD(MapRecordsSaveData, id, maxScore, maxDrift, maxSpeed)

// Ownership and rent answers for a map.
class MapUtils {
 public:
  // True for a present config with a scene name; otherwise logs "Provided MapConfig is null or empty.".
  static bool ValidateMapConfig(const MapConfig* config);
  // Free (price 0 or less) or bought (the integer under the scene name is above 0).
  static bool IsMapPurchased(const MapConfig* config);
  // True while the rent store holds a running rent under the map's rent key; the second
  // form also gives the time left (zero without a rent) and is true only when it is above zero.
  static bool IsMapRented(const MapConfig* config);
  static bool IsMapRented(const MapConfig* config, engine::TimeSpan& timeLeft);
};

}  // namespace driving
