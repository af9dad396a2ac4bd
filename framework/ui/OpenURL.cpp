/*
 * Chooses the link at click time, falling back to URL on iOS when the override is empty, and
 * returns a reference into this component.
 */
#include "framework/ui/OpenURL.h"

#include "engine/core/Application.h"

namespace framework {

const std::string& OpenURL::GetURL() const {
  const bool iOS = engine::Application::Platform() == engine::RuntimePlatform::IPhonePlayer;
  return iOS && !overrideForIOS.empty() ? overrideForIOS : URL;
}

void OpenURL::Click(engine::PointerEventData&) { engine::Application::OpenURL(GetURL()); }

}  // namespace framework
