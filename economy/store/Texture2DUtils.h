#pragma once
// Texture2DUtils: promotion icons kept as PNG files under the data folder's
// "WYNPromo/" and loaded back as sprites. Pictures are decoded and encoded through
// SDL2_image (PNG or JPEG in, PNG or JPEG out); a cached file that no longer decodes is
// deleted on the first failed load.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class Sprite;
class Texture2D;
}  // namespace engine

namespace economy {

class Texture2DUtils {
 public:
  // Pictures larger than this on a side are refused.
  static constexpr int kMaxSide = 4096;

  // The decoded picture (rows bottom to top), or null for bytes that are no picture.
  static std::shared_ptr<engine::Texture2D> Create(const std::vector<std::uint8_t>& bytes);
  // False for a missing file; an unreadable one is logged ("Read texture").
  static bool TryLoad(const std::filesystem::path& path, std::shared_ptr<engine::Texture2D>& texture);
  static std::vector<std::uint8_t> EncodeToPNG(const engine::Texture2D& texture);
  static std::vector<std::uint8_t> EncodeToJPG(const engine::Texture2D& texture, int quality = 75);
  // Writes the icon as the alias's cached PNG; a failure is logged ("Save Icon.").
  static void CacheLikeIconFor(const std::string& alias, const engine::Texture2D& icon);
  // The whole picture of the file as a sprite; a file that does not decode is deleted.
  static bool TryLoadSprite(const std::filesystem::path& path, std::shared_ptr<engine::Sprite>& sprite);
  static bool TryLoadIconFor(const std::string& alias, std::shared_ptr<engine::Sprite>& sprite);
};

}  // namespace economy
