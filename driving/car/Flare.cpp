/*
 * Holds one brightness value and writes it into the renderer's property block on waking and on
 * each change.
 */
#include "driving/car/Flare.h"

#include "engine/core/GameObject.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/Renderer.h"

namespace driving {

void Flare::Awake() { Apply(); }

void Flare::SetBrightness(float value) {
  if (value == brightness) return;
  brightness = value;
  Apply();
}

void Flare::Apply() {
  auto* renderer = GetComponent<engine::Renderer>();
  if (!renderer) return;
  engine::MaterialPropertyBlock block;
  // Read back first, so other overrides in the block survive.
  renderer->GetPropertyBlock(block);
  block.SetFloat("_Brightness", brightness);
  renderer->SetPropertyBlock(block);
}

}  // namespace driving
