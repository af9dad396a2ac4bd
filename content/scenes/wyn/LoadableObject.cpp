/*
 * Runs a piece of work through one loader, whichever side starts it. LoadAsync launches
 * DefaultLoader on its own, while GetEnumerator gives it to a transition's runner, or gives a
 * plain wait if loadPrepared shows that the work has begun. The flags loadPrepared and m_isDone
 * carry this state between the two paths. Scene ties work through the offer list: TryShow turns a
 * matching offer into a registered loadable. The rest formats byte counts and checks addresses.
 */
#include "content/scenes/wyn/LoadableObject.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>

#include "content/scenes/wyn/SceneLoaderBase.h"
#include "engine/core/Debug.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "framework/timing/RoutineHandler.h"
#include "framework/utils/Utils.h"

namespace content::wyn {
namespace {

// Holds the item while its routine runs.
engine::Routine KeepAlive(std::shared_ptr<LoadableObject> item, engine::Routine routine) {
  (void)item;
  co_await std::move(routine);
}

// The shortest decimal form of a number rounded to two decimals (halves to even).
std::string TwoDecimals(double value) {
  double rounded = std::nearbyint(value * 100.0) / 100.0;
  char text[64];
  std::snprintf(text, sizeof text, "%.2f", rounded);
  std::string s = text;
  while (s.back() == '0') s.pop_back();
  // "12.00" loses its zeros and then the point, giving "12"; in "100.00" the point stops the loop,
  // so the zeros of the whole part stay.
  if (s.back() == '.') s.pop_back();
  return s == "-0" ? "0" : s;
}

}  // namespace

LoadableObject::LoadableObject(std::string identifier) : m_identifier(std::move(identifier)) {}

void LoadableObject::LoadOnZeroScene() {
  if (m_isDone) {
    engine::Debug::LogError("LoadableObject already loaded, but you try call LoadOnZeroScene().");
  } else if (!loadPrepared && engine::SceneManager::GetActiveScene().Name() != SceneLoaderBase::zero_scene) {
    // The work starts now, and the registration below still lets the next transition wait for it.
    LoadAsync();
  }
  SceneLoaderBase::AddLoadable(shared_from_this());
}

void LoadableObject::LoadForNextScene() {
  if (m_isDone) {
    engine::Debug::LogError("LoadableObject already loaded, but you try call LoadForNextScene().");
    return;
  }
  SceneLoaderBase::AddLoadable(shared_from_this());
}

void LoadableObject::LoadAsync() {
  if (m_isDone || loadPrepared) return;
  loadMode = modeLoadAsync;
  // lock() gives null instead of throwing when no shared_ptr owns the item; the caller must then
  // keep it alive until the routine ends.
  std::shared_ptr<LoadableObject> self = weak_from_this().lock();
  framework::RoutineHandler::Start(self ? KeepAlive(self, DefaultLoader()) : DefaultLoader(), false);
}

engine::Routine LoadableObject::DefaultLoader() {
  m_isDone = false;
  // Set before the first wait, so a transition arriving while the work runs gets WaitUntilDone and
  // not a second run.
  loadPrepared = true;
  try {
    // GetInstruction is called inside the try, so a throw while it builds the routine is handled
    // like one while it runs.
    co_await GetInstruction();
  } catch (...) {
    // A failed work routine still ends the item, so no transition waits for it for ever.
    framework::Utils::LogException(std::current_exception(), "Loadable");
  }
  // If loadPrepared was cleared while the work ran, the item stays not done and can be started
  // again.
  if (loadPrepared) m_isDone = true;
}

engine::Routine LoadableObject::GetEnumerator() {
  loadMode = modeLoadForNextScene;
  if (!loadPrepared) return DefaultLoader();
  // This routine keeps only a reference, so whoever runs it must hold the item until it ends.
  return WaitUntilDone(*this);
}

engine::Routine LoadableObject::WaitUntilDone(const ILoadable& item) {
  while (!item.isDone()) co_await engine::NextFrame{};
}

bool LoadableObject::Needs(const std::string& scene) const {
  // An unset list and an empty one both match any scene.
  if (!dependent_scenes || dependent_scenes->empty()) return true;
  return std::find(dependent_scenes->begin(), dependent_scenes->end(), scene) != dependent_scenes->end();
}

LoadableObject& LoadableObject::SetNecessaryFor(std::vector<std::string> scenes) {
  if (m_isDone) return *this;
  const bool tied = dependent_scenes.has_value();
  // A transition under way concerns the item if the list is empty or names its target: {"A"} while
  // "A" loads registers the item directly, without waiting for TryShow.
  const bool forRunning = SceneLoaderBase::IsLoadingLevel() &&
                          (scenes.empty() || std::find(scenes.begin(), scenes.end(),
                                                       SceneLoaderBase::GetTargetSceneName()) != scenes.end());
  if (forRunning) {
    SceneLoaderBase::AddLoadable(shared_from_this());
    if (tied) SceneLoaderBase::RemoveOffer(shared_from_this());
  } else if (!tied) {
    SceneLoaderBase::AddOffer(shared_from_this());
  }
  dependent_scenes = std::move(scenes);
  return *this;
}

void LoadableObject::ClearNecessaryAll() {
  if (m_isDone) return;
  SceneLoaderBase::RemoveOffer(shared_from_this());
  SceneLoaderBase::RemoveLoadable(shared_from_this());
  // Unsetting the list also makes IsValid false; work already started is not stopped.
  dependent_scenes.reset();
}

OfferReply LoadableObject::TryShow(const std::string& current_scene, const std::string& target_scene) {
  // Reloading the current scene does not register the item. The reply is Skipped either way, as
  // the item only adds work to the transition.
  if (current_scene != target_scene && Needs(target_scene)) SceneLoaderBase::AddLoadable(shared_from_this());
  return OfferReply::Skipped;
}

std::string LoadableObject::GetProgressBytesString() const {
  if (content_length == 0) return {};
  // Computed in double because a float cannot hold large byte counts exactly; the cast drops the
  // fraction.
  const auto done = static_cast<std::int64_t>(static_cast<double>(progress()) * static_cast<double>(content_length));
  return BytesToString(done, content_length);
}

std::string LoadableObject::BytesToString(std::int64_t current, std::int64_t total) {
  // The largest power of 1024 not above the total, counted in integers so every
  // processor agrees at the exact powers.
  int exponent = 0;
  double unit = 1.0;
  // For 12,845,056 the steps 1024 and 1,048,576 fit and the next does not, so exponent is 2 and
  // the total reads 12.25.
  for (std::int64_t step = 1024; total >= step && exponent < 6; step *= 1024) {
    ++exponent;
    unit *= 1024.0;
    // Leaves before the next multiplication by 1024 could overflow the signed 64-bit step.
    if (step > INT64_MAX / 1024) break;
  }
  const char* name = exponent == 1 ? "Kb" : exponent == 2 ? "Mb" : exponent == 3 ? "Gb" : "b";
  return TwoDecimals(static_cast<double>(current) / unit) + "/" + TwoDecimals(static_cast<double>(total) / unit) + " " +
         name;
}

bool LoadableObject::IsValidURL() const noexcept { return IsValidURL(m_identifier); }

// Checks the text alone, with no network access: first the scheme, then forbidden characters, then
// the host and port cut out of the authority.
bool LoadableObject::IsValidURL(const std::string& address) noexcept {
  try {
    constexpr std::string_view scheme = "https://";
    if (address.size() <= scheme.size()) return false;
    for (std::size_t i = 0; i < scheme.size(); ++i) {
      if (std::tolower(static_cast<unsigned char>(address[i])) != scheme[i]) return false;
    }
    for (unsigned char c : address) {
      if (c <= 0x20 || c == 0x7f || c == '\\' || c == '"' || c == '<' || c == '>') return false;
    }
    const std::size_t start = scheme.size();
    std::size_t end = address.find_first_of("/?#", start);
    if (end == std::string::npos) end = address.size();
    std::string authority = address.substr(start, end - start);
    // Drops user information up to the last '@', so "user@host:80" leaves "host:80" to check.
    if (authority.find('@') != std::string::npos) authority = authority.substr(authority.rfind('@') + 1);
    std::string host = authority;
    std::string port;
    if (!authority.empty() && authority.front() == '[') {  // an IPv6 literal
      const std::size_t close = authority.find(']');
      // At least two characters must stand between the brackets, as in "[::]", where close is 3.
      if (close == std::string::npos || close < 3) return false;
      host = authority.substr(1, close - 1);
      if (host.find_first_not_of("0123456789abcdefABCDEF:.") != std::string::npos) return false;
      std::string rest = authority.substr(close + 1);
      if (!rest.empty()) {
        if (rest.front() != ':') return false;
        port = rest.substr(1);
        if (port.empty()) return false;
      }
    } else {
      // Splitting at the last colon leaves any earlier one in host, where the character check
      // rejects it.
      const std::size_t colon = authority.rfind(':');
      if (colon != std::string::npos) {
        host = authority.substr(0, colon);
        port = authority.substr(colon + 1);
        if (port.empty()) return false;
      }
      if (host.empty() || host.front() == '.' || host.front() == '-' || host.find("..") != std::string::npos) return false;
      for (unsigned char c : host) {
        // Bytes from 0x80 up pass, so host names in UTF-8 are accepted.
        if (!std::isalnum(c) && c != '-' && c != '.' && c != '_' && c < 0x80) return false;
      }
    }
    if (!port.empty()) {
      // The limit of five digits keeps std::stoi within int; the range check then refuses values
      // such as 70000.
      if (port.size() > 5 || port.find_first_not_of("0123456789") != std::string::npos) return false;
      const int number = std::stoi(port);
      if (number < 1 || number > 65535) return false;
    }
    return true;
  } catch (...) {
    // An allocation failure in the string copies ends here as false, which keeps the noexcept
    // promise.
    return false;
  }
}

// GetInstruction moves the routine out, so such an item can do its work only once.
LoadableObject::LoadableEnumerator::LoadableEnumerator(std::string identifier, engine::Routine routine)
    : LoadableObject(std::move(identifier)), routine(std::move(routine)) {}

float LoadableObject::LoadableEnumerator::progress() const {
  const double t = static_cast<double>(engine::Time::GameTime()) * 0.3;
  // At 5 s of game time t is 1.5, so 0.5 is reported, whatever the work has reached.
  return engine::Mathf::Clamp01(static_cast<float>(t - std::floor(t)));
}

}  // namespace content::wyn
