#pragma once
// MaterialPreviewController: shows one of a list of materials on a renderer and steps
// through them (wrapping around). With fewer than two materials stepping does nothing.

#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Material;
class Renderer;
}  // namespace engine

namespace devtools {

class MaterialPreviewController : public engine::Behaviour {
 public:
  std::vector<std::shared_ptr<engine::Material>> m_materials;
  engine::Ref<engine::Renderer> m_renderer;
  int m_index = 0;

  void Awake() override;

  void MoveTo(int index);
  void MoveNext(int steps);
  void MovePrevious(int steps);
  void Next() { MoveNext(1); }
  void Previous() { MovePrevious(1); }
  // The material at m_index; null when out of range.
  std::shared_ptr<engine::Material> GetCurrent() const;
  std::shared_ptr<engine::Material> GetCurrentFromRenderer() const;

 private:
  void ShowCurrent();
};

}  // namespace devtools
