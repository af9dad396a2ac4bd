/*
 * Reads the run-wide debug flag once at start and deactivates its own object when it is off.
 */
#include "devtools/debug/DebugGamePanel.h"

#include "devtools/debug/Buffer.h"
#include "engine/core/GameObject.h"

namespace devtools {

void DebugGamePanel::Start() {
  if (!Buffer::DebugEnabled()) gameObject()->SetActive(false);
}

}  // namespace devtools
