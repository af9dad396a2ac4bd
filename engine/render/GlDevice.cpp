/*
 * Turns the engine's textures, render textures, meshes, shaders and materials into OpenGL objects
 * and issues the draw calls of a frame. GPU copies are made on first use and refreshed when the
 * object's Version() differs from the recorded one; the object carries the GL name as its native
 * handle, and the maps here remember which object owns it. BeginFrame clears the window,
 * BeginCamera selects and clears a target, the skybox and meshes follow, and DrawUi returns to the
 * window. Destructors on any thread only queue handles; the GL objects are deleted later by
 * CollectGarbage, with the context current.
 */
#include "engine/render/GlDevice.h"

#include <GL/glew.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <mutex>
#include <string>

#include "engine/core/Debug.h"

namespace engine::detail {
namespace {

#ifdef __ANDROID__
constexpr const char* kVersionLine = "#version 300 es\n";
#else
// GLSL accepts only blanks and comments ahead of #version, so Compile puts this line before the
// defines, and a shader source must not bring a #version of its own. The newline ends the
// directive.
constexpr const char* kVersionLine = "#version 330 core\n";
#endif

// ---- GPU copies handed back by destructors, from any thread ----

struct Released {
  // The GL texture name, or for a mesh the name of its vertex array: the key of the matching map
  // in GlDevice.
  std::uintptr_t handle;
  // Compared as an address and not dereferenced, because the object may be gone by the time the
  // queue is emptied.
  const void* owner;
};

// The mutex guards both lists. GL calls need the thread that holds the context, so a destructor
// elsewhere can do no more than leave its handle here.
struct Graveyard {
  std::mutex mutex;
  std::vector<Released> textures;
  std::vector<Released> meshes;
};

// A function-local static is built on first use, and C++ makes that first use thread-safe, so a
// release may come from any thread without prior setup.
Graveyard& Dead() {
  static Graveyard g;
  return g;
}

// ---- vertex layout of meshes ----

struct GpuVertex {
  float position[3];
  float normal[3];
  float tangent[4];
  float uv[2];
  std::uint8_t color[4];
};

// Attribute locations shared by meshes and the UI. They are not bound by name when a program is
// linked, so the shaders themselves must declare these numbers. UI vertices feed 0, 3 and 4 only.
enum Attribute : GLuint { kPosition = 0, kNormal = 1, kTangent = 2, kUv = 3, kColor = 4 };

// Clamps before scaling, so that colours brighter than 1 saturate instead of wrapping round in the
// byte: 1.5 gives 255, 0.5 gives 127.5 and rounds to 128.
std::uint8_t ToByte(float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

// Records into the vertex array bound at the moment and takes its data from the buffer bound to
// GL_ARRAY_BUFFER, so both must be bound before the call. The offset is in bytes and travels as a
// pointer because that is what GL's signature asks for.
void VertexAttribute(GLuint index, GLint size, GLenum type, GLboolean normalized, GLsizei stride, std::size_t offset) {
  glEnableVertexAttribArray(index);
  glVertexAttribPointer(index, size, type, normalized, stride, reinterpret_cast<const void*>(offset));
}

// The upper-left 3x3 of the inverse transpose, column-major.
void NormalMatrix(const Matrix4x4& model, float out[9]) {
  // Normals need the inverse transpose to stay perpendicular under uneven scaling: a model scaled
  // by (2, 1, 1) scales its normals by (0.5, 1, 1). The result is not normalised here.
  Matrix4x4 n = model.Inverse().Transpose();
  for (int col = 0; col < 3; ++col) {
    for (int row = 0; row < 3; ++row) out[col * 3 + row] = n(row, col);
  }
}

// Returns 0 after logging when the stage does not compile; otherwise the caller owns the shader
// object and must delete it.
GLuint Compile(GLenum stage, const std::string& source, const std::string& defines, const std::string& shaderName) {
  GLuint id = glCreateShader(stage);
  std::string full = std::string(kVersionLine) + defines + source;
  const char* text = full.c_str();
  glShaderSource(id, 1, &text, nullptr);
  glCompileShader(id);
  GLint ok = 0;
  glGetShaderiv(id, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char log[2048] = {};
    glGetShaderInfoLog(id, sizeof log, nullptr, log);
    Debug::LogError(Str("Shader '", shaderName, "' (", stage == GL_VERTEX_SHADER ? "vertex" : "fragment",
                        ") does not compile: ", log));
    glDeleteShader(id);
    return 0;
  }
  return id;
}

GLint WrapOf(const Texture& t) { return t.Wrap() == WrapMode::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE; }
GLint FilterOf(const Texture& t) { return t.Filter() == FilterMode::Point ? GL_NEAREST : GL_LINEAR; }

// Works on the texture bound to the active unit. The minifying filter is never a mipmap one, so a
// texture with only level 0 is complete and can be sampled.
void SetSampling(const Texture& t) {
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, FilterOf(t));
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, FilterOf(t));
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, WrapOf(t));
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, WrapOf(t));
}

}  // namespace

// A zero handle means there is no GPU copy to give back. The owner goes along so that DropDead can
// tell the object that made the texture from a copy that merely carries the same handle.
void ReleaseGpuTexture(std::uintptr_t handle, const void* owner) {
  if (!handle) return;
  std::lock_guard lock(Dead().mutex);
  Dead().textures.push_back({handle, owner});
}

void ReleaseGpuMesh(std::uintptr_t handle, const void* owner) {
  if (!handle) return;
  std::lock_guard lock(Dead().mutex);
  Dead().meshes.push_back({handle, owner});
}

// ---- internal records ----

struct GlDevice::GpuTexture {
  // Also the key in textures_ and the native handle of the owner.
  GLuint id = 0;
  Texture* owner = nullptr;
  // The owner's Version() at the last upload, or at creation for a render texture; a difference
  // triggers the refresh.
  std::uint64_t version = 0;
  // Size of the storage GL holds. The zeros of a new record make TextureId allocate storage on the
  // first upload of an image.
  int width = 0, height = 0;
  // Stays 0 for plain images, and is set back to 0 for a render texture whose framebuffer is
  // incomplete; EnsureRenderTarget reads that as failure.
  GLuint framebuffer = 0;   // render textures
  GLuint depthBuffer = 0;
};

struct GlDevice::GpuMesh {
  // The vertex array's name doubles as the mesh's native handle and as the key in meshes_.
  GLuint vao = 0, vbo = 0, ibo = 0;
  Mesh* owner = nullptr;
  std::uint64_t version = 0;
  std::vector<std::pair<std::size_t, GLsizei>> subMeshes;  // first index, count
};

struct GlDevice::Program {
  struct Property {
    std::string name;
    GLint location;
    GLenum type;
    // The texture unit given out by ProgramFor; -1 for properties that are not samplers.
    GLint unit;  // samplers
  };
  GLuint id = 0;  // 0: does not compile; its draws are skipped
  // A location of -1 means the linked program has no such active uniform. GL ignores uploads to
  // -1, so the location checks in the draw methods merely save work.
  GLint model = -1, normalMatrix = -1, viewProj = -1, invViewProj = -1, cameraPos = -1;
  GLint lightDir = -1, lightColor = -1, ambient = -1, fogColor = -1, fogParams = -1;
  GLint spotCount = -1, spotPos = -1, spotDir = -1, spotColor = -1, spotParams = -1;
  std::vector<Property> properties;
};

// ---- life ----

GlDevice::GlDevice() {
  // Needs a current context with its GL functions loaded. The empty vertex array exists because
  // the core profile refuses to draw without one bound, even when the shader reads no attributes.
  glGenVertexArrays(1, &emptyVao_);
  glGenVertexArrays(1, &uiVao_);
  glGenBuffers(1, &uiVbo_);
  glGenBuffers(1, &uiIbo_);
  // The vertex array keeps the attribute pointers and the index buffer binding, so DrawUi need
  // only bind it again. It has to be bound before the index buffer, and unbound before another
  // index buffer is bound.
  glBindVertexArray(uiVao_);
  glBindBuffer(GL_ARRAY_BUFFER, uiVbo_);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, uiIbo_);
  constexpr auto stride = static_cast<GLsizei>(sizeof(UiVertex));
  VertexAttribute(kPosition, 2, GL_FLOAT, GL_FALSE, stride, offsetof(UiVertex, position));
  VertexAttribute(kUv, 2, GL_FLOAT, GL_FALSE, stride, offsetof(UiVertex, uv));
  VertexAttribute(kColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, offsetof(UiVertex, color));
  glBindVertexArray(0);
  uiMaterial_ = std::make_unique<Material>("UI");
  glFrontFace(GL_CW);  // front faces wind clockwise
  glCullFace(GL_BACK);
  // A fragment at the same depth as the stored one passes, so of two coinciding surfaces the later
  // draw shows.
  glDepthFunc(GL_LEQUAL);
}

GlDevice::~GlDevice() {
  if (abandoned_) return;
  // Has to come first: it removes the records of objects already destroyed, whose owner pointers
  // the loops below would otherwise follow.
  CollectGarbage();
  // The objects that still live keep no handle into a context that is going away.
  for (auto& [id, t] : textures_) {
    t->owner->SetNativeHandle(0);
    DeleteTexture(*t);
  }
  for (auto& [id, m] : meshes_) {
    m->owner->SetNativeHandle(0);
    glDeleteVertexArrays(1, &m->vao);
    glDeleteBuffers(1, &m->vbo);
    glDeleteBuffers(1, &m->ibo);
  }
  for (auto& [key, p] : programs_) {
    if (p->id) glDeleteProgram(p->id);
  }
  glDeleteVertexArrays(1, &emptyVao_);
  glDeleteVertexArrays(1, &uiVao_);
  glDeleteBuffers(1, &uiVbo_);
  glDeleteBuffers(1, &uiIbo_);
}

// For a context that is already lost: forgets the records and resets the owners' handles without a
// single GL call. The flag then makes the destructor skip its own GL deletions, and a second call
// does nothing.
void GlDevice::Abandon() {
  if (abandoned_) return;
  // Queued releases are dropped before the owners are touched, since a queued entry can belong to
  // an object that no longer exists.
  DropDead(false);
  for (auto& [id, t] : textures_) t->owner->SetNativeHandle(0);
  for (auto& [id, m] : meshes_) m->owner->SetNativeHandle(0);
  textures_.clear();
  meshes_.clear();
  programs_.clear();
  abandoned_ = true;
}

void GlDevice::DeleteTexture(GpuTexture& t) {
  if (t.framebuffer) glDeleteFramebuffers(1, &t.framebuffer);
  if (t.depthBuffer) glDeleteRenderbuffers(1, &t.depthBuffer);
  glDeleteTextures(1, &t.id);
}

void GlDevice::CollectGarbage() { DropDead(true); }

// With gl false only the records go, for use when the context is lost.
void GlDevice::DropDead(bool gl) {
  std::vector<Released> textures, meshes;
  {
    // Swapping the lists out keeps the lock short: destructors on other threads do not wait while
    // GL objects are deleted.
    std::lock_guard lock(Dead().mutex);
    textures.swap(Dead().textures);
    meshes.swap(Dead().meshes);
  }
  // A copy of an object shares its handle until it gets its own: only the owner frees.
  for (auto& r : textures) {
    auto it = textures_.find(static_cast<GLuint>(r.handle));
    // Say texture A owns name 7 and its copy B still carries 7. When B dies, the record found
    // under 7 names A as owner, so it stays and A keeps its pixels.
    if (it == textures_.end() || it->second->owner != r.owner) continue;
    if (gl) DeleteTexture(*it->second);
    textures_.erase(it);
  }
  for (auto& r : meshes) {
    auto it = meshes_.find(static_cast<GLuint>(r.handle));
    if (it == meshes_.end() || it->second->owner != r.owner) continue;
    if (gl) {
      glDeleteVertexArrays(1, &it->second->vao);
      glDeleteBuffers(1, &it->second->vbo);
      glDeleteBuffers(1, &it->second->ibo);
    }
    meshes_.erase(it);
  }
}

void GlDevice::CheckErrors() {
  // GL may hold several error flags at once and each glGetError clears one, hence the loop until
  // none is left. A code is logged once in the device's life, so an error repeated in each frame
  // does not flood the log.
  for (GLenum e = glGetError(); e != GL_NO_ERROR; e = glGetError()) {
    if (!reportedErrors_.insert(e).second) continue;
    char code[16];
    std::snprintf(code, sizeof code, "0x%04X", e);
    Debug::LogError(Str("OpenGL error ", code, " while drawing a frame"));
  }
}

// ---- textures ----

bool GlDevice::EnsureRenderTarget(RenderTexture& target) {
  // The handle alone proves nothing, as a copied target carries its source's; the record counts
  // only if this very object owns it.
  auto it = textures_.find(static_cast<GLuint>(target.NativeHandle()));
  if (it != textures_.end() && it->second->owner == &target) {
    GpuTexture& t = *it->second;
    // An unchanged target that failed before answers false again here, without another attempt or
    // log line. A new version throws the old objects away and builds afresh, so the contents are
    // lost.
    if (t.version == target.Version()) return t.framebuffer != 0;
    DeleteTexture(t);
    textures_.erase(it);
  }
  GLint bound = 0;  // a material may sample a target while another one is bound
  glGetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
  auto t = std::make_unique<GpuTexture>();
  t->owner = &target;
  t->version = target.Version();
  t->width = target.Width();
  t->height = target.Height();
  glGenTextures(1, &t->id);
  glBindTexture(GL_TEXTURE_2D, t->id);
  // A null pointer allocates storage without filling it; the pixels are undefined until something
  // is cleared or drawn into the target.
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t->width, t->height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  SetSampling(target);
  glGenFramebuffers(1, &t->framebuffer);
  glBindFramebuffer(GL_FRAMEBUFFER, t->framebuffer);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t->id, 0);
  if (target.Depth() > 0) {
    glGenRenderbuffers(1, &t->depthBuffer);
    glBindRenderbuffer(GL_RENDERBUFFER, t->depthBuffer);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, t->width, t->height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, t->depthBuffer);
  }
  bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(bound));
  if (!complete) {
    // The record is kept even on failure, with its texture but no framebuffer, so the failure is
    // remembered for this version.
    Debug::LogError(Str("Render texture '", target.Name(), "' (", t->width, " x ", t->height, ") cannot be made"));
    glDeleteFramebuffers(1, &t->framebuffer);
    t->framebuffer = 0;
  }
  target.SetNativeHandle(t->id);
  // The name is read out first because the move on the next line empties t.
  GLuint id = t->id;
  textures_[id] = std::move(t);
  return complete;
}

// Returns the GL name of an up-to-date copy. A cached texture is returned without being bound,
// while an upload leaves it bound on the active unit, so callers bind the result themselves.
unsigned GlDevice::TextureId(Texture& texture) {
  if (auto* rt = dynamic_cast<RenderTexture*>(&texture)) {
    if (!rt->IsCreated()) rt->Create();
    EnsureRenderTarget(*rt);
    return static_cast<GLuint>(rt->NativeHandle());
  }
  auto* image = dynamic_cast<Texture2D*>(&texture);
  // A texture that is neither a render texture nor a Texture2D is drawn as plain white.
  if (!image) return TextureId(*Texture2D::White());
  auto it = textures_.find(static_cast<GLuint>(texture.NativeHandle()));
  GpuTexture* t = it != textures_.end() && it->second->owner == &texture ? it->second.get() : nullptr;
  if (t && t->version == texture.Version()) return t->id;
  if (!t) {
    auto fresh = std::make_unique<GpuTexture>();
    fresh->owner = &texture;
    glGenTextures(1, &fresh->id);
    t = fresh.get();
    textures_[fresh->id] = std::move(fresh);
    texture.SetNativeHandle(t->id);
  }
  glBindTexture(GL_TEXTURE_2D, t->id);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  // Equal size means the storage can be refilled in place; otherwise glTexImage2D replaces it
  // under the same name, so the handle stays valid either way.
  if (t->width == image->Width() && t->height == image->Height()) {
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, t->width, t->height, GL_RGBA, GL_UNSIGNED_BYTE, image->Pixels().data());
  } else {
    t->width = image->Width();
    t->height = image->Height();
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t->width, t->height, 0, GL_RGBA, GL_UNSIGNED_BYTE, image->Pixels().data());
  }
  SetSampling(texture);
  t->version = texture.Version();
  return t->id;
}

// With a target, its own size replaces the width and height passed in; without one they choose the
// part of the back buffer read from the lower-left corner. Returns null if the target cannot be
// made. Only the read binding changes, and it is left on the window.
std::shared_ptr<Texture2D> GlDevice::ReadPixels(RenderTexture* target, int width, int height) {
  if (target) {
    if (!EnsureRenderTarget(*target)) return nullptr;
    width = target->Width();
    height = target->Height();
    glBindFramebuffer(GL_READ_FRAMEBUFFER, textures_.at(static_cast<GLuint>(target->NativeHandle()))->framebuffer);
  } else {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    // The back buffer's contents are undefined after a buffer swap, so a window capture has to
    // happen before the swap.
    glReadBuffer(GL_BACK);
  }
  std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  auto image = std::make_shared<Texture2D>(width, height);
  image->SetPixelsRect(0, 0, width, height, pixels.data());
  image->Apply();
  return image;
}

// ---- meshes ----

GlDevice::GpuMesh* GlDevice::MeshFor(Mesh& mesh) {
  auto it = meshes_.find(static_cast<GLuint>(mesh.NativeHandle()));
  GpuMesh* gpu = it != meshes_.end() && it->second->owner == &mesh ? it->second.get() : nullptr;
  if (!gpu) {
    auto fresh = std::make_unique<GpuMesh>();
    fresh->owner = &mesh;
    glGenVertexArrays(1, &fresh->vao);
    glGenBuffers(1, &fresh->vbo);
    glGenBuffers(1, &fresh->ibo);
    glBindVertexArray(fresh->vao);
    glBindBuffer(GL_ARRAY_BUFFER, fresh->vbo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, fresh->ibo);
    constexpr auto stride = static_cast<GLsizei>(sizeof(GpuVertex));
    VertexAttribute(kPosition, 3, GL_FLOAT, GL_FALSE, stride, offsetof(GpuVertex, position));
    VertexAttribute(kNormal, 3, GL_FLOAT, GL_FALSE, stride, offsetof(GpuVertex, normal));
    VertexAttribute(kTangent, 4, GL_FLOAT, GL_FALSE, stride, offsetof(GpuVertex, tangent));
    VertexAttribute(kUv, 2, GL_FLOAT, GL_FALSE, stride, offsetof(GpuVertex, uv));
    VertexAttribute(kColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, offsetof(GpuVertex, color));
    glBindVertexArray(0);
    gpu = fresh.get();
    meshes_[fresh->vao] = std::move(fresh);
    mesh.SetNativeHandle(gpu->vao);
  }
  if (gpu->version != mesh.Version()) UploadMesh(mesh, *gpu);
  return gpu;
}

void GlDevice::UploadMesh(Mesh& mesh, GpuMesh& gpu) {
  const auto& p = mesh.Vertices();
  const auto& n = mesh.Normals();
  const auto& t = mesh.Tangents();
  const auto& uv = mesh.Uv();
  const auto& c = mesh.Colors();
  std::vector<GpuVertex> vertices(p.size());
  for (std::size_t i = 0; i < p.size(); ++i) {
    GpuVertex& v = vertices[i];
    // The position list sets the vertex count. Shorter lists are filled up per vertex with an
    // upward normal, a tangent along x, a zero texture coordinate and white.
    Vector3 normal = i < n.size() ? n[i] : Vector3::Up();
    Vector4 tangent = i < t.size() ? t[i] : Vector4(1, 0, 0, 1);
    Vector2 texcoord = i < uv.size() ? uv[i] : Vector2();
    Color color = i < c.size() ? c[i] : Color::White();
    v = {{p[i].x, p[i].y, p[i].z},
         {normal.x, normal.y, normal.z},
         {tangent.x, tangent.y, tangent.z, tangent.w},
         {texcoord.x, texcoord.y},
         {ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a)}};
  }
  std::vector<std::uint32_t> indices;
  gpu.subMeshes.clear();
  for (int s = 0; s < mesh.SubMeshCount(); ++s) {
    const auto& tris = mesh.GetTriangles(s);
    // Submeshes share one index buffer, laid end to end: lists of 6 and 3 indices give (0, 6) and
    // (6, 3). The indices are not shifted, because they all refer to the one vertex list.
    gpu.subMeshes.emplace_back(indices.size(), static_cast<GLsizei>(tris.size()));
    for (int index : tris) indices.push_back(static_cast<std::uint32_t>(index));
  }
  glBindVertexArray(gpu.vao);  // the index buffer binding belongs to the vertex array
  glBindBuffer(GL_ARRAY_BUFFER, gpu.vbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(GpuVertex)), vertices.data(),
               GL_STATIC_DRAW);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)),
               indices.data(), GL_STATIC_DRAW);
  glBindVertexArray(0);
  gpu.version = mesh.Version();
}

// ---- programs and materials ----

GlDevice::Program* GlDevice::ProgramFor(const Shader& shader) {
  std::string defines;
  for (const std::string& keyword : Shader::EnabledKeywords()) defines += "#define " + keyword + " 1\n";
  // The shader's address is part of the key, so it must stay the same shader for as long as the
  // entry lives.
  auto& slot = programs_[{&shader, defines}];
  if (slot) return slot->id ? slot.get() : nullptr;
  // Stored before compiling: on failure the entry remains with id 0, and later calls return null
  // at once instead of compiling and logging again.
  slot = std::make_unique<Program>();
  GLuint vs = Compile(GL_VERTEX_SHADER, shader.VertexSource(), defines, shader.Name());
  GLuint fs = Compile(GL_FRAGMENT_SHADER, shader.FragmentSource(), defines, shader.Name());
  if (!vs || !fs) {
    if (vs) glDeleteShader(vs);
    if (fs) glDeleteShader(fs);
    return nullptr;
  }
  GLuint id = glCreateProgram();
  glAttachShader(id, vs);
  glAttachShader(id, fs);
  glLinkProgram(id);
  // A shader attached to a program is only marked for deletion and goes away with the program, so
  // this is right whether or not the link succeeded.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(id, GL_LINK_STATUS, &ok);
  if (!ok) {
    char log[2048] = {};
    glGetProgramInfoLog(id, sizeof log, nullptr, log);
    Debug::LogError(Str("Shader '", shader.Name(), "' does not link: ", log));
    glDeleteProgram(id);
    return nullptr;
  }
  Program& p = *slot;
  p.id = id;
  auto loc = [id](const char* name) { return glGetUniformLocation(id, name); };
  p.model = loc("u_Model");
  p.normalMatrix = loc("u_NormalMatrix");
  p.viewProj = loc("u_ViewProj");
  p.invViewProj = loc("u_InvViewProj");
  p.cameraPos = loc("u_CameraPos");
  p.lightDir = loc("u_LightDir");
  p.lightColor = loc("u_LightColor");
  p.ambient = loc("u_Ambient");
  p.fogColor = loc("u_FogColor");
  p.fogParams = loc("u_FogParams");
  p.spotCount = loc("u_SpotCount");
  p.spotPos = loc("u_SpotPos");
  p.spotDir = loc("u_SpotDir");
  p.spotColor = loc("u_SpotColor");
  p.spotParams = loc("u_SpotParams");
  // Material properties are the uniforms named with a leading underscore.
  GLint count = 0;
  glGetProgramiv(id, GL_ACTIVE_UNIFORMS, &count);
  // glUniform1i below writes to the program in use, so it has to be this one.
  glUseProgram(id);
  GLint unit = 0;
  for (GLint i = 0; i < count; ++i) {
    char name[128] = {};
    GLint size = 0;
    GLenum type = 0;
    glGetActiveUniform(id, static_cast<GLuint>(i), sizeof name, nullptr, &size, &type, name);
    if (name[0] != '_') continue;
    Program::Property prop{name, glGetUniformLocation(id, name), type, -1};
    if (type == GL_SAMPLER_2D) {
      // Samplers get units 0, 1, 2 and so on in the order GL lists them. The assignment is stored
      // in the program, so ApplyMaterial has only to bind a texture to each unit.
      prop.unit = unit++;
      glUniform1i(prop.location, prop.unit);
    }
    p.properties.push_back(std::move(prop));
  }
  glUseProgram(0);
  return &p;
}

// The program must already be in use. For each property a value in the block wins over the
// material's; types without a case here, such as matrices and integers, are left alone.
void GlDevice::ApplyMaterial(Program& program, const Material& material, const MaterialPropertyBlock* block,
                             const std::shared_ptr<Texture>* mainTexture) {
  const MaterialProperties* overrides = block ? &block->Properties() : nullptr;
  for (auto& prop : program.properties) {
    switch (prop.type) {
      case GL_FLOAT: {
        auto v = overrides ? overrides->FindFloat(prop.name) : std::nullopt;
        glUniform1f(prop.location, v ? *v : material.GetFloat(prop.name));
        break;
      }
      case GL_FLOAT_VEC2:
      case GL_FLOAT_VEC3:
      case GL_FLOAT_VEC4: {
        auto o = overrides ? overrides->FindVector(prop.name) : std::nullopt;
        Vector4 v = o ? *o : material.GetVector(prop.name);
        if (prop.type == GL_FLOAT_VEC4) glUniform4f(prop.location, v.x, v.y, v.z, v.w);
        if (prop.type == GL_FLOAT_VEC3) glUniform3f(prop.location, v.x, v.y, v.z);
        if (prop.type == GL_FLOAT_VEC2) glUniform2f(prop.location, v.x, v.y);
        break;
      }
      case GL_SAMPLER_2D: {
        std::shared_ptr<Texture> texture;
        // A texture passed by the caller comes first, but only for _MainTex and only if it is not
        // null; then the block, then the material, and white if none gives one.
        if (mainTexture && *mainTexture && prop.name == "_MainTex") {
          texture = *mainTexture;
        } else if (auto o = overrides ? overrides->FindTexture(prop.name) : std::nullopt) {
          texture = *o;
        } else {
          texture = material.GetTexture(prop.name);
        }
        // Uploads bind on the active unit: select this one first.
        glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(prop.unit));
        glBindTexture(GL_TEXTURE_2D, TextureId(texture ? *texture : *Texture2D::White()));
        break;
      }
      default:
        break;
    }
  }
  // Other code binds textures without choosing a unit, so unit 0 is put back.
  glActiveTexture(GL_TEXTURE0);
}

void GlDevice::ApplyBlend(const Material& material) {
  switch (material.Blend()) {
    case BlendMode::Opaque:
      glDisable(GL_BLEND);
      glDepthMask(GL_TRUE);
      break;
    case BlendMode::AlphaBlend:
      glEnable(GL_BLEND);
      // Alpha has its own factors so that coverage adds up: a source alpha of 0.5 over 1 gives 0.5
      // + 1 * 0.5 = 1. With the colour factors it would be 0.25 + 0.5 = 0.75, leaving a hole in an
      // opaque render texture.
      glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
      // Blended surfaces are still tested against depth but do not write it, so they do not hide
      // what is drawn behind them later. The mask stays off afterwards; the next frame, camera or
      // opaque draw turns it on.
      glDepthMask(GL_FALSE);
      break;
    case BlendMode::Additive:
      glEnable(GL_BLEND);
      // Adds the colour weighted by source alpha and leaves the alpha of the destination as it
      // was.
      glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
      glDepthMask(GL_FALSE);
      break;
  }
  if (material.GetShader().TwoSided()) {
    glDisable(GL_CULL_FACE);
  } else {
    glEnable(GL_CULL_FACE);
  }
}

// ---- drawing ----

void GlDevice::BeginFrame(int width, int height) {
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, width, height);
  // glClear obeys the scissor box and the depth mask, so both are reset before it.
  glDisable(GL_SCISSOR_TEST);
  glDepthMask(GL_TRUE);
  glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
}

// False means there is nothing to draw into: the target cannot be made, or the rectangle rounds to
// no pixels, as a width of 0.4 does.
bool GlDevice::BeginCamera(RenderTexture* target, const Rect& pixelRect, CameraClearFlags flags,
                           const Color& background) {
  GLuint framebuffer = 0;
  if (target) {
    if (!EnsureRenderTarget(*target)) return false;
    framebuffer = textures_.at(static_cast<GLuint>(target->NativeHandle()))->framebuffer;
  }
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
  auto x = static_cast<GLint>(std::lround(pixelRect.x)), y = static_cast<GLint>(std::lround(pixelRect.y));
  auto w = static_cast<GLsizei>(std::lround(pixelRect.width)), h = static_cast<GLsizei>(std::lround(pixelRect.height));
  if (w <= 0 || h <= 0) return false;
  glViewport(x, y, w, h);
  // The viewport does not limit glClear but the scissor does, so a camera covering part of the
  // screen leaves the rest untouched.
  glEnable(GL_SCISSOR_TEST);
  glScissor(x, y, w, h);
  glDepthMask(GL_TRUE);
  glClearColor(background.r, background.g, background.b, background.a);
  switch (flags) {
    case CameraClearFlags::Skybox:
    case CameraClearFlags::SolidColor:
      glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
      break;
    case CameraClearFlags::Depth:
      glClear(GL_DEPTH_BUFFER_BIT);
      break;
    case CameraClearFlags::Nothing:
      break;
  }
  glDisable(GL_SCISSOR_TEST);
  glEnable(GL_DEPTH_TEST);
  return true;
}

// Draws one triangle without vertex data, so the shader must work out its corners from the vertex
// index. Depth is neither tested nor written: it covers what is already there, and meshes drawn
// afterwards appear in front. Culling stays off until ApplyBlend sets it for the next mesh.
void GlDevice::DrawSkybox(const Material& material, const Matrix4x4& inverseViewProjection) {
  Program* p = ProgramFor(material.GetShader());
  if (!p) return;
  glUseProgram(p->id);
  glUniformMatrix4fv(p->invViewProj, 1, GL_FALSE, inverseViewProjection.m);
  ApplyMaterial(*p, material, nullptr, nullptr);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  glDepthMask(GL_FALSE);
  glBindVertexArray(emptyVao_);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glBindVertexArray(0);
  glEnable(GL_DEPTH_TEST);
  glDepthMask(GL_TRUE);
}

void GlDevice::DrawMesh(Mesh& mesh, int subMesh, const Material& material, const MaterialPropertyBlock* block,
                        const Matrix4x4& model, const Matrix4x4& viewProjection, const SceneLighting& lighting) {
  Program* p = ProgramFor(material.GetShader());
  if (!p) return;
  GpuMesh* gpu = MeshFor(mesh);
  // Checked after MeshFor, which may have just rebuilt the submesh list.
  if (subMesh < 0 || static_cast<std::size_t>(subMesh) >= gpu->subMeshes.size()) return;
  auto [first, count] = gpu->subMeshes[static_cast<std::size_t>(subMesh)];
  if (count == 0) return;
  glUseProgram(p->id);
  glUniformMatrix4fv(p->model, 1, GL_FALSE, model.m);
  glUniformMatrix4fv(p->viewProj, 1, GL_FALSE, viewProjection.m);
  if (p->normalMatrix >= 0) {
    float normal[9];
    NormalMatrix(model, normal);
    glUniformMatrix3fv(p->normalMatrix, 1, GL_FALSE, normal);
  }
  auto vec3 = [](GLint location, const Vector3& v) {
    if (location >= 0) glUniform3f(location, v.x, v.y, v.z);
  };
  vec3(p->cameraPos, lighting.cameraPosition);
  vec3(p->lightDir, lighting.lightDirection);
  vec3(p->lightColor, lighting.lightColor);
  vec3(p->ambient, lighting.ambient);
  vec3(p->fogColor, lighting.fogColor);
  if (p->fogParams >= 0) glUniform3f(p->fogParams, lighting.fogStart, lighting.fogEnd, lighting.fog ? 1.0f : 0.0f);
  if (p->spotCount >= 0) {
    // The arrays hold 4 lights of 3 floats, so of 6 spots the first 4 in the list are used.
    auto n = static_cast<GLsizei>(std::min<std::size_t>(lighting.spots.size(), 4));
    glUniform1i(p->spotCount, n);
    float pos[12], dir[12], color[12], params[12];
    for (GLsizei i = 0; i < n; ++i) {
      const SpotLightData& s = lighting.spots[static_cast<std::size_t>(i)];
      const Vector3 values[4] = {s.position, s.direction, s.color, {s.range, s.cosOuter, s.cosInner}};
      float* out[4] = {pos, dir, color, params};
      for (int k = 0; k < 4; ++k) {
        // Light i fills slots i * 3 to i * 3 + 2: the y of light 2 lands in slot 7. The params
        // triple is range, outer cosine, inner cosine.
        out[k][i * 3] = values[k].x;
        out[k][i * 3 + 1] = values[k].y;
        out[k][i * 3 + 2] = values[k].z;
      }
    }
    if (n > 0) {
      glUniform3fv(p->spotPos, n, pos);
      glUniform3fv(p->spotDir, n, dir);
      glUniform3fv(p->spotColor, n, color);
      glUniform3fv(p->spotParams, n, params);
    }
  }
  ApplyMaterial(*p, material, block, nullptr);
  ApplyBlend(material);
  glBindVertexArray(gpu->vao);
  // GL wants the start in bytes: a submesh beginning at index 6 starts at byte 24.
  glDrawElements(GL_TRIANGLES, count, GL_UNSIGNED_INT, reinterpret_cast<const void*>(first * sizeof(std::uint32_t)));
  glBindVertexArray(0);
}

void GlDevice::DrawUi(const std::vector<UiDrawCommand>& commands, int width, int height) {
  // Back on the window's framebuffer (the last camera may have drawn into a texture),
  // also for the diagnostics interface drawn next.
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, width, height);
  if (commands.empty()) return;
  glDisable(GL_DEPTH_TEST);
  Matrix4x4 projection = Matrix4x4::Ortho(0.0f, static_cast<float>(width), 0.0f, static_cast<float>(height), -1.0f, 1.0f);
  // Commands are painted in list order with no depth test, so later ones cover earlier ones.
  for (const UiDrawCommand& cmd : commands) {
    if (cmd.vertices.empty() || cmd.indices.empty()) continue;
    const Material& material = cmd.material ? *cmd.material : *uiMaterial_;
    Program* p = ProgramFor(material.GetShader());
    if (!p) continue;
    glUseProgram(p->id);
    glUniformMatrix4fv(p->viewProj, 1, GL_FALSE, projection.m);
    if (p->model >= 0) glUniformMatrix4fv(p->model, 1, GL_FALSE, Matrix4x4::Identity().m);
    ApplyMaterial(*p, material, nullptr, &cmd.texture);
    // Set after the material's uniforms: UI drawing blends and shows both faces whatever blend
    // mode or sidedness the material names.
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_CULL_FACE);
    if (cmd.clipped) {
      glEnable(GL_SCISSOR_TEST);
      // glScissor counts from the lower-left corner and rejects negative sizes with an error, so a
      // negative width or height becomes 0 and draws nothing.
      glScissor(static_cast<GLint>(std::floor(cmd.clip.x)), static_cast<GLint>(std::floor(cmd.clip.y)),
                static_cast<GLsizei>(std::max(0.0f, std::ceil(cmd.clip.width))),
                static_cast<GLsizei>(std::max(0.0f, std::ceil(cmd.clip.height))));
    } else {
      glDisable(GL_SCISSOR_TEST);
    }
    glBindVertexArray(uiVao_);
    glBindBuffer(GL_ARRAY_BUFFER, uiVbo_);
    // The two buffers are refilled for each command, so the indices start from 0 within the
    // command's own vertices.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(cmd.vertices.size() * sizeof(UiVertex)),
                 cmd.vertices.data(), GL_STREAM_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(cmd.indices.size() * sizeof(std::uint32_t)),
                 cmd.indices.data(), GL_STREAM_DRAW);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(cmd.indices.size()), GL_UNSIGNED_INT, nullptr);
  }
  glBindVertexArray(0);
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_BLEND);
  glEnable(GL_DEPTH_TEST);
}

}  // namespace engine::detail
