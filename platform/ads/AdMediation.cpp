/*
 * Plays out rewarded ads against one state per engine run, which State fetches and ties to the
 * frame loop. ShowRewarded starts a show and records its impression on disk, Advance moves it on
 * each frame, and EndShow takes it down and queues the callbacks of its outcome. Manager events
 * travel as closures through DeliverTo and AdMediation::Deliver, which picks the engine's main
 * thread or the ServiceThread. A manager can show an ad only once its initialisation callback has
 * actually been delivered, not as soon as Initialize returns.
 */
#include "platform/ads/AdMediation.h"

#include <condition_variable>
#include <deque>
#include <fstream>
#include <iterator>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <thread>

#include <nlohmann/json.hpp>

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/JsonReader.h"
#include "engine/core/MainThread.h"
#include "engine/core/RunState.h"
#include "engine/core/Time.h"
#include "engine/window/Window.h"
#include "platform/PlatformSettings.h"
#include "platform/ads/AdMediationManager.h"
#include "platform/ads/AdPanel.h"

namespace platform {
namespace {

constexpr const char* Prefix = "AdMediation: ";

// Delivers callbacks on a thread of the service, one after another.
class ServiceThread {
 public:
  // Callbacks that have not begun are dropped, while one already running is waited for by the
  // join. The lock is released before the join, because Run needs it to see stop_ and return.
  ~ServiceThread() {
    {
      std::lock_guard lock(mutex_);
      stop_ = true;
      queue_.clear();
    }
    wake_.notify_all();
    if (thread_.joinable()) thread_.join();
  }

  void Post(std::function<void()> callback) {
    {
      std::lock_guard lock(mutex_);
      queue_.push_back(std::move(callback));
      // The thread starts with the first callback, so a run that posts nothing here never creates
      // one. The check is made under the lock, so two simultaneous posts cannot both start it.
      if (!thread_.joinable()) thread_ = std::thread([this] { Run(); });
    }
    wake_.notify_one();
  }

 private:
  void Run() {
    std::unique_lock lock(mutex_);
    for (;;) {
      // The predicate covers spurious wake-ups and callbacks posted before the wait began. Stop is
      // tested first afterwards, so it wins over queued work.
      wake_.wait(lock, [this] { return stop_ || !queue_.empty(); });
      if (stop_) return;
      // The callback is taken off the queue before the lock is released. It can then post further
      // callbacks itself without deadlocking, and they line up behind those already waiting.
      auto callback = std::move(queue_.front());
      queue_.pop_front();
      lock.unlock();
      try {
        callback();
      } catch (...) {
        // An exception leaving a thread's function would end the process, so it is logged here and
        // the next callback still gets its turn.
        engine::Debug::LogException(std::current_exception());
      }
      lock.lock();
    }
  }

  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<std::function<void()>> queue_;
  bool stop_ = false;
  std::thread thread_;
};

// One ad on screen, from ShowRewarded to EndShow. With a script the outcome and the end time come
// from it; without one they follow from the reward and the close button.
struct Show {
  std::weak_ptr<AdMediationManager> manager;
  std::optional<ScriptedShow> script;
  double startedAt = 0.0;
  // Seconds until the reward, never negative.
  double length = 0.0;
  // Set by Advance once the reward callback is queued, so EndShow does not queue it twice. It
  // stays false in scripted shows.
  bool rewardEarned = false;
  bool closePressed = false;
  AdPanel panel;
};

struct MediationState {
  bool mainThread = false;
  // Empty until first asked for or set; the answer then holds for the rest of the run.
  std::optional<ConsentStatus> consent;
  CcpaStatus ccpa = CcpaStatus::Unknown;
  InitBehaviour initBehaviour = InitBehaviour::CompleteNow;
  // Empty means that the settings decide, which is different from an explicit false.
  std::optional<bool> fill;
  std::deque<ScriptedShow> scripts;
  // Weak, so waiting for completion does not keep a manager alive.
  std::vector<std::weak_ptr<AdMediationManager>> pendingInits;
  std::optional<Show> show;
  int showCount = 0;
  // Zero while Advance is not yet hooked to the frame loop.
  int frameHook = 0;
  ServiceThread thread;  // last: stopped first
};

// Declared ahead because Advance needs State, and State in turn registers Advance.
MediationState& State();

// The match is exact and case-sensitive: "Accepted" counts, while "accepted" or an empty text
// gives Unknown.
ConsentStatus ConsentFromText(const std::string& text) {
  if (text == "Accepted") return ConsentStatus::Accepted;
  if (text == "Denied") return ConsentStatus::Denied;
  return ConsentStatus::Unknown;
}

// The install's impressions so far, kept in the data folder as a device service would.
struct ImpressionHistory {
  int impressions = 0;
  double revenue = 0.0;
};

std::filesystem::path HistoryFile() { return engine::Application::PersistentDataPath() / "ads" / "impressions.json"; }

// A missing file, broken JSON or a document that is not an object gives a history of zeros, so a
// new install needs no special case.
ImpressionHistory ReadHistory() {
  ImpressionHistory history;
  std::ifstream in(HistoryFile(), std::ios::binary);
  if (!in) return history;
  const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  auto doc = engine::JsonReader::Parse(text);
  if (!doc || !doc->is_object()) return history;
  engine::JsonReader::ReadNumber(*doc, "impressions", history.impressions, "ads/impressions.json");
  engine::JsonReader::ReadNumber(*doc, "revenue", history.revenue, "ads/impressions.json");
  // A stored count of -3 becomes 0, so the next ad reports an impression depth of 1.
  if (history.impressions < 0) history.impressions = 0;
  return history;
}

void WriteHistory(const ImpressionHistory& history) {
  // With the error code the call reports failure without throwing, and file streams do not throw
  // by default either, so a failed write does not stop the ad from showing.
  std::error_code error;
  std::filesystem::create_directories(HistoryFile().parent_path(), error);
  std::ofstream out(HistoryFile(), std::ios::binary | std::ios::trunc);
  out << nlohmann::json{{"impressions", history.impressions}, {"revenue", history.revenue}}.dump();
}

// Every callback of one manager goes through here, so none reaches a manager that is gone.
void DeliverTo(const std::weak_ptr<AdMediationManager>& manager, std::function<void(AdMediationManager&)> call) {
  AdMediation::Deliver([manager, call = std::move(call)] {
    // The manager is looked up at delivery, not when the callback is queued. The locked pointer
    // also keeps it alive until its handlers have returned.
    if (auto alive = manager.lock()) call(*alive);
  });
}

// The application gets its focus and its run back, then the callbacks of the outcome follow.
void EndShow(MediationState& s, ShowOutcome outcome, const std::string& failure) {
  if (!s.show) return;
  Show show = std::move(*s.show);
  s.show.reset();
  show.panel.Close();
  // Undoes the steps of ShowRewarded in reverse: first the pause, then the focus, both before any
  // callback of the outcome is queued.
  engine::Application::SetPaused(false);
  engine::Application::SetFocus(true);
  switch (outcome) {
    case ShowOutcome::WatchedThenClosed:
      // An unscripted show had its reward queued by Advance at the moment it was earned, so only
      // the close is left. A scripted show gets both here.
      if (!show.rewardEarned) DeliverTo(show.manager, [](AdMediationManager& m) { m.rewardedCompleted.Invoke(); });
      DeliverTo(show.manager, [](AdMediationManager& m) { m.rewardedClosed.Invoke(); });
      break;
    case ShowOutcome::ClosedEarly:
      DeliverTo(show.manager, [](AdMediationManager& m) { m.rewardedClosed.Invoke(); });
      break;
    case ShowOutcome::FailedThenClosed:
      DeliverTo(show.manager, [failure](AdMediationManager& m) { m.rewardedFailed.Invoke(failure); });
      DeliverTo(show.manager, [](AdMediationManager& m) { m.rewardedClosed.Invoke(); });
      break;
    case ShowOutcome::ClosedThenCompleted:
      // The reward arrives after the close, so a listener cannot take the close to mean that no
      // reward will follow.
      DeliverTo(show.manager, [](AdMediationManager& m) { m.rewardedClosed.Invoke(); });
      DeliverTo(show.manager, [](AdMediationManager& m) { m.rewardedCompleted.Invoke(); });
      break;
    // Neither queues anything here. ShowRewarded answers FailedToShow itself before a show exists.
    case ShowOutcome::FailedToShow:
    case ShowOutcome::NoCallback:
      break;
  }
}

// Each frame: the shown ad runs its course.
void Advance() {
  MediationState& s = State();
  if (!s.show) return;
  Show& show = *s.show;
  const double elapsed = engine::Time::UnscaledTime() - show.startedAt;
  // A scripted show ends at the script's own time, while its countdown still runs on the
  // configured length. With a length of 5 and a script of 2 seconds it ends with about 3 still on
  // the counter.
  if (show.script) {
    show.panel.Update(show.length - elapsed, false);
    if (elapsed >= show.script->seconds) EndShow(s, show.script->outcome, show.script->failure);
    return;
  }
  // The reward is checked before the close button. If both fall in one frame, the show counts as
  // watched and not as closed early.
  if (!show.rewardEarned && elapsed >= show.length) {
    show.rewardEarned = true;
    DeliverTo(show.manager, [](AdMediationManager& m) { m.rewardedCompleted.Invoke(); });
  }
  show.panel.Update(show.length - elapsed, show.rewardEarned);
  // Headless, nobody is there to close it: the watched ad closes at its end.
  const bool closing = show.closePressed || (!show.panel.IsOpen() && show.rewardEarned);
  if (closing) EndShow(s, show.rewardEarned ? ShowOutcome::WatchedThenClosed : ShowOutcome::ClosedEarly, {});
}

MediationState& State() {
  MediationState& s = engine::RunState<MediationState>();
  // The hook waits until the engine is initialised, so an earlier call leaves frameHook at zero
  // and a later one registers it, once per state.
  if (s.frameHook == 0 && engine::Engine::IsInitialized()) {
    s.frameHook = engine::Engine::AddFrameHook(engine::FramePhase::Update, &Advance, -100);
  }
  return s;
}

}  // namespace

// ---- AdMediation ----

void AdMediation::SetInvokeEventsOnMainThread(bool mainThread) { State().mainThread = mainThread; }
bool AdMediation::InvokesEventsOnMainThread() { return State().mainThread; }

ConsentStatus AdMediation::UserConsentStatus() {
  MediationState& s = State();
  // The setting is read once and kept, so a later change of the settings does not alter the answer
  // in this run.
  if (!s.consent) s.consent = ConsentFromText(PlatformSettings::Get().ads.consent);
  return *s.consent;
}

void AdMediation::SetUserConsentStatus(ConsentStatus status) { State().consent = status; }
void AdMediation::SetCcpaStatus(CcpaStatus status) { State().ccpa = status; }
CcpaStatus AdMediation::GetCcpaStatus() { return State().ccpa; }

std::shared_ptr<AdMediationManager> AdMediation::CreateManager(const std::string& managerId,
                                                               std::vector<std::pair<std::string, std::string>> options) {
  if (managerId.empty()) throw std::runtime_error("no manager identifier is configured");
  if (State().initBehaviour == InitBehaviour::Throw) throw std::runtime_error("the mediation service did not start");
  return std::make_shared<AdMediationManager>(managerId, std::move(options));
}

void AdMediation::SetInitBehaviour(InitBehaviour behaviour) { State().initBehaviour = behaviour; }

void AdMediation::CompletePendingInitializations() {
  // The list is taken out before the loop, so each held manager is completed once. Those destroyed
  // in the meantime are skipped.
  auto pending = std::move(State().pendingInits);
  State().pendingInits.clear();
  for (auto& weak : pending) {
    if (auto manager = weak.lock()) manager->CompleteInitialization();
  }
}

void AdMediation::SetRewardedFill(bool fill) { State().fill = fill; }
void AdMediation::ScriptNextShow(ScriptedShow show) { State().scripts.push_back(std::move(show)); }
int AdMediation::ScriptedShowsLeft() { return static_cast<int>(State().scripts.size()); }
bool AdMediation::IsShowingAd() { return State().show.has_value(); }
int AdMediation::ShowCount() { return State().showCount; }

void AdMediation::PressClose() {
  MediationState& s = State();
  // The press is only noted; Advance ends the show when it next runs, outside the button's own
  // callback. Scripted shows ignore it, as their end is fixed by the script.
  if (s.show && !s.show->script) s.show->closePressed = true;
}

void AdMediation::Deliver(std::function<void()> callback) {
  MediationState& s = State();
  // The thread is chosen when a callback is queued. Changing the setting moves later callbacks
  // only, and order holds within one thread but not between callbacks sent to different ones.
  if (s.mainThread) {
    engine::MainThread::Post(std::move(callback));
  } else {
    s.thread.Post(std::move(callback));
  }
}

// ---- AdMediationManager ----

AdMediationManager::AdMediationManager(std::string managerId, std::vector<std::pair<std::string, std::string>> options)
    : managerId_(std::move(managerId)), options_(std::move(options)) {}

std::string AdMediationManager::Option(const std::string& name) const {
  // The first match wins: with ("a", "1") and ("a", "2") the answer for "a" is "1".
  for (const auto& [key, value] : options_) {
    if (key == name) return value;
  }
  return {};
}

void AdMediationManager::Initialize() {
  if (initialized_ || initializing_) return;
  MediationState& s = State();
  // Thrown before initializing_ is set, so the manager can be initialised again once the behaviour
  // has changed.
  if (s.initBehaviour == InitBehaviour::Throw) throw std::runtime_error("the mediation service did not start");
  initializing_ = true;
  switch (s.initBehaviour) {
    case InitBehaviour::CompleteNow:
      CompleteInitialization();
      break;
    case InitBehaviour::CompleteLater:
      s.pendingInits.push_back(weak_from_this());
      break;
    // The manager stays in its initialising state with no callback, and further Initialize calls
    // return at the first check.
    default:
      break;
  }
}

void AdMediationManager::CompleteInitialization() {
  DeliverTo(weak_from_this(), [](AdMediationManager& m) {
    // The flags change inside the delivered callback, before the event, so a handler already finds
    // the manager initialised and may ask it for an ad.
    m.initialized_ = true;
    m.initializing_ = false;
    MediationConfiguration configuration{&m, m.managerId_, AdMediation::UserConsentStatus()};
    m.initializationCompleted.Invoke(configuration);
  });
}

bool AdMediationManager::IsRewardedReady() const {
  MediationState& s = State();
  const bool fill = s.fill.value_or(PlatformSettings::Get().ads.rewardedFill);
  return initialized_ && fill && !s.show;
}

void AdMediationManager::ShowRewarded(const std::string& placement) {
  MediationState& s = State();
  const auto self = weak_from_this();
  // This covers a manager not yet initialised, no fill, and another ad on screen. No script is
  // used up, so the next one still waits for a real show.
  if (!IsRewardedReady()) {
    DeliverTo(self, [](AdMediationManager& m) { m.rewardedFailed.Invoke("No ad is loaded"); });
    return;
  }
  std::optional<ScriptedShow> script;
  if (!s.scripts.empty()) {
    script = std::move(s.scripts.front());
    s.scripts.pop_front();
  }
  // The script is spent, but no impression is recorded, ShowCount stays as it was and the game is
  // not paused.
  if (script && script->outcome == ShowOutcome::FailedToShow) {
    DeliverTo(self, [failure = script->failure](AdMediationManager& m) { m.rewardedFailed.Invoke(failure); });
    return;
  }
  const AdsSettings& settings = PlatformSettings::Get().ads;
  ImpressionHistory history = ReadHistory();
  // The ad is counted before its details are filled in, so both totals include it. With 4
  // impressions and 0.08 stored, and 0.02 per ad, it reports a depth of 5 and a lifetime revenue
  // of 0.10.
  history.impressions += 1;
  history.revenue += settings.impressionRevenue;
  WriteHistory(history);

  AdInfo info;
  info.adUnitIdentifier = managerId_;
  info.networkName = settings.networkName;
  info.creativeIdentifier = script ? script->creativeIdentifier : std::string();
  info.placement = placement;
  info.revenue = settings.impressionRevenue;
  info.lifetimeRevenue = history.revenue;
  info.impressionDepth = history.impressions;

  s.showCount += 1;
  Show& show = s.show.emplace();
  show.manager = self;
  show.script = std::move(script);
  show.startedAt = engine::Time::UnscaledTime();
  // A zero or negative setting gives length 0, and an unscripted show then earns its reward the
  // first time Advance runs.
  show.length = settings.rewardedSeconds > 0.0 ? settings.rewardedSeconds : 0.0;
  // Without a window the panel stays closed, which is how Advance knows to end a watched ad by
  // itself.
  if (engine::Window::IsOpen()) show.panel.Open([] { AdMediation::PressClose(); });
  engine::Debug::LogDebug(engine::Str(Prefix, "showing a rewarded ad"));

  // The ad covers the game: the application is sent to the background.
  engine::Application::SetFocus(false);
  engine::Application::SetPaused(true);
  // Opening is queued before impression. Each closure holds its own copy of the details, because
  // the local one is gone by the time they run.
  DeliverTo(self, [info](AdMediationManager& m) { m.rewardedOpening.Invoke(info); });
  DeliverTo(self, [info](AdMediationManager& m) { m.rewardedImpression.Invoke(info); });
}

}  // namespace platform
