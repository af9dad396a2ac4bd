/*
 * Writes reported load progress into a text label, listening to the loader's event only between
 * OnEnable and OnDisable.
 */
#include "content/scenes/wyn/LoadingPercent.h"

#include <cstdio>

#include "content/scenes/wyn/SceneLoaderBase.h"
#include "engine/core/GameObject.h"

namespace content::wyn {

void LoadingPercent::Awake() { percent_field = gameObject()->GetComponent<engine::Text>(); }
void LoadingPercent::OnEnable() {
  // Clears the text left from an earlier load until the first report comes.
  if (percent_field) percent_field->SetText({});
  SceneLoaderBase::OnLoadProgressChange() += engine::Action<float>::Bind(this, &LoadingPercent::UpdatePercent);
}
void LoadingPercent::OnDisable() {
  SceneLoaderBase::OnLoadProgressChange() -= engine::Action<float>::Bind(this, &LoadingPercent::UpdatePercent);
}
void LoadingPercent::UpdatePercent(float progress) {
  if (!percent_field) return;
  char text[32];
  // The doubled percent sign prints one; 0.453 gives "45.3%".
  std::snprintf(text, sizeof text, "%.1f%%", static_cast<double>(progress) * 100.0);
  percent_field->SetText(text);
}

}  // namespace content::wyn
