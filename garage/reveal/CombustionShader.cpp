/*
 * Holds the fragment source of the burning cover and registers it with its property defaults.
 * CombustionShader::Register joins kFragment to the engine's vertex, input and lighting sources;
 * CombustionEffect calls it before looking the shader up by name, then supplies the burn uniforms
 * per material slot.
 */
#include "garage/reveal/CombustionShader.h"

#include <string>

#include "engine/render/Shader.h"

namespace garage {

namespace {

// Each fragment gets a burn time t, 65% position and 35% noise, and is discarded once front passes
// it. The front runs from -band to 1.001 so that both ends are exact: at progress 0 it lies far
// enough below the smallest t that nothing burns or chars, at 1 it lies above the largest. With an
// edge size of 0.01 and a thickness of 1, glow is 0.0025 and band 0.005. A strength of 4 lets the
// char reach the full burnout colour, 2 half of it.
const char* kFragment = R"(
in vec3 v_Local;
uniform vec4 _Color;
uniform float _Progress;
uniform float _EdgeSize;
uniform vec4 _MinBound;
uniform vec4 _MaxBound;
uniform vec4 _FlameColor;
uniform vec4 _BurnoutColor;
uniform float _BurnoutThickness;
uniform float _BurnoutStrength;

float Hash(vec3 p) {
  p = fract(p * 0.3183099 + 0.1);
  p *= 17.0;
  return fract(p.x * p.y * p.z * (p.x + p.y + p.z));
}

// Smooth value noise in 0..1.
float Noise(vec3 x) {
  vec3 i = floor(x);
  vec3 f = fract(x);
  f = f * f * (3.0 - 2.0 * f);
  return mix(mix(mix(Hash(i), Hash(i + vec3(1, 0, 0)), f.x), mix(Hash(i + vec3(0, 1, 0)), Hash(i + vec3(1, 1, 0)), f.x), f.y),
             mix(mix(Hash(i + vec3(0, 0, 1)), Hash(i + vec3(1, 0, 1)), f.x), mix(Hash(i + vec3(0, 1, 1)), Hash(i + vec3(1, 1, 1)), f.x), f.y),
             f.z);
}

void main() {
  vec3 size = max(_MaxBound.xyz - _MinBound.xyz, vec3(1e-4));
  vec3 n = clamp((v_Local - _MinBound.xyz) / size, 0.0, 1.0);
  // Where the front passes: from the top of the nose to the bottom of the tail.
  float sweep = 0.55 * (1.0 - n.y) + 0.45 * (1.0 - n.z);
  float grain = 0.65 * Noise(v_Local * 3.0) + 0.35 * Noise(v_Local * 9.0);
  float t = clamp(mix(sweep, grain, 0.35), 0.0, 1.0);

  // The glowing edge is a quarter of the edge size wide; the charred cloth behind it
  // reaches over the burnout thickness of such edges.
  float glow = max(_EdgeSize, 1e-4) * 0.25;
  float band = glow * (1.0 + max(_BurnoutThickness, 0.0));
  float front = mix(-band, 1.001, clamp(_Progress, 0.0, 1.0));
  if (t < front) discard;

  vec3 base = _Color.rgb * v_Color.rgb;
  float charred = 1.0 - smoothstep(front + glow, front + band, t);
  base = mix(base, _BurnoutColor.rgb, clamp(charred * _BurnoutStrength / 4.0, 0.0, 1.0));
  vec3 c = Shade(base, normalize(v_Normal), v_WorldPos, 0.1, 0.05);
  float flame = 1.0 - smoothstep(front, front + glow, t);
  c += _FlameColor.rgb * (flame * flame * 2.0);
  fragColor = vec4(Fog(c, v_WorldPos), 1.0);
}
)";

engine::ShaderProperty ColorProperty(const char* name, engine::Vector4 value) {
  return {name, engine::ShaderPropertyType::Color, value};
}
engine::ShaderProperty FloatProperty(const char* name, float value) {
  return {name, engine::ShaderPropertyType::Float, {value, 0, 0, 0}};
}

}  // namespace

const engine::Shader* CombustionShader::Register() {
  // The static initialiser runs on the first call alone, so later calls return the same pointer.
  // The define must precede the vertex source to affect it. The burn defaults equal the initial
  // values in CombustionEffect.
  static const engine::Shader* shader = engine::Shader::Register(
      kName, std::string("#define MESH_LOCAL_POSITION\n") + engine::Shader::MeshVertexSource(),
      std::string(engine::Shader::FragmentInputsSource()) + engine::Shader::LightingSource() + kFragment,
      {ColorProperty("_Color", {0.55f, 0.56f, 0.6f, 1.0f}), FloatProperty("_Progress", 0.0f),
       FloatProperty("_EdgeSize", 0.01f), ColorProperty("_MinBound", {-0.5f, -0.5f, -0.5f, 0.0f}),
       ColorProperty("_MaxBound", {0.5f, 0.5f, 0.5f, 0.0f}), ColorProperty("_FlameColor", {1.0f, 0.55f, 0.1f, 1.0f}),
       ColorProperty("_BurnoutColor", {0.05f, 0.03f, 0.02f, 1.0f}), FloatProperty("_BurnoutThickness", 1.0f),
       FloatProperty("_BurnoutStrength", 4.0f)});
  return shader;
}

}  // namespace garage
