/*
 * Loads one texture through a catalogue handle and shares that load among its listeners. LoadAsync
 * queues listeners until the handle completes, then calls them in order. Release drops listeners,
 * handle, texture and sprite, after which the picture can be loaded again.
 */
#include "content/remote/RemotePicture.h"

#include <exception>

#include "engine/core/Debug.h"
#include "engine/render/Texture.h"
#include "engine/ui/Sprite.h"

namespace content {

std::shared_ptr<engine::Sprite> RemotePicture::Sprite() {
  if (!sprite_ && texture_) sprite_ = engine::Sprite::Create(texture_, key_);
  return sprite_;
}

void RemotePicture::LoadAsync(std::function<void(RemotePicture&)> done) {
  if (texture_) {
    // A loaded picture calls the listener before LoadAsync returns.
    if (done) done(*this);
    return;
  }
  if (done) listeners_.push_back(std::move(done));
  if (handle_) return;
  handle_ = platform::RemoteContentCatalog::Instance().LoadTextureAsync(key_);
  handle_->OnHandleCompleted([this](platform::ContentHandle& handle) {
    // A listener may release the picture; the handle lives to the end of its call.
    const auto keep = handle_;
    if (handle.Status() == platform::ContentHandleStatus::Succeeded && handle_ && handle_->Result()) {
      texture_ = *handle_->Result();
    } else {
      engine::Debug::LogError("Remote picture: '" + key_ + "' did not load");
      handle_->Release();
      // Without a handle, the next LoadAsync starts a fresh attempt.
      handle_.reset();
    }
    // Listeners must not destroy the picture itself (only release it).
    auto listeners = std::move(listeners_);
    // Emptied before the calls, so a listener that asks for another load joins a new list, not the
    // one being walked.
    listeners_.clear();
    for (auto& listener : listeners) {
      try {
        listener(*this);
      } catch (...) {
        engine::Debug::LogException(std::current_exception());
      }
    }
  });
}

void RemotePicture::Release() {
  listeners_.clear();
  if (handle_) handle_->Release();
  handle_.reset();
  texture_.reset();
  sprite_.reset();
}

}  // namespace content
