/*
 * Feeds burn values to one material slot of a mesh renderer. Awake looks up the renderer, lets
 * FindMaterial pick the slot, then fills m_propertyBlock with the current values and the mesh
 * bounds. After that the setters go through WriteFloat and WriteColor, which store the value, put
 * it in the block and raise m_requireUpdate; Update uploads the block and lowers the flag. The
 * shader pointer is shared between effects, so FindMaterial can match materials by address.
 */
#include "garage/reveal/CombustionEffect.h"

#include <algorithm>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/RunState.h"
#include "engine/math/Mathf.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"
#include "garage/reveal/CombustionShader.h"

namespace garage {

namespace {

struct SharedState {
  const engine::Shader* shader = nullptr;
};

// A null shader answers false, so the shared pointer can be tested before it has been resolved.
bool IsCombustion(const engine::Shader* shader) { return shader && shader->Name() == CombustionEffect::kShaderName; }

}  // namespace

const engine::Shader*& CombustionEffect::SharedShader() { return engine::RunState<SharedState>().shader; }

void CombustionEffect::WriteFloat(const char* name, float& field, float value, float min, float max) {
  value = engine::Mathf::Clamp(value, min, max);
  // The comparison follows the clamp, so pushing past a limit costs no upload: with progress at 1,
  // a value of 1.3 is clamped to 1 and dropped here.
  if (value == field) return;
  field = value;
  m_propertyBlock.SetFloat(name, value);
  m_requireUpdate = true;
}

// Unlike WriteFloat it does not compare, so setting the same colour again still asks for an
// upload.
void CombustionEffect::WriteColor(const char* name, engine::Color& field, const engine::Color& value) {
  field = value;
  m_propertyBlock.SetColor(name, value);
  m_requireUpdate = true;
}

void CombustionEffect::SetProgress(float value) { WriteFloat(kProgress, m_progress, value, 0.0f, 1.0f); }
void CombustionEffect::SetEdgeSize(float value) { WriteFloat(kEdgeSize, m_edgeSize, value, 0.0f, 0.2f); }
void CombustionEffect::SetFlameColor(const engine::Color& value) { WriteColor(kFlameColor, m_flameColor, value); }
void CombustionEffect::SetBurnoutColor(const engine::Color& value) { WriteColor(kBurnoutColor, m_burnoutColor, value); }
void CombustionEffect::SetBurnoutThickness(float value) {
  WriteFloat(kBurnoutThickness, m_burnoutThickness, value, 0.0f, 10.0f);
}
void CombustionEffect::SetBurnoutStrength(float value) {
  WriteFloat(kBurnoutStrength, m_burnoutStrength, value, 0.0f, 32.0f);
}

void CombustionEffect::FindMaterial() {
  engine::MeshRenderer* renderer = m_renderer.Get();
  if (m_material && IsCombustion(&m_material->GetShader())) {
    // A material set beforehand is kept, and its shader becomes the one other effects search for.
    SharedShader() = &m_material->GetShader();
  } else if (renderer) {
    const engine::Shader*& shared = SharedShader();
    if (!IsCombustion(shared)) {
      CombustionShader::Register();
      shared = engine::Shader::Find(kShaderName);
      if (!shared && m_material && IsCombustion(&m_material->GetShader())) shared = &m_material->GetShader();
    }
    // The first combustion material that no other effect on this object drives.
    const auto& materials = renderer->SharedMaterials();
    const std::vector<CombustionEffect*> others = GetComponents<CombustionEffect>();
    for (std::size_t i = 0; i < materials.size(); ++i) {
      const auto& candidate = materials[i];
      if (!candidate || &candidate->GetShader() != shared) continue;
      const bool taken = std::any_of(others.begin(), others.end(), [&](const CombustionEffect* other) {
        // An effect without a material holds null, which cannot match a candidate. With combustion
        // materials in slots 0 and 1 and none set beforehand, the first effect to wake takes 0 and
        // the second 1.
        return other != this && other->m_material == candidate;
      });
      if (taken) continue;
      m_material = candidate;
      m_materialIndex = static_cast<int>(i);
      break;
    }
  }
  if (!m_material || !renderer) return;
  const auto& materials = renderer->SharedMaterials();
  const int count = static_cast<int>(materials.size());
  // An index still at -1 passes this test and is replaced by the slot where the material is found.
  // An index at or past the slot count drops the material, and Update then uploads nothing.
  if (m_materialIndex < count) {
    auto it = std::find(materials.begin(), materials.end(), m_material);
    if (it != materials.end()) m_materialIndex = static_cast<int>(it - materials.begin());
  } else {
    m_material.reset();
    m_materialIndex = -1;
  }
}

void CombustionEffect::Awake() {
  m_renderer = GetComponent<engine::MeshRenderer>();
  m_filter = GetComponent<engine::MeshFilter>();
  m_hasRenderer = static_cast<bool>(m_renderer);
  m_hasFilter = static_cast<bool>(m_filter);
  FindMaterial();
  engine::MeshRenderer* renderer = m_renderer.Get();
  if (!m_material || !renderer || m_materialIndex < 0) return;
  renderer->GetPropertyBlock(m_propertyBlock, m_materialIndex);
  // Written straight from the fields: the setters would skip a number equal to the stored one, and
  // the block would not receive the defaults.
  m_propertyBlock.SetFloat(kProgress, m_progress);
  m_propertyBlock.SetFloat(kEdgeSize, m_edgeSize);
  m_propertyBlock.SetColor(kFlameColor, m_flameColor);
  m_propertyBlock.SetColor(kBurnoutColor, m_burnoutColor);
  m_propertyBlock.SetFloat(kBurnoutThickness, m_burnoutThickness);
  m_propertyBlock.SetFloat(kBurnoutStrength, m_burnoutStrength);
  if (const engine::Mesh* mesh = renderer->GetMesh()) m_localBounds = mesh->GetBounds();
  const engine::Vector3 min = m_localBounds.Min(), max = m_localBounds.Max();
  m_propertyBlock.SetVector(kMinBound, {min.x, min.y, min.z, 0.0f});
  m_propertyBlock.SetVector(kMaxBound, {max.x, max.y, max.z, 0.0f});
  renderer->SetPropertyBlock(m_propertyBlock);
  // Its own slot from the next frame on, so that effects sharing the renderer keep apart.
  m_requireUpdate = true;
}

void CombustionEffect::Update() {
  engine::MeshRenderer* renderer = m_renderer.Get();
  // While one of these is missing the flag stays raised, so a pending change is not lost.
  if (!m_requireUpdate || !renderer || !m_material || m_materialIndex < 0) return;
  renderer->SetPropertyBlock(m_propertyBlock, m_materialIndex);
  m_requireUpdate = false;
}

}  // namespace garage
