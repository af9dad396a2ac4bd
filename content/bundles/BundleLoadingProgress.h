#pragma once
// BundleLoadingProgress: shows a bundle's download on a filled image and a percent text
// (" " once it is done, then OnDone on the next frame). LanguageBundleProgress shows
// the language download on the language button: grey with the target's flag while it
// loads, white again when it is done.

#include <memory>

#include "content/bundles/BundleBehaviour.h"
#include "content/bundles/ManagedBundle.h"
#include "content/localization/LangButton.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace content {

class BundleLoadingProgress : public BundleBehaviour {
 public:
  // The percent text for a progress: " " at 1, else the whole percent ("99%").
  static std::string PercentText(float progress);

  void Update() override;
  virtual void OnDone() {}

  int bundle = 0;
  engine::Ref<engine::Image> progress;
  engine::Ref<engine::Text> percent;
  std::shared_ptr<ManagedBundle> managedBundle;
  float lastValue = -1.0f;

 protected:
  void Init() override;
};

class LanguageBundleProgress : public BundleLoadingProgress {
 public:
  void Start() override;
  void OnDestroy() override;
  void OnTargetChanged(Languages::Language language);
  void OnDone() override;

  engine::Ref<LangButton> langButton;

 protected:
  void Init() override;

 private:
  engine::Action<Languages::Language> handler_;
};

}  // namespace content
