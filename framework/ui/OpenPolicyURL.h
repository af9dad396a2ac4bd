#pragma once
// OpenPolicyURL: a click opens the privacy policy (or, with openTermsOfUse, the terms
// of use) of the project settings for this platform. It hides itself from its first
// frame when that link is empty.

#include <string>

#include "framework/ui/PointerClickBase.h"

namespace framework {

class OpenPolicyURL : public PointerClickBase {
 public:
  bool openTermsOfUse = false;

  std::string GetURL() const;
  void Start() override;

 protected:
  void Click(engine::PointerEventData& data) override;
};

}  // namespace framework
