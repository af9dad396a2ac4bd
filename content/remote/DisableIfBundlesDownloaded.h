#pragma once
// DisableIfBundlesDownloaded: a prompt to download the additional content, shown while
// the last preloader run did not complete it; its button asks, and on yes runs the
// preloader scene again.

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace content::Temporary {

class DisableIfBundlesDownloaded : public engine::Behaviour {
 public:
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;
  void OnButtonClicked();

  std::string m_preloadSceneName = "Preloader";
  engine::Ref<engine::RectTransform> m_holder;
  engine::Ref<engine::Button> m_button;
  engine::Ref<engine::Image> m_image;

 private:
  engine::Action<> handler_;
};

}  // namespace content::Temporary
