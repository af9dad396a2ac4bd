#pragma once
// OnButtonAnalytics: a button that reports a screen message ("LogScreen" with the
// button's message) when pressed.

#include <string>

#include "garage/ui/buttons/UIButtonBase.h"

namespace economy {

class OnButtonAnalytics : public garage::UIButtonBase {
 public:
  std::string _message;

 protected:
  void ButtonPressed() override;
};

}  // namespace economy
