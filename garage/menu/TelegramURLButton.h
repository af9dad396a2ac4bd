#pragma once
// TelegramURLButton: the link to the game's community channel: the Russian channel
// when the system speaks Russian, the international one otherwise.

#include <string>

#include "framework/ui/PointerClickBase.h"

namespace garage {

class TelegramURLButton : public framework::PointerClickBase {
 public:
  std::string enUrl;
  std::string ruUrl;

 protected:
  void Click(engine::PointerEventData& data) override;
};

}  // namespace garage
