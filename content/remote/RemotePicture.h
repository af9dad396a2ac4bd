#pragma once
// RemotePicture: one picture of the remote content catalogue (a skin's texture or
// thumbnail, a map's preview), loaded over later frames and kept until released.
// Listeners hear the end of the load once, also when it failed (the picture is then
// none); StopListening drops them, Release lets the picture go. Main thread only.
//
// Whether the picture is on the device at all is RemoteContentUtils' question, asked
// before a load.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/content/RemoteContentCatalog.h"

namespace engine {
class Sprite;
class Texture2D;
}  // namespace engine

namespace content {

class RemotePicture {
 public:
  explicit RemotePicture(std::string key) : key_(std::move(key)) {}
  RemotePicture(const RemotePicture&) = delete;
  RemotePicture& operator=(const RemotePicture&) = delete;
  ~RemotePicture() { Release(); }

  const std::string& Key() const { return key_; }
  bool IsLoaded() const { return texture_ != nullptr; }
  bool IsLoading() const { return handle_ && !handle_->IsDone(); }
  const std::shared_ptr<engine::Texture2D>& Texture() const { return texture_; }
  // The whole picture as a sprite (made once); none before it has loaded.
  std::shared_ptr<engine::Sprite> Sprite();

  // Starts loading (nothing more when loaded or loading) and adds the listener.
  void LoadAsync(std::function<void(RemotePicture&)> done = {});
  void StopListening() { listeners_.clear(); }
  void Release();

 private:
  std::string key_;
  std::shared_ptr<platform::RemoteContentCatalog::TextureHandle> handle_;
  std::shared_ptr<engine::Texture2D> texture_;
  std::shared_ptr<engine::Sprite> sprite_;
  std::vector<std::function<void(RemotePicture&)>> listeners_;
};

}  // namespace content
