/*
 * Polls a bundle's progress every Update and redraws when the value has changed. Init finds the
 * bundle, and reaching 1 schedules OnDone. The language variant adds an event: Start subscribes to
 * the storage's target change, which shows the flag image and greys the button, and OnDone undoes
 * both.
 */
#include "content/bundles/BundleLoadingProgress.h"

#include <cmath>

#include "content/bundles/BundlesManager.h"
#include "content/bundles/LocalizationBundles.h"
#include "content/localization/LocalizationManager.h"
#include "engine/core/GameObject.h"
#include "framework/timing/NextFrameCall.h"

namespace content {

std::string BundleLoadingProgress::PercentText(float value) {
  if (value == 1.0f) return " ";
  // Rounded down, so an unfinished download does not read as complete: 0.999 gives "99%".
  return std::to_string(static_cast<int>(std::floor(value * 100.0f))) + "%";
}

void BundleLoadingProgress::Init() { managedBundle = BundlesManager::GetBundle(bundle); }

void BundleLoadingProgress::Update() {
  if (!managedBundle) return;
  const float p = managedBundle->progress();
  // lastValue starts at -1, outside the progress range, so a first progress of 0 is drawn too.
  // Once it holds 1, OnDone is not scheduled again unless the progress changes and returns to 1.
  if (p == lastValue) return;
  if (progress) progress->SetFillAmount(p);
  if (percent) percent->SetText(PercentText(p));
  if (p == 1.0f) {
    // The component may be destroyed before the next frame, so the call goes through a checked Ref
    // and not through this.
    engine::Ref<BundleLoadingProgress> self(this);
    framework::NextFrameCall::Add([self] {
      if (self) self->OnDone();
    });
  }
  lastValue = p;
}

void LanguageBundleProgress::Init() {
  BundleLoadingProgress::Init();
  langButton = gameObject()->GetComponent<LangButton>();
  // An image assigned beforehand wins, then one on this object, then one among its children; the
  // text below is chosen the same way.
  if (!progress) progress = gameObject()->GetComponent<engine::Image>();
  if (!progress) progress = gameObject()->GetComponentInChildren<engine::Image>(true);
  if (progress) progress->gameObject()->SetActive(false);
  if (!percent) percent = gameObject()->GetComponent<engine::Text>();
  if (!percent) percent = gameObject()->GetComponentInChildren<engine::Text>(true);
}

void LanguageBundleProgress::Start() {
  // With another kind of storage the cast gives null and the component does not subscribe.
  if (auto* storage = dynamic_cast<LocalizationBundles*>(LocalizationManager::storage())) {
    engine::Ref<LanguageBundleProgress> self(this);
    // Kept in a member because OnDestroy needs the same action to remove it.
    handler_ = engine::Action<Languages::Language>([self](Languages::Language language) {
      if (self) self->OnTargetChanged(language);
    });
    storage->OnTargetChanged += handler_;
  }
}

void LanguageBundleProgress::OnDestroy() {
  if (auto* storage = dynamic_cast<LocalizationBundles*>(LocalizationManager::storage())) storage->OnTargetChanged -= handler_;
}

void LanguageBundleProgress::OnTargetChanged(Languages::Language language) {
  if (langButton && langButton->GetButtonImage()) langButton->GetButtonImage()->SetColor(engine::Color(0.5f, 0.5f, 0.5f, 1.0f));
  if (progress) {
    progress->gameObject()->SetActive(true);
    if (langButton) progress->SetSprite(langButton->GetLangSprite(language));
  }
  SetEnabled(true);
}

void LanguageBundleProgress::OnDone() {
  if (langButton && langButton->GetButtonImage()) langButton->GetButtonImage()->SetColor(engine::Color(1.0f, 1.0f, 1.0f, 1.0f));
  if (progress) {
    progress->SetSprite(nullptr);
    progress->gameObject()->SetActive(false);
  }
}

}  // namespace content
