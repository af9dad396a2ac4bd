/*
 * Picks one of four settings links by platform and by openTermsOfUse, afresh at start and on each
 * click. Every platform other than the iPhone player gets the Android links.
 */
#include "framework/ui/OpenPolicyURL.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "framework/settings/WYNSettings.h"

namespace framework {

std::string OpenPolicyURL::GetURL() const {
  const WYNSettingsData& settings = WYNSettings::Settings();
  if (engine::Application::Platform() == engine::RuntimePlatform::IPhonePlayer) {
    return openTermsOfUse ? settings.ios_terms_url : settings.ios_policy_url;
  }
  return openTermsOfUse ? settings.android_terms_url : settings.android_policy_url;
}

void OpenPolicyURL::Start() {
  // Deactivates the whole object, not just this component.
  if (GetURL().empty()) gameObject()->SetActive(false);
}

void OpenPolicyURL::Click(engine::PointerEventData&) { engine::Application::OpenURL(GetURL()); }

}  // namespace framework
