/*
 * Reads pictures from disk or memory into RGBA textures and writes textures out as PNG. Both
 * loaders decode with stb_image and hand the buffer to FromPixels; SavePng goes the other way.
 * Picture files start at the top row and textures at the bottom one, so rows are flipped in both
 * directions. Failures are logged and come back as null or false.
 */
#include "engine/render/ImageFile.h"

#include <cstring>
#include <vector>

#include <stb_image.h>
#include <stb_image_write.h>

#include "engine/core/Debug.h"

namespace engine {

namespace {
// Larger pictures are refused: nothing of the game comes near.
constexpr int kMaxSide = 8192;

// Takes over `pixels`, which must hold w * h * 4 bytes from stb_image, and frees it. In a picture
// 4 rows high, file row 0 lands in texture row 3.
std::shared_ptr<Texture2D> FromPixels(stbi_uc* pixels, int w, int h, const std::string& name) {
  auto image = std::make_shared<Texture2D>(w, h);
  image->SetName(name);
  // Files list rows top to bottom.
  const std::size_t row = static_cast<std::size_t>(w) * 4;
  for (int y = 0; y < h; ++y) image->SetPixelsRect(0, h - 1 - y, w, 1, pixels + static_cast<std::size_t>(y) * row);
  stbi_image_free(pixels);
  image->Apply();
  return image;
}
}  // namespace

std::shared_ptr<Texture2D> ImageFile::Load(const std::filesystem::path& path) {
  int w = 0, h = 0, channels = 0;
  // The final 4 makes stb_image deliver RGBA whatever the file holds; `channels` receives the
  // file's own count.
  stbi_uc* pixels = stbi_load(path.string().c_str(), &w, &h, &channels, 4);
  if (!pixels) {
    Debug::LogError(Str("Cannot read the image ", path.string(), ": ", stbi_failure_reason()));
    return nullptr;
  }
  return FromPixels(pixels, w, h, path.stem().string());
}

std::shared_ptr<Texture2D> ImageFile::LoadFromMemory(std::string_view bytes, const std::string& name) {
  int w = 0, h = 0, channels = 0;
  // Reads just the header first, so an oversized picture is turned away before memory is allocated
  // for its pixels. The limit of 2^28 bytes also keeps the size within the int that stb_image
  // takes.
  if (bytes.empty() || bytes.size() > (1u << 28) ||
      !stbi_info_from_memory(reinterpret_cast<const stbi_uc*>(bytes.data()), static_cast<int>(bytes.size()), &w, &h,
                             &channels) ||
      w <= 0 || h <= 0 || w > kMaxSide || h > kMaxSide) {
    Debug::LogError(Str("The image '", name, "' is not a picture of a size the game reads"));
    return nullptr;
  }
  stbi_uc* pixels = stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(bytes.data()),
                                          static_cast<int>(bytes.size()), &w, &h, &channels, 4);
  if (!pixels) {
    Debug::LogError(Str("Cannot read the image '", name, "': ", stbi_failure_reason()));
    return nullptr;
  }
  return FromPixels(pixels, w, h, name);
}

bool ImageFile::SavePng(const Texture2D& image, const std::filesystem::path& path) {
  const int w = image.Width(), h = image.Height();
  const std::size_t row = static_cast<std::size_t>(w) * 4;
  // The rows are turned over in a copy, as the image is const.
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
