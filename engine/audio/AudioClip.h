#pragma once
// AudioClip: a sound held in memory as 32-bit float samples, mono or stereo
// (interleaved), at the clip's own sample rate. Clips are immutable once made, so
// the mixer thread and the game share them freely through shared_ptr.

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class AudioClip {
 public:
  // A WAV (any format SDL reads) or an Ogg Vorbis file, by extension. Null, with the
  // reason logged, when the file is missing or not a sound.
  static std::shared_ptr<AudioClip> Load(const std::filesystem::path& file);
  // The same from a sound file's bytes held in memory (a bundle's entry); the file
  // name gives the kind (by extension) and the clip's name (its stem).
  static std::shared_ptr<AudioClip> LoadFromMemory(std::string_view bytes, const std::string& fileName);
  // A sound of the assets folder by path without extension: "Sounds/horn" loads
  // assets/Sounds/horn.wav, else assets/Sounds/horn.ogg, else the same from the
  // generated assets folder (Resources::GeneratedAssetsPath).
  static std::shared_ptr<AudioClip> LoadAsset(const std::string& path);
  // Every sound directly in an asset folder of either root, named by file name without
  // extension, sorted by name; of two files with one name the assets folder's wins.
  // Files that are not sounds are logged and left out.
  static std::vector<std::shared_ptr<AudioClip>> LoadFolder(const std::string& folder);
  // Made by code: `samples` interleaved, in -1..1. Null (logged) when the channel
  // count is not 1 or 2, the rate is not positive or the samples do not fill whole
  // frames.
  static std::shared_ptr<AudioClip> Create(std::string name, int channels, int frequency, std::vector<float> samples);

  const std::string& Name() const { return name_; }
  int Channels() const { return channels_; }
  int Frequency() const { return frequency_; }
  // Sample frames (one sample per channel each).
  int Samples() const { return static_cast<int>(data_.size()) / channels_; }
  // Seconds.
  float Length() const { return static_cast<float>(Samples()) / static_cast<float>(frequency_); }
  const std::vector<float>& Data() const { return data_; }

  // Writes 16-bit PCM WAV; false (logged) when the file cannot be written.
  bool SaveWav(const std::filesystem::path& file) const;

 private:
  AudioClip(std::string name, int channels, int frequency, std::vector<float> data)
      : name_(std::move(name)), channels_(channels), frequency_(frequency), data_(std::move(data)) {}

  std::string name_;
  int channels_;
  int frequency_;
  std::vector<float> data_;
};

}  // namespace engine
