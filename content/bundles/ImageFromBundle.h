#pragma once
// ImageFromBundle: shows a picture of a framework bundle on its own image, again after
// each language change when the bundle is a language's.

#include <string>

#include "content/bundles/BundleBehaviour.h"
#include "content/localization/Languages.h"
#include "engine/core/Action.h"

namespace content {

class ImageFromBundle : public BundleBehaviour {
 public:
  void OnEnable() override;
  void OnDisable() override;
  void Refresh(Languages::Language ignored);

  std::string sprite_name;
  int bundle = 0;

 protected:
  void Init() override {}

 private:
  engine::Action<Languages::Language> handler_;
};

}  // namespace content
