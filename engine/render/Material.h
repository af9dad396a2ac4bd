#pragma once
// Material: a built-in shader with named property values. Colours and vectors
// share one table ("_Color", "_FreshnelColor"), next to floats ("_Glossiness",
// "_Brightness", "_Rotation") and textures ("_MainTex"). A property the material
// does not set reads as the shader's default, else as zero (and no texture).
// Materials are shared between renderers through std::shared_ptr; copying one
// makes an independent material with the same shader and values.

#include <memory>
#include <string>
#include <string_view>

#include "engine/math/Color.h"
#include "engine/math/Vector4.h"
#include "engine/render/MaterialProperties.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"

namespace engine {

class Material {
 public:
  // A null shader (or an unknown name, logged) falls back to "Unlit".
  explicit Material(const Shader* shader);
  explicit Material(std::string_view shaderName);
  Material(const Material& other) = default;
  Material& operator=(const Material& other) = default;

  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const Shader& GetShader() const { return *shader_; }
  // Values set on the material stay; a null shader is ignored.
  void SetShader(const Shader* shader);

  void SetColor(std::string_view name, const Color& value) { properties_.SetColor(name, value); }
  Color GetColor(std::string_view name) const { return ToColor(GetVector(name)); }
  void SetVector(std::string_view name, const Vector4& value) { properties_.SetVector(name, value); }
  Vector4 GetVector(std::string_view name) const;
  void SetFloat(std::string_view name, float value) { properties_.SetFloat(name, value); }
  float GetFloat(std::string_view name) const;
  // A null texture draws as white.
  void SetTexture(std::string_view name, std::shared_ptr<Texture> texture) { properties_.SetTexture(name, std::move(texture)); }
  std::shared_ptr<Texture> GetTexture(std::string_view name) const;
  // True when the shader declares the property or the material holds a value for it.
  bool HasProperty(std::string_view name) const;

  // "_Color" and "_MainTex".
  Color MainColor() const { return GetColor("_Color"); }
  void SetMainColor(const Color& value) { SetColor("_Color", value); }
  std::shared_ptr<Texture> MainTexture() const { return GetTexture("_MainTex"); }
  void SetMainTexture(std::shared_ptr<Texture> texture) { SetTexture("_MainTex", std::move(texture)); }

  // How the material blends over what is drawn before it (the shader's choice by
  // default). Opaque materials draw first, front to back; the others after them,
  // back to front, without writing depth.
  BlendMode Blend() const { return blend_; }
  void SetBlend(BlendMode mode) { blend_ = mode; }

  const MaterialProperties& Properties() const { return properties_; }

 private:
  const Shader* shader_;
  std::string name_;
  MaterialProperties properties_;
  BlendMode blend_;
};

}  // namespace engine
