/*
 * Resolves a material's values in two steps, first its own table, then the default the shader
 * declares, with zero when neither applies. Every lookup relies on shader_ being non-null, which
 * the constructor and SetShader preserve.
 */
#include "engine/render/Material.h"

namespace engine {
namespace {

const Shader* OrUnlit(const Shader* shader) { return shader ? shader : Shader::Find("Unlit"); }

}  // namespace

// shader_ is declared before name_ and blend_, so it is initialised first and they can read from
// it.
Material::Material(const Shader* shader) : shader_(OrUnlit(shader)), name_(shader_->Name()), blend_(shader_->DefaultBlend()) {}

Material::Material(std::string_view shaderName) : Material(Shader::Find(shaderName)) {}

// Replaces any earlier SetBlend choice with the new shader's default; the name stays.
void Material::SetShader(const Shader* shader) {
  if (!shader) return;
  shader_ = shader;
  blend_ = shader->DefaultBlend();
}

Vector4 Material::GetVector(std::string_view name) const {
  if (auto v = properties_.FindVector(name)) return *v;
  const ShaderProperty* p = shader_->FindProperty(name);
  return p && p->type == ShaderPropertyType::Color ? p->defaultValue : Vector4::Zero();
}

float Material::GetFloat(std::string_view name) const {
  if (auto v = properties_.FindFloat(name)) return *v;
  const ShaderProperty* p = shader_->FindProperty(name);
  return p && p->type == ShaderPropertyType::Float ? p->defaultValue.x : 0.0f;
}

std::shared_ptr<Texture> Material::GetTexture(std::string_view name) const {
  return properties_.FindTexture(name).value_or(nullptr);
}

bool Material::HasProperty(std::string_view name) const {
  return shader_->FindProperty(name) || properties_.FindVector(name) || properties_.FindFloat(name) ||
         properties_.FindTexture(name);
}

}  // namespace engine
