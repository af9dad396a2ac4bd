#pragma once
// CombustionEffect: the burn of a cover mesh through the combustion shader. It finds
// the material of its renderer that carries "Custom/Combustion" (the set one, else the
// first such material that no other effect on the object uses), and feeds the burn's
// values to that material alone through the renderer's property block, uploading at
// most once a frame and only after a change. Each value's setter clamps it to its range
// and ignores an unchanged number. Without a renderer or such a material nothing is
// written to the renderer; the values are still kept.

#include <memory>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Bounds.h"
#include "engine/math/Color.h"
#include "engine/render/MaterialPropertyBlock.h"

namespace engine {
class Material;
class MeshFilter;
class MeshRenderer;
class Shader;
}  // namespace engine

namespace garage {

class CombustionEffect : public engine::Behaviour {
 public:
  static constexpr const char* kShaderName = "Custom/Combustion";
  static constexpr const char* kProgress = "_Progress";
  static constexpr const char* kEdgeSize = "_EdgeSize";
  static constexpr const char* kMinBound = "_MinBound";
  static constexpr const char* kMaxBound = "_MaxBound";
  static constexpr const char* kFlameColor = "_FlameColor";
  static constexpr const char* kBurnoutColor = "_BurnoutColor";
  static constexpr const char* kBurnoutThickness = "_BurnoutThickness";
  static constexpr const char* kBurnoutStrength = "_BurnoutStrength";
  // Declared beside the properties; nothing switches it.
  static constexpr const char* kBurnoutKeyword = "_BURNOUT_ON";

  // Set before the effect wakes (the template's data).
  float m_progress = 0.0f;                  // 0..1
  float m_edgeSize = 0.01f;                 // 0..0.2
  engine::Color m_flameColor{1.0f, 0.55f, 0.1f, 1.0f};
  engine::Color m_burnoutColor{0.05f, 0.03f, 0.02f, 1.0f};
  float m_burnoutThickness = 1.0f;          // 0..10
  float m_burnoutStrength = 4.0f;           // 0..32
  std::shared_ptr<engine::Material> m_material;  // optional: the material to drive
  int m_materialIndex = -1;

  float progress() const { return m_progress; }
  void SetProgress(float value);
  float edgeSize() const { return m_edgeSize; }
  void SetEdgeSize(float value);
  const engine::Color& flameColor() const { return m_flameColor; }
  void SetFlameColor(const engine::Color& value);
  const engine::Color& burnoutColor() const { return m_burnoutColor; }
  void SetBurnoutColor(const engine::Color& value);
  float burnoutThickness() const { return m_burnoutThickness; }
  void SetBurnoutThickness(float value);
  float burnoutStrength() const { return m_burnoutStrength; }
  void SetBurnoutStrength(float value);

  const std::shared_ptr<engine::Material>& Material() const { return m_material; }
  int MaterialIndex() const { return m_materialIndex; }
  const engine::Bounds& LocalBounds() const { return m_localBounds; }
  // A change waits for the next frame's upload.
  bool RequiresUpdate() const { return m_requireUpdate; }
  const engine::MaterialPropertyBlock& PropertyBlock() const { return m_propertyBlock; }

  void Awake() override;
  void Update() override;

 private:
  // The shader shared by every effect (found once per run).
  static const engine::Shader*& SharedShader();
  void FindMaterial();
  void WriteFloat(const char* name, float& field, float value, float min, float max);
  void WriteColor(const char* name, engine::Color& field, const engine::Color& value);

  engine::Ref<engine::MeshRenderer> m_renderer;
  engine::Ref<engine::MeshFilter> m_filter;
  engine::MaterialPropertyBlock m_propertyBlock;
  engine::Bounds m_localBounds;
  bool m_hasFilter = false;
  bool m_hasRenderer = false;
  bool m_requireUpdate = false;
};

}  // namespace garage
