/*
 * Levels and trims sample buffers and converts them to and from WAV bytes. Put and Get handle
 * integers low byte first, so the result does not depend on the machine's byte order. WriteWav
 * builds the whole file in memory before it touches the disk. ReadWav loads the whole file, walks
 * its chunks and returns at the first "data" chunk, using the format read before it.
 */
#include "Wave.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <system_error>

namespace soundgen {
namespace {

void Put(std::vector<std::uint8_t>& out, std::uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

void PutTag(std::vector<std::uint8_t>& out, const char* tag) { out.insert(out.end(), tag, tag + 4); }

std::uint32_t Get(const std::vector<std::uint8_t>& in, std::size_t at, int bytes) {
  std::uint32_t value = 0;
  for (int i = 0; i < bytes; ++i) value |= static_cast<std::uint32_t>(in[at + i]) << (8 * i);
  return value;
}

}  // namespace

void Wave::Normalize(float peak) {
  float loudest = 0.0f;
  for (float s : samples) loudest = std::max(loudest, std::fabs(s));
  // Avoids dividing by zero for a silent or empty wave.
  if (loudest <= 0.0f) return;
  const float gain = peak / loudest;
  for (float& s : samples) s *= gain;
}

void Wave::Trim(float threshold, double pad) {
  auto loud = [threshold](float s) { return std::fabs(s) >= threshold; };
  auto first = std::find_if(samples.begin(), samples.end(), loud);
  // With no sample at the threshold the wave is left whole, not emptied.
  if (first == samples.end()) return;
  // base() of the reverse iterator points one past the last loud sample, so it serves as an
  // exclusive end.
  auto last = std::find_if(samples.rbegin(), samples.rend(), loud).base();
  const auto padding = static_cast<std::ptrdiff_t>(pad * rate);
  // Both ends are clamped to the wave. With 0.03 s at 22050 Hz the padding is 661 samples, so a
  // sound starting at sample 400 is kept from 0.
  first = samples.begin() + std::max<std::ptrdiff_t>(0, std::distance(samples.begin(), first) - padding);
  last = samples.begin() + std::min<std::ptrdiff_t>(static_cast<std::ptrdiff_t>(samples.size()),
                                                    std::distance(samples.begin(), last) + padding);
  samples = std::vector<float>(first, last);
}

bool WriteWav(const std::filesystem::path& file, const Wave& wave) {
  const auto dataBytes = static_cast<std::uint32_t>(wave.samples.size() * 2);
  std::vector<std::uint8_t> out;
  out.reserve(44 + dataBytes);
  PutTag(out, "RIFF");
  // Counts what follows this field: the 44-byte header less its first 8, plus the data. One second
  // at 22050 Hz gives 44100 data bytes and 44136 here.
  Put(out, 36 + dataBytes, 4);
  PutTag(out, "WAVE");
  PutTag(out, "fmt ");
  Put(out, 16, 4);
  Put(out, 1, 2);  // PCM
  Put(out, 1, 2);  // mono
  Put(out, static_cast<std::uint32_t>(wave.rate), 4);
  Put(out, static_cast<std::uint32_t>(wave.rate * 2), 4);
  Put(out, 2, 2);
  Put(out, 16, 2);
  PutTag(out, "data");
  Put(out, dataBytes, 4);
  for (float s : wave.samples) {
    // Without the clamp a sample beyond full scale would not fit in 16 bits.
    const auto value = static_cast<std::int16_t>(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f));
    Put(out, static_cast<std::uint16_t>(value), 2);
  }
  std::error_code ec;
  std::filesystem::create_directories(file.parent_path(), ec);
  auto temporary = file;
  temporary += ".part";
  {
    // The inner block closes the stream before the rename below.
    std::ofstream stream(temporary, std::ios::binary | std::ios::trunc);
    stream.write(reinterpret_cast<const char*>(out.data()), static_cast<std::streamsize>(out.size()));
    if (!stream) return false;
  }
  std::filesystem::rename(temporary, file, ec);
  return !ec;
}

std::optional<Wave> ReadWav(const std::filesystem::path& file) {
  std::ifstream stream(file, std::ios::binary);
  std::vector<std::uint8_t> in((std::istreambuf_iterator<char>(stream)), std::istreambuf_iterator<char>());
  // A file that cannot be opened reads as empty and ends here too.
  if (in.size() < 12 || std::memcmp(in.data(), "RIFF", 4) != 0 || std::memcmp(in.data() + 8, "WAVE", 4) != 0) {
    return std::nullopt;
  }
  int channels = 0, bits = 0, rate = 0;
  std::size_t at = 12;
  while (at + 8 <= in.size()) {
    const std::uint32_t size = Get(in, at + 4, 4);
    const std::size_t body = at + 8;
    // The loop condition keeps this subtraction from wrapping, and the check keeps later reads
    // inside the buffer.
    if (size > in.size() - body) break;
    if (std::memcmp(in.data() + at, "fmt ", 4) == 0 && size >= 16) {
      if (Get(in, body, 2) != 1) return std::nullopt;  // PCM only
      channels = static_cast<int>(Get(in, body + 2, 2));
      rate = static_cast<int>(Get(in, body + 4, 4));
      bits = static_cast<int>(Get(in, body + 14, 2));
    } else if (std::memcmp(in.data() + at, "data", 4) == 0) {
      // Also rejects a "data" chunk that comes before any "fmt ", since bits is still 0.
      if (bits != 16 || channels < 1 || channels > 2 || rate <= 0) return std::nullopt;
      Wave wave;
      wave.rate = rate;
      const std::size_t frames = size / (2u * static_cast<unsigned>(channels));
      wave.samples.resize(frames);
      for (std::size_t f = 0; f < frames; ++f) {
        float sum = 0.0f;
        for (int c = 0; c < channels; ++c) {
          sum += static_cast<float>(static_cast<std::int16_t>(Get(in, body + (f * channels + c) * 2, 2))) / 32768.0f;
        }
        wave.samples[f] = sum / static_cast<float>(channels);
      }
      return wave;
    }
    // Chunks start on even offsets: a 5-byte body at 20 puts the next chunk at 26.
    at = body + size + (size & 1u);
  }
  return std::nullopt;
}

}  // namespace soundgen
