#pragma once
// MaterialProperties: named colour/vector, float and texture values, the storage
// shared by Material and MaterialPropertyBlock. Colours and vectors share one
// table, so a property set as a colour reads back as a vector and the other way.

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/math/Color.h"
#include "engine/math/Vector4.h"
#include "engine/render/Texture.h"

namespace engine {

class MaterialProperties {
 public:
  void SetVector(std::string_view name, const Vector4& value) { vectors_.insert_or_assign(std::string(name), value); }
  void SetColor(std::string_view name, const Color& c) { SetVector(name, {c.r, c.g, c.b, c.a}); }
  void SetFloat(std::string_view name, float value) { floats_.insert_or_assign(std::string(name), value); }
  void SetTexture(std::string_view name, std::shared_ptr<Texture> texture) {
    textures_.insert_or_assign(std::string(name), std::move(texture));
  }

  std::optional<Vector4> FindVector(std::string_view name) const { return Find(vectors_, name); }
  std::optional<float> FindFloat(std::string_view name) const { return Find(floats_, name); }
  // Present with a null value when a texture was cleared explicitly.
  std::optional<std::shared_ptr<Texture>> FindTexture(std::string_view name) const { return Find(textures_, name); }

  bool Empty() const { return vectors_.empty() && floats_.empty() && textures_.empty(); }
  void Clear() {
    vectors_.clear();
    floats_.clear();
    textures_.clear();
  }

 private:
  template <typename T>
  static std::optional<T> Find(const std::map<std::string, T, std::less<>>& table, std::string_view name) {
    auto it = table.find(name);
    if (it == table.end()) return std::nullopt;
    return it->second;
  }

  std::map<std::string, Vector4, std::less<>> vectors_;
  std::map<std::string, float, std::less<>> floats_;
  std::map<std::string, std::shared_ptr<Texture>, std::less<>> textures_;
};

inline Color ToColor(const Vector4& v) { return {v.x, v.y, v.z, v.w}; }

}  // namespace engine
