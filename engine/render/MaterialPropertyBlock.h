#pragma once
// MaterialPropertyBlock: per-renderer values that override its materials'
// properties of the same names when it is drawn, without making material copies
// (Renderer::SetPropertyBlock). A property the block does not hold falls back to
// the material.

#include <memory>
#include <string_view>

#include "engine/render/MaterialProperties.h"

namespace engine {

class MaterialPropertyBlock {
 public:
  void SetColor(std::string_view name, const Color& value) { properties_.SetColor(name, value); }
  void SetVector(std::string_view name, const Vector4& value) { properties_.SetVector(name, value); }
  void SetFloat(std::string_view name, float value) { properties_.SetFloat(name, value); }
  void SetTexture(std::string_view name, std::shared_ptr<Texture> value) { properties_.SetTexture(name, std::move(value)); }

  // Zero values (and no texture) for names the block does not hold.
  Color GetColor(std::string_view name) const { return ToColor(GetVector(name)); }
  Vector4 GetVector(std::string_view name) const { return properties_.FindVector(name).value_or(Vector4::Zero()); }
  float GetFloat(std::string_view name) const { return properties_.FindFloat(name).value_or(0.0f); }
  std::shared_ptr<Texture> GetTexture(std::string_view name) const {
    return properties_.FindTexture(name).value_or(nullptr);
  }

  bool IsEmpty() const { return properties_.Empty(); }
  void Clear() { properties_.Clear(); }
  const MaterialProperties& Properties() const { return properties_; }

 private:
  MaterialProperties properties_;
};

}  // namespace engine
