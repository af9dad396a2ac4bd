/*
 * Keeps a renderer's material list and property blocks, and a shared list of the enabled
 * renderers. The list holds plain pointers and owns nothing, so OnDisable has to run before a
 * renderer goes away.
 */
#include "engine/render/Renderer.h"

#include <algorithm>

namespace engine {
namespace {

std::vector<Renderer*>& Registry() {
  static std::vector<Renderer*> list;
  return list;
}

}  // namespace

std::shared_ptr<engine::Material> Renderer::SharedMaterial() const {
  return materials_.empty() ? nullptr : materials_.front();
}

void Renderer::SetSharedMaterial(std::shared_ptr<engine::Material> material) {
  if (materials_.empty()) {
    materials_.push_back(std::move(material));
  } else {
    materials_.front() = std::move(material);
  }
}

std::shared_ptr<engine::Material> Renderer::Material() {
  if (materials_.empty() || !materials_.front()) return nullptr;
  // A copy is made unless the first slot already holds the renderer's own one. After
  // SetSharedMaterial puts in another material, the next call copies that one and replaces the old
  // instance.
  if (materials_.front() != instance_) {
    instance_ = std::make_shared<engine::Material>(*materials_.front());
    materials_.front() = instance_;
  }
  return instance_;
}

void Renderer::SetPropertyBlock(const MaterialPropertyBlock& block, int materialIndex) {
  if (materialIndex < 0) return;
  const auto index = static_cast<std::size_t>(materialIndex);
  if (index >= materialBlocks_.size()) {
    // An empty block beyond the end has nothing to remove, so the list does not grow. A filled
    // block at index 2 of an empty list makes three entries, and the empty 0 and 1 count as having
    // no block.
    if (block.IsEmpty()) return;
    materialBlocks_.resize(index + 1);
  }
  materialBlocks_[index] = block;
}

void Renderer::GetPropertyBlock(MaterialPropertyBlock& block, int materialIndex) const {
  if (HasPropertyBlock(materialIndex)) {
    block = materialBlocks_[static_cast<std::size_t>(materialIndex)];
  } else {
    block.Clear();
  }
}

bool Renderer::HasPropertyBlock(int materialIndex) const {
  return materialIndex >= 0 && static_cast<std::size_t>(materialIndex) < materialBlocks_.size() &&
         !materialBlocks_[static_cast<std::size_t>(materialIndex)].IsEmpty();
}

// The pointer leads into this renderer, and a later SetPropertyBlock may change or move what it
// points to.
const MaterialPropertyBlock* Renderer::PropertyBlockFor(int materialIndex) const {
  if (HasPropertyBlock(materialIndex)) return &materialBlocks_[static_cast<std::size_t>(materialIndex)];
  return block_.IsEmpty() ? nullptr : &block_;
}

void Renderer::OnEnable() { Registry().push_back(this); }
void Renderer::OnDisable() { std::erase(Registry(), this); }
const std::vector<Renderer*>& Renderer::AllEnabled() { return Registry(); }

}  // namespace engine
