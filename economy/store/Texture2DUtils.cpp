/*
 * Converts between picture files, textures and sprites, and keeps the icon cache on disk. SDL
 * surfaces start at the top row and the engine's textures at the bottom one, so both directions
 * flip the rows. Loading goes from the path through the file's bytes and a texture to a sprite,
 * and failures come back as null, empty or false instead of as exceptions.
 */
#include "economy/store/Texture2DUtils.h"

#include <SDL.h>
#include <SDL_image.h>

#include <fstream>
#include <iterator>
#include <stdexcept>

#include "economy/store/ConstSettings.h"
#include "engine/core/Debug.h"
#include "engine/render/Texture.h"
#include "engine/ui/Sprite.h"
#include "framework/utils/Utils.h"

namespace economy {
namespace {

// Whatever SDL2_image wrote into a growing memory buffer.
struct MemoryOut {
  std::vector<std::uint8_t> bytes;
};

size_t WriteMemory(SDL_RWops* context, const void* data, size_t size, size_t count) {
  auto* out = static_cast<MemoryOut*>(context->hidden.unknown.data1);
  const auto* p = static_cast<const std::uint8_t*>(data);
  // SDL counts objects, not bytes, so the buffer grows by size * count while the answer is
  // `count`; a smaller answer would mean a failed write.
  out->bytes.insert(out->bytes.end(), p, p + size * count);
  return count;
}
int CloseMemory(SDL_RWops* context) {
  // Frees only the stream; the collected bytes belong to the MemoryOut that Encode holds.
  SDL_FreeRW(context);
  return 0;
}

SDL_Surface* ToSurface(const engine::Texture2D& texture) {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, texture.Width(), texture.Height(), 32, SDL_PIXELFORMAT_RGBA32);
  if (!surface) return nullptr;
  const auto& pixels = texture.Pixels();
  const int row = texture.Width() * 4;
  for (int y = 0; y < texture.Height(); ++y) {  // our rows run bottom to top
    // In a picture 4 rows high, surface row 0 comes from texture row 3. The surface steps by its
    // pitch, which may be wider than the row's bytes, while texture rows are packed.
    std::memcpy(static_cast<std::uint8_t*>(surface->pixels) + y * surface->pitch,
                pixels.data() + static_cast<std::size_t>(texture.Height() - 1 - y) * row, row);
  }
  return surface;
}

std::vector<std::uint8_t> Encode(const engine::Texture2D& texture, bool jpeg, int quality) {
  SDL_Surface* surface = ToSurface(texture);
  if (!surface) return {};
  MemoryOut out;
  SDL_RWops* rw = SDL_AllocRW();
  rw->write = &WriteMemory;
  rw->close = &CloseMemory;
  rw->hidden.unknown.data1 = &out;
  // The 1 makes SDL2_image close the stream through CloseMemory, so it must not be freed again
  // here. `quality` matters for JPEG only.
  const int result = jpeg ? IMG_SaveJPG_RW(surface, rw, 1, quality) : IMG_SavePNG_RW(surface, rw, 1);
  SDL_FreeSurface(surface);
  if (result != 0) return {};
  return out.bytes;
}

}  // namespace

std::shared_ptr<engine::Texture2D> Texture2DUtils::Create(const std::vector<std::uint8_t>& bytes) {
  if (bytes.empty()) return nullptr;
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  if (!rw) return nullptr;
  // The 1 hands the stream over, so it is closed even when decoding fails.
  SDL_Surface* loaded = IMG_Load_RW(rw, 1);
  if (!loaded) return nullptr;
  // Whatever format the file had, the copy below relies on four bytes per pixel in RGBA order.
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  if (!rgba) return nullptr;
  std::shared_ptr<engine::Texture2D> texture;
  // A picture outside the limits leaves `texture` null but still reaches the surface's release
  // below.
  if (rgba->w > 0 && rgba->h > 0 && rgba->w <= kMaxSide && rgba->h <= kMaxSide) {
    texture = std::make_shared<engine::Texture2D>(rgba->w, rgba->h);
    for (int y = 0; y < rgba->h; ++y) {
      texture->SetPixelsRect(0, rgba->h - 1 - y, rgba->w, 1, static_cast<const std::uint8_t*>(rgba->pixels) + y * rgba->pitch);
    }
    texture->SetFilter(engine::FilterMode::Bilinear);
    texture->Apply();
  }
  SDL_FreeSurface(rgba);
  return texture;
}

bool Texture2DUtils::TryLoad(const std::filesystem::path& path, std::shared_ptr<engine::Texture2D>& texture) {
  texture.reset();
  std::error_code missing;
  if (!std::filesystem::exists(path, missing)) return false;
  try {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot open " + path.string());
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // Bytes that are no picture give null without an exception, so that case returns false without
    // a log here.
    texture = Create(bytes);
  } catch (...) {
    framework::Utils::LogException(std::current_exception(), "Read texture");
    texture.reset();
  }
  return texture != nullptr;
}

std::vector<std::uint8_t> Texture2DUtils::EncodeToPNG(const engine::Texture2D& texture) { return Encode(texture, false, 0); }
std::vector<std::uint8_t> Texture2DUtils::EncodeToJPG(const engine::Texture2D& texture, int quality) {
  return Encode(texture, true, quality);
}

void Texture2DUtils::CacheLikeIconFor(const std::string& alias, const engine::Texture2D& icon) {
  const auto path = ConstSettings::GetStorageIconPath(alias);
  if (!path) return;
  try {
    // Encoding comes before the file is opened, because opening truncates it: an icon that does
    // not encode leaves the earlier cached file as it was.
    const auto bytes = EncodeToPNG(icon);
    if (bytes.empty()) throw std::runtime_error("the icon does not encode");
    std::ofstream out(*path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out) throw std::runtime_error("cannot write " + path->string());
  } catch (...) {
    framework::Utils::LogException(std::current_exception(), "Save Icon.");
  }
}

bool Texture2DUtils::TryLoadSprite(const std::filesystem::path& path, std::shared_ptr<engine::Sprite>& sprite) {
  sprite.reset();
  std::error_code missing;
  // Checked ahead of TryLoad, whose false does not tell a missing file from a bad one; a file that
  // was never cached is thus no error.
  if (!std::filesystem::exists(path, missing)) return false;
  std::shared_ptr<engine::Texture2D> texture;
  if (!TryLoad(path, texture)) {
    engine::Debug::LogError("Can't read content at " + path.string());
    try {
      // Without the removal each later load would fail on the same file; afterwards it simply
      // counts as missing. A picture over the size limit is removed as well.
      std::filesystem::remove(path);
    } catch (...) {
      framework::Utils::LogException(std::current_exception(), "Delete corrupted cache");
    }
    return false;
  }
  // The sprite is named after the file without its extension: "com.a.b.png" gives "com.a.b".
  sprite = engine::Sprite::Create(texture, path.stem().string());
  return true;
}

bool Texture2DUtils::TryLoadIconFor(const std::string& alias, std::shared_ptr<engine::Sprite>& sprite) {
  const auto path = ConstSettings::GetStorageIconPath(alias);
  if (!path) {
    // TryLoadSprite is not reached here, so the caller's old sprite has to be cleared separately.
    sprite.reset();
    return false;
  }
  return TryLoadSprite(*path, sprite);
}

}  // namespace economy
