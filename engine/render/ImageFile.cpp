#include "engine/render/ImageFile.h"

#include <cstring>
#include <vector>

#include <stb_image.h>
#include <stb_image_write.h>

#include "engine/core/Debug.h"

namespace engine {

std::shared_ptr<Texture2D> ImageFile::Load(const std::filesystem::path& path) {
  int w = 0, h = 0, channels = 0;
  stbi_uc* pixels = stbi_load(path.string().c_str(), &w, &h, &channels, 4);
  if (!pixels) {
    Debug::LogError(Str("Cannot read the image ", path.string(), ": ", stbi_failure_reason()));
    return nullptr;
  }
  auto image = std::make_shared<Texture2D>(w, h);
  image->SetName(path.stem().string());
  // Files list rows top to bottom.
  const std::size_t row = static_cast<std::size_t>(w) * 4;
  for (int y = 0; y < h; ++y) image->SetPixelsRect(0, h - 1 - y, w, 1, pixels + static_cast<std::size_t>(y) * row);
  stbi_image_free(pixels);
  image->Apply();
  return image;
}

bool ImageFile::SavePng(const Texture2D& image, const std::filesystem::path& path) {
  const int w = image.Width(), h = image.Height();
  const std::size_t row = static_cast<std::size_t>(w) * 4;
  std::vector<std::uint8_t> flipped(image.Pixels().size());
  for (int y = 0; y < h; ++y) {
    std::memcpy(&flipped[static_cast<std::size_t>(h - 1 - y) * row], &image.Pixels()[static_cast<std::size_t>(y) * row], row);
  }
  if (!stbi_write_png(path.string().c_str(), w, h, 4, flipped.data(), static_cast<int>(row))) {
    Debug::LogError(Str("Cannot write the image ", path.string()));
    return false;
  }
  return true;
}

}  // namespace engine
