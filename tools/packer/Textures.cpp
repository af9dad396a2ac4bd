/*
 * Draws a small PNG from nothing but a reference text: a hash of the text gives the base colour,
 * and words in it choose size and pattern. The pixels are encoded in memory, and Append gathers
 * the bytes.
 */
#include "tools/packer/Textures.h"

#include <cstdint>
#include <vector>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_WRITE_NO_STDIO
#include <stb_image_write.h>

namespace tools::packer {
namespace {

// Unsigned bytes keep the hash the same whether char is signed or not.
std::uint32_t Fnv1a(const std::string& text) {
  std::uint32_t hash = 2166136261u;
  for (unsigned char c : text) {
    hash ^= c;
    hash *= 16777619u;
  }
  return hash;
}

// The context is the string passed to the PNG writer.
void Append(void* context, void* data, int size) {
  auto* out = static_cast<std::string*>(context);
  out->append(static_cast<const char*>(data), static_cast<std::size_t>(size));
}

}  // namespace

std::string MakePicture(const std::string& reference) {
  const int size = reference.find("preview") != std::string::npos ? 32 : 64;
  const std::uint32_t hash = Fnv1a(reference);
  // Seven bits of the hash per channel keep it between 64 and 191.
  const std::uint8_t base[3] = {static_cast<std::uint8_t>(64 + (hash & 0x7f)),
                                static_cast<std::uint8_t>(64 + ((hash >> 8) & 0x7f)),
                                static_cast<std::uint8_t>(64 + ((hash >> 16) & 0x7f))};
  const bool flames = reference.find("flame") != std::string::npos;
  std::vector<std::uint8_t> pixels(static_cast<std::size_t>(size * size * 4));
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      bool mark;
      if (flames) {
        // Tongues rising from the bottom edge.
        const int tooth = (x * 3) % 16;
        // At size 64 the height runs from 32 to 48 pixels.
        const int height = size / 2 + (tooth < 8 ? tooth : 16 - tooth) * size / 32;
        mark = y > size - height;
      } else {
        // Diagonal bands, 8 pixels wide at size 64.
        mark = ((x + y) / (size / 8)) % 2 == 0;
      }
      std::uint8_t* p = &pixels[static_cast<std::size_t>((y * size + x) * 4)];
      for (int c = 0; c < 3; ++c) p[c] = mark ? static_cast<std::uint8_t>(255 - base[c] / 2) : base[c];
      p[3] = 255;
    }
  }
  std::string png;
  stbi_write_png_to_func(&Append, &png, size, size, 4, pixels.data(), size * 4);
  return png;
}

}  // namespace tools::packer
