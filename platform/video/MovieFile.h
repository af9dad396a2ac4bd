#pragma once
// MovieFile: a movie file decoded frame by frame into RGBA pixels (FFmpeg's
// libavformat and libavcodec), for the full-screen movies the game plays. Audio
// streams are ignored. Main thread only.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace platform {

class MovieFile {
 public:
  // Opens the file's first video stream; null with the reason in `error` when it cannot.
  static std::unique_ptr<MovieFile> Open(const std::filesystem::path& path, std::string& error);
  ~MovieFile();
  MovieFile(const MovieFile&) = delete;
  MovieFile& operator=(const MovieFile&) = delete;

  int Width() const { return width_; }
  int Height() const { return height_; }
  // Decodes the next frame into RGBA8 rows from bottom to top (as textures hold them)
  // with the time it shows at, in seconds from the start; false at the end.
  bool NextFrame(std::vector<std::uint8_t>& rgba, double& seconds);

 private:
  struct Impl;
  explicit MovieFile(std::unique_ptr<Impl> impl);
  bool Convert(std::vector<std::uint8_t>& rgba, double& seconds);

  std::unique_ptr<Impl> impl_;
  int width_ = 0;
  int height_ = 0;
};

}  // namespace platform
