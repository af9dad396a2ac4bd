/*
 * Implements the helpers that need no template: the install id, digests, stored time stamps,
 * fades, clip and aspect queries and text cleaning. GetUID and SetCurrentTimeToPref write to the
 * preference store and then ask NextFrameCall to save it. HasTimePassed reads the decimal text
 * that SetCurrentTimeToPref writes, so the two must keep the same format. Hex serves both the
 * identifier and the MD5 text. FadeAction is a coroutine that can span many frames, while the
 * other functions finish within the call.
 */
#include "framework/utils/Utils.h"

#include <openssl/evp.h>

#include <array>
#include <cmath>
#include <random>

#include "engine/core/DateTime.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiAnimator.h"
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
    // Each 32-bit word fills four bytes, lowest byte first.
    for (std::size_t k = 0; k < 4; ++k) bytes[i + k] = static_cast<unsigned char>(word >> (8 * k));
  }
  // Keeps the low four bits and sets the high ones to the version digit 4: 0xA7 becomes 0x47.
  bytes[6] = static_cast<unsigned char>((bytes[6] & 0x0f) | 0x40);
  // Sets the top two bits to binary 10, the variant: 0xFF becomes 0xBF, so the fourth group starts
  // with 8, 9, a or b.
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
  // The end is checked as well because from_chars stops at the first foreign character without an
  // error: "12x" would otherwise pass as 12.
  if (error != std::errc() || end != text.data() + text.size()) return defVal;
  try {
    return engine::DateTime::Now() > engine::DateTime::FromBinary(binary).Add(delay);
  } catch (const std::exception&) {
    // A number that parses but makes the date arithmetic throw counts as unreadable text.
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

engine::Routine Utils::FadeAction(engine::CanvasGroup* group, float target, float duration, engine::Action<> callback,
                                  bool toggle_object) {
  const engine::Ref<engine::CanvasGroup> fading(group);
  target = std::clamp(target, 0.0f, 1.0f);
  if (target > 0.99f && toggle_object && fading) fading->gameObject()->SetActive(true);
  if (duration <= 0.0f) {
    if (fading) fading->SetAlpha(target);
  } else if (fading) {
    // Fixed once from the starting alpha: going from 0.2 to 1 over 2 seconds gives 0.4 per second.
    const float speed = std::fabs(target - fading->Alpha()) / duration;
    for (;;) {
      engine::CanvasGroup* g = fading.Get();
      // A group lost during the fade ends the routine without the callback; one that is null from
      // the start skips the loop and still reaches the callback.
      if (!g) co_return;
      const float step = speed * engine::Time::UnscaledDeltaTime();
      const float current = g->Alpha();
      // Sets the exact target once no more than a step remains; this prevents overshoot, and the
      // equality test that ends the loop relies on it.
      g->SetAlpha(std::fabs(target - current) <= step ? target : current + (target > current ? step : -step));
      if (g->Alpha() == target) break;
      co_await engine::NextFrame{};
    }
  }
  if (toggle_object && target < 0.01f && fading) fading->gameObject()->SetActive(false);
  if (callback) callback();
}

float Utils::GetClipLength(const engine::UiAnimator* animator, const std::string& clipName) {
  if (const engine::UiAnimationClip* clip = animator ? animator->GetClip(clipName) : nullptr) return clip->Length();
  engine::Debug::LogError("Animator [" + (animator ? animator->Name() : std::string("null")) +
                          "] have no clip with name: " + clipName);
  return 0.0f;
}

float Utils::GetAspectDelta(float min_aspect, float max_aspect) {
  const engine::Camera* camera = engine::Camera::Main();
  if (!camera) return 0.0f;
  const float lo = std::min(min_aspect, max_aspect);
  const float hi = std::max(min_aspect, max_aspect);
  // Leaves early where the division below would have a zero divisor.
  if (hi <= lo || hi == 0.0f) return 0.0f;
  const float a = std::clamp(camera->Aspect(), lo, hi);
  // For bounds 1.5 and 2 and an aspect of 1.75 this is (0.875 - 0.75) / (1 - 0.75) = 0.5.
  return (a / hi - lo / hi) / (1.0f - lo / hi);
}

std::string Utils::UnencodeHtml(std::string text) {
  for (auto at = text.find("&#"); at != std::string::npos; at = text.find("&#", at)) {
    auto close = text.find(';', at);
    if (close == std::string::npos) break;
    // After the erase, the same position holds the text that followed the reference, so the search
    // resumes there: "a&#39;b" becomes "ab".
    text.erase(at, close - at + 1);
  }
  return text;
}

}  // namespace framework
