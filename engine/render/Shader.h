#pragma once
// Shader: one of the renderer's built-in shaders, looked up by name:
//   "Unlit"     _Color x _MainTex x vertex colour.
//   "Lit"       the same, lit by the directional light, the spot lights and the
//               ambient light, with specular highlights from _Glossiness, in fog.
//   "CarPaint"  lit paint: _Color (its alpha is the gloss) tinted towards
//               _FreshnelColor at grazing angles (by that colour's alpha), in fog.
//   "Emissive"  _Color x _MainTex x vertex colour x _Brightness, unaffected by
//               light (flares, lamps); blend it additively for glows.
//   "Skybox"    a sky gradient (_SkyColor, _HorizonColor, _GroundColor) times a
//               panoramic _MainTex turned about the vertical by _Rotation degrees.
//   "UI"        screen-space user interface: _Color x _MainTex x vertex colour,
//               alpha blended.
// Programs are written in GLSL that OpenGL ES 3.0 also runs; the renderer adds the
// version line of the platform and a #define for every enabled global keyword.
// The built-in lighting reads QUALITY_LOW: the sun and ambient light alone, without
// spot lights or highlights.
//
// The game adds shaders of its own through Register, in the same GLSL, and may build
// them from the built-in program parts (the mesh vertex stage, the fragment inputs and
// the lighting functions).

#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Vector4.h"

namespace engine {

enum class BlendMode : int { Opaque = 0, AlphaBlend = 1, Additive = 2 };
enum class ShaderPropertyType : int { Color = 0, Float = 1, Texture = 2 };

struct ShaderProperty {
  std::string name;
  ShaderPropertyType type = ShaderPropertyType::Color;
  Vector4 defaultValue;  // colours and vectors; x holds a float's default
};

class Shader {
 public:
  // Null, with a logged error, for a name that is neither built in nor registered.
  static const Shader* Find(std::string_view name);
  // Adds a game shader that Find answers from then on, for the life of the process.
  // A name registered before answers the shader it was first registered with; a
  // built-in name is refused (null, logged).
  static const Shader* Register(std::string name, std::string vertex, std::string fragment,
                                std::vector<ShaderProperty> properties, BlendMode blend = BlendMode::Opaque,
                                bool twoSided = false);

  // Program parts for game shaders. The mesh vertex stage reads the engine's vertex
  // streams and passes v_WorldPos, v_Normal, v_Uv and v_Color on (u_Model is the
  // object's matrix; with "#define MESH_LOCAL_POSITION" before it, also v_Local, the
  // object-space position); the fragment inputs declare them and the output fragColor; the
  // lighting gives Shade(albedo, normal, worldPos, gloss, specular) and
  // Fog(colour, worldPos) (it needs the fragment inputs before it).
  static const char* MeshVertexSource();
  static const char* FragmentInputsSource();
  static const char* LightingSource();

  // Global keywords, for the run. A name must be a GLSL identifier (letters, digits
  // and underscores, not starting with a digit); others are refused with an error.
  static void EnableKeyword(std::string_view name);
  static void DisableKeyword(std::string_view name);
  static bool IsKeywordEnabled(std::string_view name);
  // The enabled keywords, sorted.
  static const std::vector<std::string>& EnabledKeywords();

  const std::string& Name() const { return name_; }
  BlendMode DefaultBlend() const { return blend_; }
  // Drawn without back-face culling.
  bool TwoSided() const { return twoSided_; }
  const std::vector<ShaderProperty>& Properties() const { return properties_; }
  // Null when the shader has no property of that name.
  const ShaderProperty* FindProperty(std::string_view name) const;
  const std::string& VertexSource() const { return vertex_; }
  const std::string& FragmentSource() const { return fragment_; }

  Shader(std::string name, std::string vertex, std::string fragment, std::vector<ShaderProperty> properties,
         BlendMode blend, bool twoSided);

 private:
  std::string name_;
  std::string vertex_;
  std::string fragment_;
  std::vector<ShaderProperty> properties_;
  BlendMode blend_;
  bool twoSided_;
};

}  // namespace engine
