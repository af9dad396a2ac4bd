/*
 * Turns WAV and Ogg Vorbis sounds into clips of interleaved float samples, and writes a clip back
 * out as 16-bit WAV. The asset loaders turn names into files and hand them to Load, which, like
 * LoadFromMemory, picks a decoder by extension. Both decoders end in Create, the single gate that
 * checks channels, rate and whole frames before a clip exists. Failures are logged where they are
 * found and come back as null, so callers test the pointer.
 */
#include "engine/audio/AudioClip.h"

#include <SDL.h>

#define STB_VORBIS_HEADER_ONLY
#include <stb_vorbis.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>

#include "engine/core/Debug.h"
#include "engine/core/Portability.h"
#include "engine/core/Resources.h"

namespace engine {
namespace {

// Sound paths are relative names inside an asset folder.
bool SafeAssetPath(const std::string& path) {
  // Compares whole path parts, so "Sounds/../horn" is refused while a name such as "a..b" passes.
  std::filesystem::path p(path);
  return !p.is_absolute() && std::none_of(p.begin(), p.end(), [](const auto& part) { return part == ".."; });
}

// `file` names the sound in log lines; its stem names the clip.
std::shared_ptr<AudioClip> LoadWav(SDL_RWops* source, const std::filesystem::path& file) {
  // Takes over `source`: the 1 passed to SDL_LoadWAV_RW makes SDL close it whether or not the read
  // succeeds. A null source, from a file that would not open, ends in the same error branch.
  SDL_AudioSpec spec{};
  Uint8* buffer = nullptr;
  Uint32 length = 0;
  if (!source || !SDL_LoadWAV_RW(source, 1, &spec, &buffer, &length)) {
    Debug::LogError(Str("AudioClip: cannot read ", file.string(), ": ", SDL_GetError()));
    return nullptr;
  }
  // Sounds with more than two channels are mixed down to stereo by the conversion. The rate is the
  // same on both sides, so only sample format and channel count change.
  int channels = std::min<int>(spec.channels, 2);
  SDL_AudioCVT cvt;
  if (SDL_BuildAudioCVT(&cvt, spec.format, spec.channels, spec.freq, AUDIO_F32SYS, static_cast<Uint8>(channels),
                        spec.freq) < 0) {
    Debug::LogError(Str("AudioClip: cannot convert ", file.string(), ": ", SDL_GetError()));
    SDL_FreeWAV(buffer);
    return nullptr;
  }
  // SDL converts in place, so the buffer must hold the largest intermediate size, which is the
  // source length times len_mult. For example, 1000 bytes of 16-bit mono are 500 samples and need
  // 2000 bytes as floats.
  std::vector<Uint8> work(static_cast<std::size_t>(length) * static_cast<std::size_t>(std::max(cvt.len_mult, 1)));
  std::copy(buffer, buffer + length, work.begin());
  SDL_FreeWAV(buffer);
  cvt.buf = work.data();
  cvt.len = static_cast<int>(length);
  if (SDL_ConvertAudio(&cvt) != 0) {
    Debug::LogError(Str("AudioClip: cannot convert ", file.string(), ": ", SDL_GetError()));
    return nullptr;
  }
  // len_cvt is the byte count after conversion, which can be smaller than the work buffer: 2000
  // bytes give 500 floats.
  std::vector<float> samples(static_cast<std::size_t>(cvt.len_cvt) / sizeof(float));
  std::memcpy(samples.data(), work.data(), samples.size() * sizeof(float));
  // Drops a trailing partial frame, which Create would reject: 501 stereo samples become 501 / 2 *
  // 2 = 500.
  samples.resize(samples.size() / static_cast<std::size_t>(channels) * static_cast<std::size_t>(channels));
  return AudioClip::Create(file.stem().string(), channels, spec.freq, std::move(samples));
}

// The decoder allocates `decoded` with malloc and leaves it to the caller, so each path after a
// successful decode has to free it.
std::shared_ptr<AudioClip> LoadOgg(const std::vector<unsigned char>& bytes, const std::filesystem::path& file) {
  int channels = 0;
  int rate = 0;
  short* decoded = nullptr;
  int frames = stb_vorbis_decode_memory(bytes.data(), static_cast<int>(bytes.size()), &channels, &rate, &decoded);
  if (frames < 0 || !decoded) {
    Debug::LogError(Str("AudioClip: ", file.string(), " is not an Ogg Vorbis sound"));
    return nullptr;
  }
  if (channels < 1 || channels > 2) {
    std::free(decoded);
    Debug::LogError(Str("AudioClip: ", file.string(), " has ", channels, " channels; sounds are mono or stereo"));
    return nullptr;
  }
  std::vector<float> samples(static_cast<std::size_t>(frames) * static_cast<std::size_t>(channels));
  // Dividing by 32768 maps the 16-bit range into -1..1: -32768 becomes -1.0 and 32767 just under
  // 1.0.
  for (std::size_t i = 0; i < samples.size(); ++i) samples[i] = static_cast<float>(decoded[i]) / 32768.0f;
  std::free(decoded);
  return AudioClip::Create(file.stem().string(), channels, rate, std::move(samples));
}

// Appends the low `bytes` bytes of the value, lowest first; `bytes` may be at most 4, the size of
// the buffer. With 2, the value 0x1234 is written as 34 12.
void PutLittleEndian(std::vector<std::uint8_t>& out, std::uint32_t value, int bytes) {
  std::uint8_t buffer[4];
  StoreLittleEndian(value, buffer);
  out.insert(out.end(), buffer, buffer + bytes);
}

// The array type takes only four-character literals, and the closing zero is not written.
void PutTag(std::vector<std::uint8_t>& out, const char (&tag)[5]) { out.insert(out.end(), tag, tag + 4); }

}  // namespace

std::shared_ptr<AudioClip> AudioClip::Load(const std::filesystem::path& file) {
  auto extension = file.extension().string();
  // Lowercasing lets "HORN.OGG" match. The lambda takes unsigned char because tolower is undefined
  // for negative char values.
  std::transform(extension.begin(), extension.end(), extension.begin(), [](unsigned char c) { return std::tolower(c); });
  if (extension == ".ogg") {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
      Debug::LogError(Str("AudioClip: cannot read ", file.string()));
      return nullptr;
    }
    return LoadOgg(std::vector<unsigned char>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()), file);
  }
  // Any extension other than .ogg is tried as WAV.
  return LoadWav(SDL_RWFromFile(file.string().c_str(), "rb"), file);
}

std::shared_ptr<AudioClip> AudioClip::LoadFromMemory(std::string_view bytes, const std::string& fileName) {
  std::filesystem::path file(fileName);
  auto extension = file.extension().string();
  std::transform(extension.begin(), extension.end(), extension.begin(), [](unsigned char c) { return std::tolower(c); });
  // Both decoders take the size as an int, so this limit of 1 GiB keeps the casts below from
  // overflowing.
  if (bytes.size() > (1u << 30)) {
    Debug::LogError(Str("AudioClip: ", fileName, " is too large"));
    return nullptr;
  }
  if (extension == ".ogg") return LoadOgg(std::vector<unsigned char>(bytes.begin(), bytes.end()), file);
  // SDL reads straight from the caller's bytes without a copy. They need to live only until this
  // call returns, as LoadWav closes the source before then.
  return LoadWav(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), file);
}

std::shared_ptr<AudioClip> AudioClip::LoadAsset(const std::string& path) {
  if (!SafeAssetPath(path)) {
    Debug::LogError(Str("AudioClip: refusing sound path '", path, "'"));
    return nullptr;
  }
  for (const auto* root : {&Resources::AssetsPath(), &Resources::GeneratedAssetsPath()}) {
    for (const char* extension : {".wav", ".ogg"}) {
      // The extension is appended rather than replaced, so "horn.low" looks for "horn.low.wav".
      auto file = *root / (path + extension);
      std::error_code ec;
      // The first file found decides the result: if it fails to decode, null is returned and the
      // later candidates are not tried.
      if (std::filesystem::is_regular_file(file, ec)) return Load(file);
    }
  }
  Debug::LogError(Str("AudioClip: no sound '", path, "' in ", Resources::AssetsPath().string(), " or ",
                      Resources::GeneratedAssetsPath().string()));
  return nullptr;
}

std::vector<std::shared_ptr<AudioClip>> AudioClip::LoadFolder(const std::string& folder) {
  std::vector<std::shared_ptr<AudioClip>> clips;
  if (!SafeAssetPath(folder)) {
    Debug::LogError(Str("AudioClip: refusing sound folder '", folder, "'"));
    return clips;
  }
  std::map<std::string, std::filesystem::path> files;  // by name: sorted, first root wins
  for (const auto* root : {&Resources::AssetsPath(), &Resources::GeneratedAssetsPath()}) {
    std::error_code ec;
    // With the error code, a folder absent from one root gives an empty iteration instead of an
    // exception, so a folder may exist in just one of them.
    for (const auto& entry : std::filesystem::directory_iterator(*root / folder, ec)) {
      std::error_code fileError;
      if (!entry.is_regular_file(fileError)) continue;
      auto extension = entry.path().extension().string();
      std::transform(extension.begin(), extension.end(), extension.begin(),
                     [](unsigned char c) { return std::tolower(c); });
      if (extension != ".wav" && extension != ".ogg") continue;
      // emplace leaves an existing entry alone, which is how the root visited first keeps its file
      // for a name.
      files.emplace(entry.path().stem().string(), entry.path());
    }
  }
  for (const auto& [name, file] : files) {
    if (auto clip = Load(file)) clips.push_back(std::move(clip));
  }
  return clips;
}

std::shared_ptr<AudioClip> AudioClip::Create(std::string name, int channels, int frequency, std::vector<float> samples) {
  // The channel test comes first, so the remainder never divides by zero. Samples() and Length()
  // divide by these values later and rely on this check. An empty sample list passes and gives a
  // clip of length 0.
  if (channels < 1 || channels > 2 || frequency <= 0 || samples.size() % static_cast<std::size_t>(channels) != 0) {
    Debug::LogError(Str("AudioClip: cannot make '", name, "' from ", samples.size(), " samples, ", channels,
                        " channels at ", frequency, " Hz"));
    return nullptr;
  }
  // The constructor is private, which rules out make_shared.
  return std::shared_ptr<AudioClip>(new AudioClip(std::move(name), channels, frequency, std::move(samples)));
}

bool AudioClip::SaveWav(const std::filesystem::path& file) const {
  // Two bytes per sample, counted over all channels.
  auto dataBytes = static_cast<std::uint32_t>(data_.size() * 2);
  std::vector<std::uint8_t> out;
  out.reserve(44 + dataBytes);
  PutTag(out, "RIFF");
  // The RIFF size counts everything after its own eight bytes: the remaining 36 header bytes plus
  // the data.
  PutLittleEndian(out, 36 + dataBytes, 4);
  PutTag(out, "WAVE");
  PutTag(out, "fmt ");
  PutLittleEndian(out, 16, 4);
  PutLittleEndian(out, 1, 2);  // PCM
  PutLittleEndian(out, static_cast<std::uint32_t>(channels_), 2);
  PutLittleEndian(out, static_cast<std::uint32_t>(frequency_), 4);
  // Bytes per second, then bytes per frame: 48000 Hz stereo gives 48000 * 2 * 2 = 192000 and 2 * 2
  // = 4.
  PutLittleEndian(out, static_cast<std::uint32_t>(frequency_ * channels_ * 2), 4);
  PutLittleEndian(out, static_cast<std::uint32_t>(channels_ * 2), 2);
  PutLittleEndian(out, 16, 2);
  PutTag(out, "data");
  PutLittleEndian(out, dataBytes, 4);
  for (float sample : data_) {
    // Clamping comes before the narrowing: 1.5 would scale to about 49151, beyond what 16 bits
    // hold. In range, 1.0 becomes 32767 and -1.0 becomes -32767.
    auto value = static_cast<std::int16_t>(std::lround(std::clamp(sample, -1.0f, 1.0f) * 32767.0f));
    PutLittleEndian(out, static_cast<std::uint16_t>(value), 2);
  }
  std::ofstream stream(file, std::ios::binary | std::ios::trunc);
  stream.write(reinterpret_cast<const char*>(out.data()), static_cast<std::streamsize>(out.size()));
  // A stream that failed to open also fails the write, so one test covers both.
  if (!stream) {
    Debug::LogError(Str("AudioClip: cannot write ", file.string()));
    return false;
  }
  return true;
}

}  // namespace engine
