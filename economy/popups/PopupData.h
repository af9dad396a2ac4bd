#pragma once
// PopupData: the announcement popups of the menu, the data asset "PopupData" of the
// remote content catalogue:
//   {"popupData":[{"id":1,"templateReference":"Popups/SoonRoads","startDelay":1.5,"showDuration":6}]}
// Each popup names the remote template that carries its SoonPopup, the seconds before
// it shows and the seconds it stays.

#include <string>
#include <vector>

#include "framework/data/JsonRecord.h"

namespace economy {

struct Popup {
  int id = 0;
  std::string templateReference;
  float startDelay = 0.0f;
  float showDuration = 0.0f;
};
JSON_RECORD(Popup, id, templateReference, startDelay, showDuration)

struct PopupData {
  static constexpr const char* kAddress = "PopupData";
  static constexpr std::size_t kMaxPopups = 32;

  std::vector<Popup> popupData;

  const std::vector<Popup>& Popups() const { return popupData; }
};
JSON_RECORD(PopupData, popupData)

inline void CheckRecordLimits(const PopupData& data) {
  engine::JsonReader::RequireAtMost(data.popupData.size(), PopupData::kMaxPopups, "popupData");
}

}  // namespace economy
