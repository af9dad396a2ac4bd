#pragma once
// Renderer: what makes a game object visible. It can be switched on and off
// (SetEnabled), draws with a list of materials (material i draws sub-mesh i), and
// may carry a property block that overrides its materials' values for it alone.
// The game object's layer decides which cameras see it (Camera::CullingMask).

#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/math/Bounds.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialPropertyBlock.h"

namespace engine {

class Renderer : public Behaviour {
 public:
  using MaterialList = std::vector<std::shared_ptr<engine::Material>>;

  const MaterialList& SharedMaterials() const { return materials_; }
  void SetSharedMaterials(MaterialList materials) { materials_ = std::move(materials); }
  // The first material (null when there is none).
  std::shared_ptr<engine::Material> SharedMaterial() const;
  // Replaces the first material (adding it to an empty list).
  void SetSharedMaterial(std::shared_ptr<engine::Material> material);
  // The renderer's own copy of its first material, made on first use so that
  // changing it leaves the other users of the shared material alone.
  std::shared_ptr<engine::Material> Material();

  // An empty block removes the overrides.
  void SetPropertyBlock(const MaterialPropertyBlock& block) { block_ = block; }
  // Copies the renderer's overrides into `block`.
  void GetPropertyBlock(MaterialPropertyBlock& block) const { block = block_; }
  bool HasPropertyBlock() const { return !block_.IsEmpty(); }
  const MaterialPropertyBlock& PropertyBlock() const { return block_; }

  // Overrides for the material at one index alone (a negative index is ignored). While
  // a material has a block of its own, that block replaces the whole-renderer one for it.
  void SetPropertyBlock(const MaterialPropertyBlock& block, int materialIndex);
  // Copies the material's own overrides into `block` (empty when it has none).
  void GetPropertyBlock(MaterialPropertyBlock& block, int materialIndex) const;
  bool HasPropertyBlock(int materialIndex) const;
  // What the material at the index is drawn with: its own block, else the
  // whole-renderer block, else null.
  const MaterialPropertyBlock* PropertyBlockFor(int materialIndex) const;

  // World-space bounds of what it draws.
  virtual engine::Bounds Bounds() const = 0;

  void OnEnable() override;
  void OnDisable() override;

  // Enabled renderers on active objects, in the order they were enabled.
  static const std::vector<Renderer*>& AllEnabled();

 private:
  MaterialList materials_;
  std::shared_ptr<engine::Material> instance_;  // the copy Material() made
  MaterialPropertyBlock block_;
  std::vector<MaterialPropertyBlock> materialBlocks_;  // by material index
};

}  // namespace engine
