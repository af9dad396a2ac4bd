#pragma once
// MapSelectionHandler: the map chooser. The chooser's list, prices and rents come
// with the garage's map selection; for now the chosen map is the one stored under
// "SelectedMap" when the player owns it, else the first map of the catalogue's offer
// that the player owns, and
// LoadSelectedMap starts the ride on it.

#include <memory>
#include <string>

#include "engine/core/Behaviour.h"

namespace driving {
class MapConfig;
}

namespace garage {

class MapSelectionHandler : public engine::Behaviour {
 public:
  std::string m_selectedMapPrefsKey = "SelectedMap";

  // The chosen map, or null without maps.
  std::shared_ptr<driving::MapConfig> SelectedMap() const;
  // Makes the chosen map the session's and switches to its scene through the loading
  // screen. Nothing (logged) without a map or a session.
  void LoadSelectedMap();
};

}  // namespace garage
