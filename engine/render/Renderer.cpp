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
  if (materials_.front() != instance_) {
    instance_ = std::make_shared<engine::Material>(*materials_.front());
    materials_.front() = instance_;
  }
  return instance_;
}

void Renderer::OnEnable() { Registry().push_back(this); }
void Renderer::OnDisable() { std::erase(Registry(), this); }
const std::vector<Renderer*>& Renderer::AllEnabled() { return Registry(); }

}  // namespace engine
