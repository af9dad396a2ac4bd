#pragma once
// ImageFile: image files to and from textures' pixels (RGBA8, rows bottom to top
// as textures keep them).

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "engine/render/Texture.h"

namespace engine {

class ImageFile {
 public:
  // PNG, JPEG, TGA or BMP; null (logged) when the file is missing or unreadable.
  static std::shared_ptr<Texture2D> Load(const std::filesystem::path& path);
  // The same from a file's bytes held in memory (a content pack's entry), named `name`.
  static std::shared_ptr<Texture2D> LoadFromMemory(std::string_view bytes, const std::string& name);
  // False (logged) when the file cannot be written.
  static bool SavePng(const Texture2D& image, const std::filesystem::path& path);
};

}  // namespace engine
