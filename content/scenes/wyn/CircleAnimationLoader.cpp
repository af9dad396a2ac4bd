/*
 * Turns a progress value into a handle's z rotation, clamping it first: by default 0.25 gives -90
 * degrees and 2 gives -360.
 */
#include "content/scenes/wyn/CircleAnimationLoader.h"

#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"

namespace content::wyn {

void CircleAnimationLoader::SetValue(float value) {
  if (!m_rotateHandle) return;
  const float angle = engine::Mathf::Lerp(m_from, m_to, engine::Mathf::Clamp01(value));
  m_rotateHandle->SetRotation(engine::Quaternion::Euler(0.0f, 0.0f, angle));
}

}  // namespace content::wyn
