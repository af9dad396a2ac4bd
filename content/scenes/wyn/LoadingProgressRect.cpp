/*
 * Stretches a rectangle by moving its right anchor whenever the loader reports progress, with the
 * subscription paired across OnEnable and OnDisable.
 */
#include "content/scenes/wyn/LoadingProgressRect.h"

#include "content/scenes/wyn/SceneLoaderBase.h"
#include "engine/core/GameObject.h"

namespace content::wyn {

// The cast leaves rect null on an object with a plain transform.
void LoadingProgressRect::Awake() { rect = dynamic_cast<engine::RectTransform*>(transform()); }
void LoadingProgressRect::OnEnable() {
  if (rect) rect->SetAnchorMax({0.0f, 1.0f});
  SceneLoaderBase::OnLoadProgressChange() +=
      engine::Action<float>::Bind(this, &LoadingProgressRect::OnLoadProgressChange);
}
void LoadingProgressRect::OnDisable() {
  SceneLoaderBase::OnLoadProgressChange() -=
      engine::Action<float>::Bind(this, &LoadingProgressRect::OnLoadProgressChange);
}
void LoadingProgressRect::OnLoadProgressChange(float progress) {
  // 0.45 puts the right anchor at 45% of the parent's width.
  if (rect) rect->SetAnchorMax({progress, 1.0f});
}

}  // namespace content::wyn
