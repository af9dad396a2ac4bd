/*
 * Copies each reported load progress into an image's fill amount, subscribing in OnEnable and
 * unsubscribing in OnDisable.
 */
#include "content/scenes/wyn/LoadingIndicator.h"

#include "content/scenes/wyn/SceneLoaderBase.h"
#include "engine/core/GameObject.h"

namespace content::wyn {

// May find no image; the later uses therefore test indicator first.
void LoadingIndicator::Awake() { indicator = gameObject()->GetComponent<engine::Image>(); }
void LoadingIndicator::OnEnable() {
  if (indicator) indicator->SetFillAmount(0.0f);
  SceneLoaderBase::OnLoadProgressChange() += engine::Action<float>::Bind(this, &LoadingIndicator::UpdateIndicator);
}
void LoadingIndicator::OnDisable() {
  // Must name the same object and method as the subscription.
  SceneLoaderBase::OnLoadProgressChange() -= engine::Action<float>::Bind(this, &LoadingIndicator::UpdateIndicator);
}
void LoadingIndicator::UpdateIndicator(float progress) {
  if (indicator) indicator->SetFillAmount(progress);
}

}  // namespace content::wyn
