/*
 * Keeps an index into a material list and puts the chosen material on the renderer whenever the
 * index is moved. Awake shows the first choice, so the renderer and list should be filled before
 * it runs.
 */
#include "devtools/showroom/MaterialPreviewController.h"

#include "engine/render/Renderer.h"

namespace devtools {

void MaterialPreviewController::Awake() { ShowCurrent(); }

std::shared_ptr<engine::Material> MaterialPreviewController::GetCurrent() const {
  if (m_index < 0 || m_index >= static_cast<int>(m_materials.size())) return nullptr;
  return m_materials[static_cast<std::size_t>(m_index)];
}

std::shared_ptr<engine::Material> MaterialPreviewController::GetCurrentFromRenderer() const {
  return m_renderer ? m_renderer->SharedMaterial() : nullptr;
}

void MaterialPreviewController::ShowCurrent() {
  if (!m_renderer) return;
  if (std::shared_ptr<engine::Material> material = GetCurrent()) {
    m_renderer->SetSharedMaterial(std::move(material));
  } else {
    // With no material at the index the renderer's list is emptied, so the previous material does
    // not linger.
    m_renderer->SetSharedMaterials({});
  }
}

// The index is stored unchecked; one outside the list shows no material until a later move brings
// it back.
void MaterialPreviewController::MoveTo(int index) {
  m_index = index;
  ShowCurrent();
}

void MaterialPreviewController::MoveNext(int steps) {
  const int count = static_cast<int>(m_materials.size());
  if (count < 2 || steps == 0) return;
  // The remainder can be negative in C++, hence the added count: from index 0 of 3, a step of -1
  // gives (-1 + 3) % 3 = 2. Steps larger than the list wrap as well.
  m_index = ((m_index + steps) % count + count) % count;
  ShowCurrent();
}

void MaterialPreviewController::MovePrevious(int steps) { MoveNext(-steps); }

}  // namespace devtools
