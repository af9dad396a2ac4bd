/*
 * Creates a small transparent texture on the first request, keeps it in the engine's run state and
 * hands later callers the same shared pointer.
 */
#include "framework/utils/TextureUtils.h"

#include "engine/core/RunState.h"

namespace framework {
namespace {

struct TextureCache {
  std::shared_ptr<engine::Texture2D> _emptyTextureCache;
};

}  // namespace

std::shared_ptr<engine::Texture2D> TextureUtils::EmptyTexture() {
  auto& cached = engine::RunState<TextureCache>()._emptyTextureCache;
  if (!cached) {
    cached = std::make_shared<engine::Texture2D>(2, 2, engine::Color32(0, 0, 0, 0));
    cached->SetName("EmptyTexture");
    cached->Apply();
  }
  return cached;
}

}  // namespace framework
