/*
 * Runs one bundle load as a coroutine: a local path is opened directly, while a valid URL is
 * looked up in the cache first and then downloaded in a loop of request, check, store and hand
 * over. The setters for the version and the number of attempts have to be called before the load
 * starts, because GetInstruction reads both early on. Results leave through Break, which calls the
 * receivers, and failures go through IsBreakOnError, which chooses between another attempt and the
 * end. When m_isDone is set from elsewhere, the loop stops without calling the receivers.
 */
#include "content/bundles/LoadAssetBundle.h"

#include <cmath>
#include <limits>

#include "content/bundles/BundlesSettingsData.h"
#include "content/bundles/PathInfo.h"
#include "content/scenes/wyn/SceneLoaderBase.h"
#include "content/scenes/wyn/WaitAllowInternet.h"
#include "economy/analytics/AnalyticsManager.h"
#include "engine/core/Application.h"
#include "engine/core/RunState.h"
#include "engine/core/Time.h"
#include "framework/logging/WYNDebugExtensions.h"
#include "framework/panels/ServiceMessage.h"
#include "framework/settings/WYNSettings.h"
#include "platform/content/AssetBundleCache.h"
#include "platform/content/ContentArchive.h"
#include "platform/web/WebRequest.h"

namespace content {

using framework::WYNDebug;
using framework::WYNDebugExtensions;

namespace {
// Shared by the loaders of a run: once one of them switches to the alternative server, the others
// use it from their next request on, if they have an alternative address.
struct LoaderState {
  bool alternative = false;
};
LoaderState& S() { return engine::RunState<LoaderState>(); }

void Event(const std::string& status) {
  economy::AnalyticsManager::Log(economy::AnalyticsEvents::DownloadFromServer, LoadAssetBundle::analyticsTable, status);
}

void Log(const std::string& text) { WYNDebugExtensions::Log(WYNDebug::AssetBundles, text); }

// The tolerance grows with the values, with a tiny floor for values near zero. At a progress of
// 0.5 a change below about 0.0000005 counts as no change.
bool ApproximatelyEqual(float a, float b) {
  return std::fabs(b - a) <
         std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), std::numeric_limits<float>::min() * 8.0f);
}

std::string Replace(std::string text, const std::string& from, const std::string& to) {
  if (from.empty()) return text;
  // The search goes on after the inserted text, so a replacement that contains the searched text
  // cannot loop forever. Replacing "a" with "aa" in "aba" gives "aabaa" and stops.
  for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
  return text;
}
}  // namespace

LoadAssetBundle::LoadAssetBundle(std::string url) : LoadableObject(std::move(url)) {}

bool LoadAssetBundle::isUsingAlternativeServer() { return S().alternative; }
void LoadAssetBundle::SetUsingAlternativeServer(bool on) { S().alternative = on; }

bool LoadAssetBundle::IsDesktop() {
  const auto platform = engine::Application::Platform();
  return platform == engine::RuntimePlatform::WindowsPlayer || platform == engine::RuntimePlatform::LinuxPlayer;
}

std::string LoadAssetBundle::FileName() const { return platform::AssetBundleCache::FileNameOf(m_identifier); }

LoadAssetBundle::Bundle LoadAssetBundle::Load() {
  std::string why;
  Bundle bundle = platform::AssetBundle::FromFile(m_identifier, &why);
  if (!bundle) WYNDebugExtensions::Error(WYNDebug::AssetBundles, "Local bundle " + m_identifier + ": " + why);
  // The list is moved out first, so a receiver can add to OnLoadDone without disturbing this loop.
  // What it adds is dropped by Dispose below and is not called.
  auto receivers = std::move(OnLoadDone);
  OnLoadDone.clear();
  for (auto& receiver : receivers) {
    if (receiver) receiver(bundle);
  }
  Dispose();
  return bundle;
}

LoadAssetBundle& LoadAssetBundle::OnComplete(Receiver callback) {
  if (callback) OnLoadDone.push_back(std::move(callback));
  return *this;
}

LoadAssetBundle& LoadAssetBundle::SetGlobalVersion() {
  bundle_hash = platform::Hash128::FromNumber(framework::WYNSettings::Settings().global_assets_version());
  return *this;
}

LoadAssetBundle& LoadAssetBundle::SetVersion(std::uint32_t version) {
  bundle_hash = platform::Hash128::FromNumber(version);
  return *this;
}

LoadAssetBundle& LoadAssetBundle::SetHash(const platform::Hash128& hash) {
  bundle_hash = hash;
  return *this;
}

LoadAssetBundle& LoadAssetBundle::SetExpected(std::int64_t size, std::string sha256) {
  expected_size = size;
  expected_sha256 = std::move(sha256);
  return *this;
}

LoadAssetBundle& LoadAssetBundle::SetWaitNetworkReachable(bool wait) {
  allow_wait_connection = wait;
  return *this;
}

LoadAssetBundle& LoadAssetBundle::AllowUpdateApp(bool allow) {
  allow_update_app_dialogue = allow;
  return *this;
}

LoadAssetBundle& LoadAssetBundle::AllowRestartAfterError(int attempts) {
  allowed_attempts = attempts;
  return *this;
}

LoadAssetBundle& LoadAssetBundle::ClearAllCachedVersions() {
  platform::AssetBundleCache::ClearAllCachedVersions(m_identifier);
  return *this;
}

// The version hash and the expected size and SHA-256 stay as they were, so a caller that moves on
// to a different bundle has to set them again.
LoadAssetBundle& LoadAssetBundle::SetURL(std::string url) {
  m_identifier = std::move(url);
  m_isDone = false;
  loadPrepared = false;
  return *this;
}

LoadAssetBundle& LoadAssetBundle::Reset() {
  m_isDone = false;
  loadPrepared = false;
  return *this;
}

// Progress can fall back to 0 between two attempts, because request_ is empty during the pause
// before a retry.
float LoadAssetBundle::progress() const {
  if (m_isDone) return 1.0f;
  if (request_ && !request_->IsDone()) return request_->DownloadProgress();
  return 0.0f;
}

void LoadAssetBundle::Dispose() {
  LoadableObject::Dispose();
  OnLoadDone.clear();
}

bool LoadAssetBundle::IsCached() const { return platform::AssetBundleCache::IsVersionCached(m_identifier, bundle_hash); }

void LoadAssetBundle::Break(Bundle bundle) {
  framework::ServiceMessage::Hide(0);
  if (network_panel) network_panel->HideMessage();
  network_panel = nullptr;
  loaddedBundle = bundle;
  // loaddedBundle is set and the list is emptied before the calls, so a receiver can read the
  // bundle from the loader, and a receiver added during the loop waits for a later load.
  auto receivers = std::move(OnLoadDone);
  OnLoadDone.clear();
  if (receivers.empty()) {
    WYNDebugExtensions::Error(WYNDebug::AssetBundles,
                              "Load '" + FileName() +
                                  "' bundle has no receiver for OnComplete callback. Is left in memory permanently. It "
                                  "is strongly recommended to manage the downloaded AssetBundles for free resources.");
  }
  for (auto& receiver : receivers) {
    if (receiver) receiver(bundle);
  }
}

// Returns true when the load has ended, and the caller must then leave the coroutine at once
// because Break has already run. False means that one attempt was used up and the load may go on.
// With no attempts allowed, the first failure ends it.
bool LoadAssetBundle::IsBreakOnError(std::string message) {
  if (message.empty()) message = "Skip on lost connection";
  WYNDebugExtensions::Error(WYNDebug::AssetBundles, "Load error: " + message + ". URL: " + m_identifier);
  // A failure that repeats the previous message is logged again but is not sent to analytics a
  // second time.
  if (message != last_error) Event(message);
  if (attempts_left <= 0) {
    Break(nullptr);
    return true;
  }
  --attempts_left;
  Log("Attempts left:" + std::to_string(attempts_left));
  last_error = message;
  return false;
}

// The switch uses no attempt. Callers test the shared flag first, so a loader that is already on
// the alternative server handles its failure in the normal way.
void LoadAssetBundle::UseAlternativeServer(const std::string& altPath) {
  S().alternative = true;
  WYNDebugExtensions::Error(WYNDebug::AssetBundles, "Change server from: " +
                                                        framework::WYNSettings::Settings().global_bundle_storage_path +
                                                        " to: " + altPath);
  Event("Change server");
}

// Runs on each frame of a download. The panel appears while a level is loading without a network,
// and goes away when either of these ends. Once an error has been recorded, the panel is left as
// it is.
void LoadAssetBundle::HandleNotReachableMessage() {
  if (!last_error.empty()) return;
  const bool reachable = engine::Application::InternetReachability() != engine::NetworkReachability::NotReachable;
  if (network_panel) {
    if (!wyn::SceneLoaderBase::IsLoadingLevel() || reachable) {
      network_panel->HideMessage();
      network_panel = nullptr;
    }
  } else if (wyn::SceneLoaderBase::IsLoadingLevel() && !reachable) {
    network_panel = framework::WarningPanel::Show(wyn::WaitAllowInternet::LangTextWaitNetworcConnection(), true, true);
  }
}

// A size of 0 or an empty SHA-256 means that nothing was listed, and that test is skipped. The
// size comes first because it is far cheaper than hashing the whole body. On these two refusals
// "why" gets the reason for the log.
LoadAssetBundle::Bundle LoadAssetBundle::CheckBody(const std::string& body, std::string& why) const {
  if (expected_size > 0 && static_cast<std::int64_t>(body.size()) != expected_size) {
    why = "size " + std::to_string(body.size()) + " is not the manifest's " + std::to_string(expected_size);
    return nullptr;
  }
  if (!expected_sha256.empty() && platform::ContentArchive::Sha256Hex(body) != expected_sha256) {
    why = "the bundle does not match its SHA-256";
    return nullptr;
  }
  return platform::AssetBundle::FromBytes(FileName(), body, &why);
}

engine::Routine LoadAssetBundle::GetInstruction() {
  // The version is settled before the cache is asked, because the same hash is the key for reading
  // the cache here and for storing the download later.
  if (bundle_hash.IsZero()) SetGlobalVersion();
  if (!IsValidURL()) {
    Log("Start Local load: " + m_identifier);
    // Waiting one frame keeps the receivers from being called in the same frame in which the local
    // load starts.
    co_await engine::NextFrame{};
    std::string why;
    Bundle bundle = platform::AssetBundle::FromFile(m_identifier, &why);
    if (!bundle) WYNDebugExtensions::Error(WYNDebug::AssetBundles, "Local bundle " + m_identifier + ": " + why);
    Break(bundle);
    co_return;
  }
  attempts_left = allowed_attempts;
  last_error.clear();
  cached_version = IsCached();
  Log("Start Load: " + m_identifier + " Cached: " + (cached_version ? "True" : "False"));
  if (cached_version) {
    std::string why;
    auto bytes = platform::AssetBundleCache::Read(m_identifier, bundle_hash);
    // A cached copy passes the same tests as a fresh download. If it is unreadable or refused, the
    // cached versions of this bundle are deleted and the load carries on with a download.
    Bundle bundle = bytes ? CheckBody(*bytes, why) : nullptr;
    if (bundle) {
      Break(bundle);
      co_return;
    }
    WYNDebugExtensions::Error(WYNDebug::AssetBundles, "Cached bundle " + m_identifier + " is refused: " + why);
    ClearAllCachedVersions();
    cached_version = false;
  }
  Log("Is Cached: " + m_identifier + " Cached: False");
  if (allow_wait_connection) {
    // The conditions are passed as functions, so a change to allow_wait_connection or m_isDone
    // during the wait can still be seen. A loader that may not wait ends with no bundle when there
    // is no network.
    wyn::WaitAllowInternet gate([this] { return allow_wait_connection && !m_isDone; },
                                [this] { return loadMode == modeLoadForNextScene && wyn::SceneLoaderBase::IsLoadingLevel(); });
    co_await gate;
    gate.HideMessage();
  } else if (engine::Application::InternetReachability() == engine::NetworkReachability::NotReachable) {
    Log("Skip Load: " + m_identifier + " Not Reachable network");
    Break(nullptr);
    co_return;
  }
  Event("Started");
  std::string altPath;
  const std::string& alternative = BundlesSettingsData::Current().global_bundle_storage_alernativePath;
  // altPath stays empty when no alternative server is set, and an empty altPath is what turns off
  // the switching in the loop below.
  if (!alternative.empty()) {
    altPath = Replace(m_identifier, framework::WYNSettings::Settings().global_bundle_storage_path, alternative);
  }

  while (true) {
    if (m_isDone) co_return;
    // The address is chosen anew for each request, since this loader or another one may have set
    // the shared flag in the meantime.
    const std::string url = S().alternative && !altPath.empty() ? altPath : m_identifier;
    request_ = platform::WebRequest::Get(url);
    request_->SetTimeout(kRequestTimeoutSeconds);
    if (expected_size > 0) request_->SetMaxBytes(expected_size);
    request_->Send();
    float lastProgress = 0.0f;
    // A negative value means that no stall is being timed. If progress stops at second 10, the
    // deadline becomes 45, and the first frame after that aborts the request. Any progress before
    // then resets it. The wait for the first byte counts as a stall too, because lastProgress
    // starts at 0.
    float timeToAbort = -1.0f;
    bool aborted = false;
    while (!request_->IsDone()) {
      // The load was ended from elsewhere, so the running request is aborted and nobody is called.
      if (m_isDone) {
        request_->Abort();
        request_ = nullptr;
        co_return;
      }
      const float p = request_->DownloadProgress();
      const float now = engine::Time::UnscaledTime();
      if (ApproximatelyEqual(p, lastProgress)) {
        if (timeToAbort < 0.0f) {
          timeToAbort = now + kStallSeconds;
        } else if (now > timeToAbort) {
          request_->Abort();
          aborted = true;
          break;
        }
      } else {
        timeToAbort = -1.0f;
        lastProgress = p;
      }
      if (!cached_version) HandleNotReachableMessage();
      co_await engine::NextFrame{};
    }
    // The local pointer keeps the answer alive for the checks below, while request_ is emptied so
    // that no finished request is held during the pause.
    std::shared_ptr<platform::WebRequest> done = request_;
    request_ = nullptr;
    bool retry = false;
    if (aborted) {
      if (IsBreakOnError("Timeout")) co_return;
      retry = true;
    } else if (m_isDone) {
      co_return;
    } else if (done->Result() == platform::WebResult::ProtocolError && done->ResponseCode() == 404) {
      // The first 404 moves to the alternative server and asks again at once, with no pause. A 404
      // with no server left to try is final, unlike other failures, because asking again would not
      // bring the bundle.
      if (!altPath.empty() && !S().alternative) {
        UseAlternativeServer(altPath);
        continue;
      }
      if (allow_update_app_dialogue && !IsDesktop()) {
        framework::ServiceMessage::Hide(0);
        Event("Not found " + done->Url());
        framework::WarningPanel::ShowUpdateApplication();
      }
      Break(nullptr);
      co_return;
    } else if (done->Result() != platform::WebResult::Success) {
      if (!altPath.empty() && !S().alternative) {
        UseAlternativeServer(altPath);
        continue;
      }
      if (IsBreakOnError(done->Error() + "|Code:" + std::to_string(done->ResponseCode()))) co_return;
      retry = true;
    } else {
      Log("Complete: " + done->Url() + " Cached: " + (cached_version ? "True" : "False"));
      std::int64_t announced = 0;
      // std::stoll throws on text that is not a number and on one too large for its type. Such a
      // header is treated as if no length had been announced.
      try {
        const std::string header = done->GetResponseHeader("Content-Length");
        if (!header.empty()) announced = std::stoll(header);
      } catch (...) {
        announced = 0;
      }
      if (announced > 0) content_length = announced;
      const std::int64_t got = static_cast<std::int64_t>(done->Text().size());
      if (content_length > 0 && got != content_length) {
        Event("Not fully downloaded");
        Log("Bundle was loaded not fully: " + done->Url() + ":" + std::to_string(got) + "/" +
            std::to_string(content_length));
        ClearAllCachedVersions();
        // A cut answer uses an attempt.
        if (IsBreakOnError("Not fully downloaded")) co_return;
        retry = true;
      } else {
        std::string why;
        Bundle bundle = CheckBody(done->Text(), why);
        if (bundle) {
          Event("Done");
          // The bundle is stored only after CheckBody accepted it, and older versions are cleared
          // once the new one has been handed to the cache. The key is m_identifier even when the
          // data came from the alternative server, so that the next IsCached call looks in the
          // same place.
          platform::AssetBundleCache::Store(m_identifier, bundle_hash, done->Text());
          PathInfo::ClearOtherCachedVersions(m_identifier, bundle_hash);
          Break(bundle);
          co_return;
        }
        WYNDebugExtensions::Error(WYNDebug::AssetBundles, "Bundle " + done->Url() + " is refused: " + why);
        if (IsBreakOnError("Bundle is Null|Code:" + std::to_string(done->ResponseCode()))) co_return;
        retry = true;
      }
    }
    if (retry) {
      // Here a failure costs a second attempt. With 3 attempts the first failure leaves 1, and the
      // second uses that one and ends the load, so two requests are made. Otherwise four are made.
      // The message equals last_error, so analytics gets no second event.
      if (!allow_wait_connection || IsDesktop()) {
        if (IsBreakOnError(last_error)) co_return;
      }
      // The pause runs on real time, so it also passes while game time is stopped.
      co_await engine::WaitForSecondsRealtime(3.0f);
    }
  }
}

}  // namespace content
