/*
 * Holds the GLSL text of the built-in shaders, finds shaders by name, and keeps the set of enabled
 * keywords. Mesh fragment stages are joined from shared inputs, optional lighting and a body of
 * their own. Built-in and game shaders live in two lists that are only added to and hold each
 * shader by unique_ptr, so the pointers that Find and Register return stay valid while the lists
 * exist. Nothing is compiled here: a Shader is source text with its properties and draw state.
 */
#include "engine/render/Shader.h"

#include <algorithm>
#include <memory>

#include "engine/core/Debug.h"
#include "engine/core/RunState.h"

namespace engine {
namespace {

// ---- shared program parts ----

// Vertex streams have fixed locations; engine values are the u_ uniforms, material
// properties the _ ones. With MESH_LOCAL_POSITION defined the stage also passes the
// object-space position on, as v_Local.
const char* kMeshVertex = R"(
layout(location = 0) in vec3 a_Position;
layout(location = 1) in vec3 a_Normal;
layout(location = 3) in vec2 a_Uv;
layout(location = 4) in vec4 a_Color;
uniform mat4 u_Model;
uniform mat3 u_NormalMatrix;
uniform mat4 u_ViewProj;
out vec3 v_WorldPos;
out vec3 v_Normal;
out vec2 v_Uv;
out vec4 v_Color;
#ifdef MESH_LOCAL_POSITION
out vec3 v_Local;
#endif
void main() {
  vec4 world = u_Model * vec4(a_Position, 1.0);
  v_WorldPos = world.xyz;
  v_Normal = u_NormalMatrix * a_Normal;
  v_Uv = a_Uv;
  v_Color = a_Color;
#ifdef MESH_LOCAL_POSITION
  v_Local = a_Position;
#endif
  gl_Position = u_ViewProj * world;
}
)";

// Comes first in each mesh fragment source. The inputs match the outputs of kMeshVertex by name
// and type, and the precision line has to precede the first float declaration in GLSL ES.
const char* kFragmentInputs = R"(
precision highp float;
in vec3 v_WorldPos;
in vec3 v_Normal;
in vec2 v_Uv;
in vec4 v_Color;
out vec4 fragColor;
)";

// One directional light, up to four spot lights, ambient light and linear fog.
const char* kLighting = R"(
uniform vec3 u_CameraPos;
uniform vec3 u_LightDir;
uniform vec3 u_LightColor;
uniform vec3 u_Ambient;
uniform int u_SpotCount;
uniform vec3 u_SpotPos[4];
uniform vec3 u_SpotDir[4];
uniform vec3 u_SpotColor[4];
uniform vec3 u_SpotParams[4];
uniform vec3 u_FogColor;
uniform vec3 u_FogParams;

vec3 Light(vec3 albedo, vec3 n, vec3 v, vec3 l, vec3 radiance, float shininess, float specular) {
  float ndl = max(dot(n, l), 0.0);
  float highlight = ndl > 0.0 ? pow(max(dot(n, normalize(l + v)), 0.0), shininess) : 0.0;
  return radiance * (albedo * ndl + vec3(specular * highlight));
}

vec3 Shade(vec3 albedo, vec3 n, vec3 worldPos, float gloss, float specular) {
  vec3 v = normalize(u_CameraPos - worldPos);
  float shininess = exp2(10.0 * clamp(gloss, 0.0, 1.0) + 1.0);
#ifdef QUALITY_LOW
  specular = 0.0;
#endif
  vec3 color = albedo * u_Ambient + Light(albedo, n, v, -u_LightDir, u_LightColor, shininess, specular);
#ifndef QUALITY_LOW
  for (int i = 0; i < 4; ++i) {
    if (i >= u_SpotCount) break;
    vec3 toLight = u_SpotPos[i] - worldPos;
    float dist = length(toLight);
    vec3 l = toLight / max(dist, 1e-4);
    float fade = clamp(1.0 - dist / max(u_SpotParams[i].x, 1e-4), 0.0, 1.0);
    float cone = smoothstep(u_SpotParams[i].y, u_SpotParams[i].z, dot(-l, u_SpotDir[i]));
    color += Light(albedo, n, v, l, u_SpotColor[i] * (fade * fade * cone), shininess, specular);
  }
#endif
  return color;
}

vec3 Fog(vec3 color, vec3 worldPos) {
  if (u_FogParams.z < 0.5) return color;
  float d = distance(u_CameraPos, worldPos);
  float clear = clamp((u_FogParams.y - d) / max(u_FogParams.y - u_FogParams.x, 1e-4), 0.0, 1.0);
  return mix(u_FogColor, color, clear);
}
)";

// Joins the parts in the order given, which matters because GLSL needs a function declared before
// it is called: the lighting part must precede a body that uses Shade or Fog.
std::string Join(std::initializer_list<const char*> parts) {
  std::string s;
  for (const char* p : parts) s += p;
  return s;
}

// ---- the shaders ----

const char* kUnlitFragment = R"(
uniform vec4 _Color;
uniform sampler2D _MainTex;
void main() { fragColor = _Color * texture(_MainTex, v_Uv) * v_Color; }
)";

// _Glossiness sets both the width and the strength of the highlight. The default 0.3 gives an
// exponent of 2^(10 x 0.3 + 1) = 16 and a strength of 0.15. Fog changes only the colour, so the
// base alpha passes through. With u_FogParams at 0 and 300 and fog on, a point 75 away keeps (300
// - 75) / 300 = 0.75 of its own colour.
const char* kLitFragment = R"(
uniform vec4 _Color;
uniform sampler2D _MainTex;
uniform float _Glossiness;
void main() {
  vec4 base = _Color * texture(_MainTex, v_Uv) * v_Color;
  vec3 c = Shade(base.rgb, normalize(v_Normal), v_WorldPos, _Glossiness, 0.5 * _Glossiness);
  fragColor = vec4(Fog(c, v_WorldPos), base.a);
}
)";

// The alpha of _Color is the gloss, not opacity, which is why the output alpha is fixed at 1. The
// alpha of _FreshnelColor scales a tint that grows towards the edges: where the normal and the
// view have a dot product of 0.5, the weight is 0.5^3 = 0.125 of it. The clear coat's share runs
// from 0.04 seen head on to 1 at a flat angle, times the gloss. QUALITY_LOW leaves the coat out,
// and inside Shade also the highlights and spot lights.
const char* kCarPaintFragment = R"(
uniform vec4 _Color;
uniform vec4 _FreshnelColor;
uniform sampler2D _MainTex;
void main() {
  vec3 n = normalize(v_Normal);
  vec3 v = normalize(u_CameraPos - v_WorldPos);
  float gloss = _Color.a;
  float ndv = max(dot(n, v), 0.0);
  float grazing = pow(1.0 - ndv, 3.0);
  vec3 base = _Color.rgb * texture(_MainTex, v_Uv).rgb * v_Color.rgb;
  vec3 albedo = mix(base, _FreshnelColor.rgb, grazing * _FreshnelColor.a);
  vec3 c = Shade(albedo, n, v_WorldPos, gloss, 0.2 + 0.8 * gloss);
#ifndef QUALITY_LOW
  // The clear coat mirrors a soft sky, light above and dark towards the ground, the
  // more the glossier the paint and the flatter the view.
  vec3 r = reflect(-v, n);
  float sky = clamp(r.y * 0.5 + 0.5, 0.0, 1.0);
  vec3 env = mix(u_Ambient * 0.4, u_Ambient * 1.3 + u_LightColor * 0.3, sky * sky);
  c += env * gloss * (0.04 + 0.96 * pow(1.0 - ndv, 5.0));
#endif
  fragColor = vec4(Fog(c, v_WorldPos), 1.0);
}
)";

// Uses neither lights nor fog, so the surface keeps its colour at any distance. _Brightness
// multiplies the colour but not the alpha.
const char* kEmissiveFragment = R"(
uniform vec4 _Color;
uniform sampler2D _MainTex;
uniform float _Brightness;
void main() {
  vec4 c = _Color * texture(_MainTex, v_Uv) * v_Color;
  fragColor = vec4(c.rgb * _Brightness, c.a);
}
)";

// A full-screen triangle at the far plane; u_InvViewProj turns its corners back
// into view directions.
const char* kSkyboxVertex = R"(
uniform mat4 u_InvViewProj;
out vec3 v_Dir;
void main() {
  vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
  vec4 w = u_InvViewProj * vec4(p, 1.0, 1.0);
  v_Dir = w.xyz / w.w;
  gl_Position = vec4(p, 1.0, 1.0);
}
)";

// The square root makes the gradient change fastest near the horizon: at d.y = 0.25 it is already
// halfway to the sky colour. _Rotation, in degrees, turns only the texture lookup, since the
// gradient is the same all round. The texture is laid out by longitude and latitude: unrotated, +Z
// reads the centre (0.5, 0.5) and straight up reads v = 1. The clamp keeps a rounding error from
// taking asin out of its range.
const char* kSkyboxFragment = R"(
precision highp float;
in vec3 v_Dir;
out vec4 fragColor;
uniform vec4 _SkyColor;
uniform vec4 _HorizonColor;
uniform vec4 _GroundColor;
uniform sampler2D _MainTex;
uniform float _Rotation;
void main() {
  vec3 d = normalize(v_Dir);
  vec3 gradient = d.y >= 0.0 ? mix(_HorizonColor.rgb, _SkyColor.rgb, sqrt(d.y))
                             : mix(_HorizonColor.rgb, _GroundColor.rgb, sqrt(-d.y));
  float a = radians(_Rotation);
  vec3 r = vec3(cos(a) * d.x - sin(a) * d.z, d.y, sin(a) * d.x + cos(a) * d.z);
  vec2 uv = vec2(atan(r.x, r.z) / 6.28318531 + 0.5, asin(clamp(r.y, -1.0, 1.0)) / 3.14159265 + 0.5);
  fragColor = vec4(gradient * texture(_MainTex, uv).rgb, 1.0);
}
)";

// Takes flat positions already in the space u_ViewProj expects, as there is no model matrix. The
// locations 0, 3 and 4 agree with the mesh stage, though the position here has two components.
const char* kUiVertex = R"(
layout(location = 0) in vec2 a_Position;
layout(location = 3) in vec2 a_Uv;
layout(location = 4) in vec4 a_Color;
uniform mat4 u_ViewProj;
out vec2 v_Uv;
out vec4 v_Color;
void main() {
  v_Uv = a_Uv;
  v_Color = a_Color;
  gl_Position = u_ViewProj * vec4(a_Position, 0.0, 1.0);
}
)";

// The same product as the Unlit shader, but with only the two inputs that the UI vertex stage
// passes on.
const char* kUiFragment = R"(
precision highp float;
in vec2 v_Uv;
in vec4 v_Color;
out vec4 fragColor;
uniform vec4 _Color;
uniform sampler2D _MainTex;
void main() { fragColor = _Color * texture(_MainTex, v_Uv) * v_Color; }
)";

ShaderProperty ColorProperty(const char* name, Vector4 value) { return {name, ShaderPropertyType::Color, value}; }
// Each default is stored as a Vector4 whatever the type; a float takes the first component.
ShaderProperty FloatProperty(const char* name, float value) { return {name, ShaderPropertyType::Float, {value, 0, 0, 0}}; }
ShaderProperty TextureProperty(const char* name) { return {name, ShaderPropertyType::Texture, {1, 1, 1, 1}}; }

// The list is built on the first call and does not change afterwards.
const std::vector<std::unique_ptr<Shader>>& BuiltIns() {
  static const std::vector<std::unique_ptr<Shader>> shaders = [] {
    const Vector4 white{1, 1, 1, 1};
    std::string meshFragment = kFragmentInputs;
    std::string litFragment = Join({kFragmentInputs, kLighting});
    std::vector<std::unique_ptr<Shader>> list;
    // Shaders are opaque and one-sided unless the call says otherwise. The property names given
    // below must be spelled as the uniforms in the source.
    auto add = [&list](const char* name, std::string vertex, std::string fragment, std::vector<ShaderProperty> props,
                       BlendMode blend = BlendMode::Opaque, bool twoSided = false) {
      list.push_back(std::make_unique<Shader>(name, std::move(vertex), std::move(fragment), std::move(props), blend,
                                              twoSided));
    };
    add("Unlit", kMeshVertex, meshFragment + kUnlitFragment, {ColorProperty("_Color", white), TextureProperty("_MainTex")});
    add("Lit", kMeshVertex, litFragment + kLitFragment,
        {ColorProperty("_Color", white), TextureProperty("_MainTex"), FloatProperty("_Glossiness", 0.3f)});
    // The white default has alpha 1, so the paint starts fully glossy, while alpha 0 in
    // _FreshnelColor starts it without an edge tint.
    add("CarPaint", kMeshVertex, litFragment + kCarPaintFragment,
        {ColorProperty("_Color", white), ColorProperty("_FreshnelColor", {1, 1, 1, 0}), TextureProperty("_MainTex")});
    add("Emissive", kMeshVertex, meshFragment + kEmissiveFragment,
        {ColorProperty("_Color", white), TextureProperty("_MainTex"), FloatProperty("_Brightness", 1.0f)});
    // The vertex stage reads no streams: vertex ids 0, 1 and 2 give the corners (-1, -1), (3, -1)
    // and (-1, 3), one triangle that covers the screen. Being two-sided, it does not depend on its
    // winding.
    add("Skybox", kSkyboxVertex, kSkyboxFragment,
        {ColorProperty("_SkyColor", {0.25f, 0.45f, 0.85f, 1}), ColorProperty("_HorizonColor", {0.75f, 0.85f, 0.95f, 1}),
         ColorProperty("_GroundColor", {0.35f, 0.33f, 0.3f, 1}), TextureProperty("_MainTex"),
         FloatProperty("_Rotation", 0.0f)},
        BlendMode::Opaque, true);
    add("UI", kUiVertex, kUiFragment, {ColorProperty("_Color", white), TextureProperty("_MainTex")},
        BlendMode::AlphaBlend, true);
    return list;
  }();
  return shaders;
}

}  // namespace

Shader::Shader(std::string name, std::string vertex, std::string fragment, std::vector<ShaderProperty> properties,
               BlendMode blend, bool twoSided)
    : name_(std::move(name)),
      vertex_(std::move(vertex)),
      fragment_(std::move(fragment)),
      properties_(std::move(properties)),
      blend_(blend),
      twoSided_(twoSided) {}

namespace {

// Game shaders are plain data kept for the process, as the built-in ones are.
std::vector<std::unique_ptr<Shader>>& Registered() {
  // Growing the vector moves the unique_ptrs but not the shaders, so pointers given out earlier
  // still hold.
  static std::vector<std::unique_ptr<Shader>> shaders;
  return shaders;
}

// Compares names exactly, upper and lower case included, and returns null without logging so that
// Register can use it to test whether a name is free.
const Shader* FindIn(const std::vector<std::unique_ptr<Shader>>& list, std::string_view name) {
  for (auto& s : list) {
    if (s->Name() == name) return s.get();
  }
  return nullptr;
}

}  // namespace

const Shader* Shader::Find(std::string_view name) {
  if (const Shader* s = FindIn(BuiltIns(), name)) return s;
  if (const Shader* s = FindIn(Registered(), name)) return s;
  Debug::LogError(Str("No shader named '", name, "'"));
  return nullptr;
}

// Returns null for a built-in name, which Find would always resolve to the built-in shader first.
const Shader* Shader::Register(std::string name, std::string vertex, std::string fragment,
                               std::vector<ShaderProperty> properties, BlendMode blend, bool twoSided) {
  if (FindIn(BuiltIns(), name)) {
    Debug::LogError(Str("Shader '", name, "' is built in; a game shader needs another name"));
    return nullptr;
  }
  // The first registration of a name wins: a repeat returns the existing shader and ignores the
  // new sources, properties and draw state.
  if (const Shader* s = FindIn(Registered(), name)) return s;
  Registered().push_back(std::make_unique<Shader>(std::move(name), std::move(vertex), std::move(fragment),
                                                  std::move(properties), blend, twoSided));
  return Registered().back().get();
}

// Parts for building game shaders. In a fragment stage the inputs go first, then the lighting,
// then the shader's own body.
const char* Shader::MeshVertexSource() { return kMeshVertex; }
const char* Shader::FragmentInputsSource() { return kFragmentInputs; }
const char* Shader::LightingSource() { return kLighting; }

namespace {

struct Keywords {
  std::vector<std::string> enabled;  // sorted
};

// Accepts ASCII letters, digits and underscores with no digit in front, the form of a GLSL macro
// name: "_2D" passes, while "2D" and an empty name do not.
bool IsIdentifier(std::string_view name) {
  if (name.empty() || (name[0] >= '0' && name[0] <= '9')) return false;
  return std::all_of(name.begin(), name.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
  });
}

}  // namespace

void Shader::EnableKeyword(std::string_view name) {
  if (!IsIdentifier(name)) {
    Debug::LogError(Str("Shader keyword '", name, "' is not an identifier"));
    return;
  }
  auto& enabled = RunState<Keywords>().enabled;
  // Finds the place where the name is or belongs. With A and C enabled, B lands on C and is
  // inserted before it, which keeps the list sorted; enabling B again finds it there and changes
  // nothing.
  auto it = std::lower_bound(enabled.begin(), enabled.end(), name);
  if (it == enabled.end() || *it != name) enabled.insert(it, std::string(name));
}

// A name that is not enabled is ignored without logging, so a malformed one needs no check here.
void Shader::DisableKeyword(std::string_view name) {
  auto& enabled = RunState<Keywords>().enabled;
  auto it = std::lower_bound(enabled.begin(), enabled.end(), name);
  if (it != enabled.end() && *it == name) enabled.erase(it);
}

bool Shader::IsKeywordEnabled(std::string_view name) {
  const auto& enabled = RunState<Keywords>().enabled;
  // The binary search relies on the order that EnableKeyword keeps.
  return std::binary_search(enabled.begin(), enabled.end(), name);
}

// This is the live list, so enabling or disabling a keyword while looping over it can invalidate
// the loop.
const std::vector<std::string>& Shader::EnabledKeywords() { return RunState<Keywords>().enabled; }

// The pointer leads into this shader's own list and lasts as long as the shader. A missing
// property gives null without a log entry, unlike Find.
const ShaderProperty* Shader::FindProperty(std::string_view name) const {
  for (auto& p : properties_) {
    if (p.name == name) return &p;
  }
  return nullptr;
}

}  // namespace engine
