#pragma once
// MapSettings: a map scene's own note of its name, price and whether its scene is
// remote content. Nothing reads it: the maps are described by MapConfig.

#include <string>

#include "engine/core/Behaviour.h"

namespace content::Temporary {

class MapSettings : public engine::Behaviour {
 public:
  const std::string& sceneName() const { return m_sceneName; }
  int price() const { return m_price; }
  bool isRemoteContent() const { return m_remoteContent; }

  std::string m_sceneName;
  int m_price = 0;
  bool m_remoteContent = false;
};

}  // namespace content::Temporary
