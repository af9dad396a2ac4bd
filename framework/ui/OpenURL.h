#pragma once
// OpenURL: a click opens a web page in the system browser; on iOS the override link
// when one is set.

#include <string>

#include "framework/ui/PointerClickBase.h"

namespace framework {

class OpenURL : public PointerClickBase {
 public:
  std::string URL = "https://laneshift.example";
  std::string overrideForIOS;

  // The link a click opens on this platform.
  const std::string& GetURL() const;

 protected:
  void Click(engine::PointerEventData& data) override;
};

}  // namespace framework
