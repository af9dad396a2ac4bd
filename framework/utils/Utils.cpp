#include "framework/utils/Utils.h"

#include <openssl/evp.h>

#include <array>
#include <cmath>
#include <random>

#include "engine/core/DateTime.h"
#include "engine/core/Debug.h"
#include "engine/core/PlayerPrefs.h"
#include "framework/logging/CatchedException.h"
#include "framework/timing/NextFrameCall.h"

namespace framework {
namespace {

std::string Hex(const unsigned char* bytes, std::size_t count) {
  static constexpr char digits[] = "0123456789abcdef";
  std::string out;
  out.reserve(count * 2);
  for (std::size_t i = 0; i < count; ++i) {
    out += digits[bytes[i] >> 4];
    out += digits[bytes[i] & 0x0f];
  }
  return out;
}

// A random (version 4) identifier. The system's entropy source, not the game's seeded
// generator: ids of different installs must not collide.
std::string NewIdentifier() {
  std::random_device device;
  std::array<unsigned char, 16> bytes;
  for (std::size_t i = 0; i < bytes.size(); i += 4) {
    std::uint32_t word = device();
    for (std::size_t k = 0; k < 4; ++k) bytes[i + k] = static_cast<unsigned char>(word >> (8 * k));
  }
  bytes[6] = static_cast<unsigned char>((bytes[6] & 0x0f) | 0x40);
  bytes[8] = static_cast<unsigned char>((bytes[8] & 0x3f) | 0x80);
  std::string hex = Hex(bytes.data(), bytes.size());
  return hex.substr(0, 8) + "-" + hex.substr(8, 4) + "-" + hex.substr(12, 4) + "-" + hex.substr(16, 4) + "-" +
         hex.substr(20);
}

}  // namespace

std::string Utils::GetUID() {
  if (engine::PlayerPrefs::HasKey(kUidKey)) return engine::PlayerPrefs::GetString(kUidKey);
  std::string id = NewIdentifier();
  engine::PlayerPrefs::SetString(kUidKey, id);
  NextFrameCall::SavePrefs();
  return id;
}

std::string Utils::Md5Sum(std::string_view text) {
  std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
  unsigned int size = 0;
  if (EVP_Digest(text.data(), text.size(), digest.data(), &size, EVP_md5(), nullptr) != 1) {
    engine::Debug::LogError("Utils.Md5Sum: the MD5 digest is not available");
    return {};
  }
  return Hex(digest.data(), size);
}

void Utils::SetCurrentTimeToPref(const std::string& key) {
  engine::PlayerPrefs::SetString(key, std::to_string(engine::DateTime::Now().ToBinary()));
  NextFrameCall::SavePrefs();
}

bool Utils::HasTimePassed(const std::string& key, int days, bool defVal) {
  return HasTimePassed(key, engine::TimeSpan::FromDays(days), defVal);
}

bool Utils::HasTimePassed(const std::string& key, engine::TimeSpan delay, bool defVal) {
  std::string text = engine::PlayerPrefs::GetString(key);
  if (text.empty()) return defVal;
  std::int64_t binary = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), binary);
  if (error != std::errc() || end != text.data() + text.size()) return defVal;
  try {
    return engine::DateTime::Now() > engine::DateTime::FromBinary(binary).Add(delay);
  } catch (const std::exception&) {
    return defVal;
  }
}

void Utils::LogException(std::exception_ptr e, std::string_view prefix) { CatchedException::Log(prefix, std::move(e)); }

float Utils::CalcMultiplier(float current, float target, float duration) {
  return duration == 0.0f ? 0.0f : std::fabs(target - current) / duration;
}

float Utils::CalcMultiplier(const engine::Vector3& current, const engine::Vector3& target, float duration) {
  return duration == 0.0f ? 0.0f : engine::Vector3::Distance(current, target) / duration;
}

std::string Utils::UnencodeHtml(std::string text) {
  for (auto at = text.find("&#"); at != std::string::npos; at = text.find("&#", at)) {
    auto close = text.find(';', at);
    if (close == std::string::npos) break;
    text.erase(at, close - at + 1);
  }
  return text;
}

}  // namespace framework
