/*
 * Turns each call on the service into a Request that a single worker thread takes from a queue and
 * serves in order, while the caller goes on at once. Caller and worker meet in the shared State,
 * whose mutex guards the queue, the active values, the test modes and the layer and sign-in state.
 * A fetch reads the source, parses it, writes the text to the kept file and then swaps it in as
 * the active values; activation does the same from the kept file. Completions and listeners are
 * called without the mutex, so they may call back into the service. Destruction sets a stop flag,
 * wakes the worker and joins it.
 */
#include "platform/remoteconfig/RemoteConfigService.h"

#include <atomic>
#include <condition_variable>
#include <deque>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <utility>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/JsonReader.h"
#include "engine/core/Resources.h"
#include "platform/PlatformSettings.h"
#include "platform/web/WebClient.h"

namespace platform {
namespace fs = std::filesystem;

namespace {

// 4,194,304 bytes, the limit for both an HTTP body and a local file.
constexpr std::size_t MaxDocumentBytes = 4 * 1024 * 1024;
constexpr const char* Prefix = "RemoteConfigService: ";

// Notify does no work of its own: it carries a completion to the worker when the layer has already
// started.
enum class RequestKind : int { Activate = 0, FetchAndActivate = 1, Start = 2, SignIn = 3, Fetch = 4, Notify = 5 };

// Carries what the worker needs by value, so serving it reads neither the settings nor the
// caller's data. Activate and the two fetch kinds differ in how they report: `done` hears a flag,
// `stepDone` an error, and Fetch uses neither because its answer goes to the listeners.
struct Request {
  RequestKind kind = RequestKind::Activate;
  RequestMode mode = RequestMode::Normal;
  // Given out in EnqueueLocked; Hold compares it with `released`.
  long long sequence = 0;
  std::string source;            // an HTTP address or a resolved file path
  int timeoutSeconds = 15;
  fs::path keptFile;
  RemoteConfigService::Completion done;
  RemoteConfigService::StepCompletion stepDone;
};

// The match is case-sensitive; a source with any other beginning is treated as a file path.
bool IsHttp(const std::string& source) { return source.starts_with("http://") || source.starts_with("https://"); }

// The size is checked after reading, so `text` may be filled even when the answer is false; use it
// only after true.
bool ReadWholeFile(const fs::path& file, std::string& text) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return false;
  text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return !in.bad() && text.size() <= MaxDocumentBytes;
}

// Writes beside the target and renames at the end, so a write that fails halfway leaves the
// earlier kept file as it was. A folder that could not be created shows up as a failed write.
bool WriteWholeFile(const fs::path& file, const std::string& text) {
  std::error_code ec;
  fs::create_directories(file.parent_path(), ec);
  fs::path temp = file;
  temp += ".tmp";
  {
    // The inner scope closes the stream before the rename; Windows, for one, refuses to rename a
    // file that is still open.
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out << text;
    if (!out.flush()) return false;
  }
  fs::rename(temp, file, ec);
  return !ec;
}

// `cancel` is the service's stop flag, handed on so that a transfer need not hold up the join in
// the destructor. On failure `error` is filled and `body` is left alone.
bool HttpGet(const std::string& url, int timeoutSeconds, const std::atomic<bool>& cancel, std::string& body,
             std::string& error) {
  WebRequestOptions options;
  options.url = url;
  options.timeoutSeconds = timeoutSeconds;
  options.connectTimeoutSeconds = timeoutSeconds;
  options.maxBytes = MaxDocumentBytes;
  WebResponse response = WebClient::Perform(options, &cancel);
  if (response.result != WebResult::Success) {
    error = response.error;
    return false;
  }
  // Other success codes count as failures too: a 204, for example, brings no document to parse.
  if (response.responseCode != 200) {
    error = engine::Str("HTTP status ", response.responseCode);
    return false;
  }
  body = std::move(response.body);
  return true;
}

std::exception_ptr StepError(const char* what) { return std::make_exception_ptr(std::runtime_error(what)); }

// Runs caller code on the worker. An exception leaving the thread function would end the process
// through std::terminate, so it is logged here and the next request is served.
template <typename F>
void CallGuarded(F&& call) {
  try {
    call();
  } catch (...) {
    engine::Debug::LogException(std::current_exception());
  }
}

}  // namespace

// Shared by the service object and its worker. The mutex guards every member except `stopping`,
// which is atomic, and `worker`, which the constructor and destructor handle.
struct RemoteConfigService::State {
  mutable std::mutex mutex;
  // Serves both waits of the worker: for a request in Run and for a release in Hold.
  std::condition_variable wake;
  std::deque<Request> requests;
  nlohmann::json active = nlohmann::json::object();
  ConfigOrigin origin = ConfigOrigin::Default;
  ConfigRequestStatus lastStatus = ConfigRequestStatus::None;
  ServiceLayerState layer = ServiceLayerState::NotStarted;
  bool signedIn = false;
  // Completions of every caller that asked for the start now under way; Start answers them
  // together.
  std::vector<StepCompletion> startWaiters;
  std::vector<std::pair<int, FetchListener>> fetchListeners;
  int nextListenerId = 1;
  RequestMode fetchMode = RequestMode::Normal;
  RequestMode startMode = RequestMode::Normal;
  RequestMode signInMode = RequestMode::Normal;
  long long enqueued = 0;  // sequence number of the last request
  long long released = 0;  // stalled requests up to this number may go on
  int stalled = 0;         // requests waiting in Stall now
  // Atomic because Fetch and HttpGet look at it without the mutex.
  std::atomic<bool> stopping{false};
  std::thread worker;

  // Moves one request out under the lock and serves it unlocked, so callers can queue more during
  // a slow fetch. The stop flag is looked at before the queue, which is why requests still waiting
  // at shutdown are dropped.
  void Run() {
    for (;;) {
      Request request;
      {
        std::unique_lock lock(mutex);
        wake.wait(lock, [&] { return stopping || !requests.empty(); });
        if (stopping) return;
        request = std::move(requests.front());
        requests.pop_front();
      }
      if (!Serve(request)) return;  // stopped while stalled
    }
  }

  // False when the service stops meanwhile.
  bool Serve(Request& request) {
    switch (request.kind) {
      case RequestKind::Activate: {
        bool ok = Activate(request.keptFile);
        CallGuarded([&] { if (request.done) request.done(ok); });
        return true;
      }
      case RequestKind::FetchAndActivate: {
        std::optional<bool> ok = Fetch(request);
        if (!ok) return false;
        CallGuarded([&] { if (request.done) request.done(*ok); });
        return true;
      }
      case RequestKind::Start:
        return Start(request);
      case RequestKind::SignIn:
        return SignIn(request);
      case RequestKind::Fetch:
        return FetchWithNotice(request);
      case RequestKind::Notify:
        CallGuarded([&] { if (request.stepDone) request.stepDone(nullptr); });
        return true;
    }
    return true;
  }

  // Holds a request made in Stall until it is released; false when the service stops.
  bool Hold(const Request& request) {
    // Example: with three requests made, a release sets `released` to 3, so the request numbered 3
    // goes on and a fourth made later waits. A request released while still in the queue passes
    // here without waiting.
    if (request.mode != RequestMode::Stall) return true;
    std::unique_lock lock(mutex);
    ++stalled;
    wake.wait(lock, [&] { return stopping || released >= request.sequence; });
    --stalled;
    return !stopping;
  }

  // Parses a configuration document: one JSON object.
  static bool Parse(const std::string& text, nlohmann::json& doc, std::string& error) {
    auto parsed = engine::JsonReader::Parse(text, &error);
    if (!parsed || !parsed->is_object()) {
      // The parser's message is added only if there is one; valid JSON of another kind, such as an
      // array, may come without it.
      error = "the configuration is not a JSON object" + (error.empty() ? std::string() : ": " + error);
      return false;
    }
    doc = std::move(*parsed);
    return true;
  }

  // Reading and parsing happen before the lock is taken, so readers of values wait just for the
  // move. On false the active values and their origin stay unchanged.
  bool Activate(const fs::path& keptFile) {
    std::string text, error;
    nlohmann::json doc;
    if (!ReadWholeFile(keptFile, text)) return false;
    if (!Parse(text, doc, error)) {
      engine::Debug::LogWarning(engine::Str(Prefix, "ignoring the kept configuration: ", error));
      return false;
    }
    std::lock_guard lock(mutex);
    active = std::move(doc);
    origin = ConfigOrigin::Cached;
    return true;
  }

  // Reads the source and activates it; nullopt when the service stops meanwhile.
  std::optional<bool> Fetch(const Request& request) {
    // FetchAndActivateAsync does not throw by itself, so the Throw mode becomes an ordinary
    // failure here.
    if (request.mode == RequestMode::Fail || request.mode == RequestMode::Throw) return false;
    if (!Hold(request)) return std::nullopt;
    std::string text, error;
    bool read = false;
    if (request.source.empty()) {
      error = "no source is set";
    } else if (IsHttp(request.source)) {
      read = HttpGet(request.source, request.timeoutSeconds, stopping, text, error);
    } else {
      read = ReadWholeFile(request.source, text);
      if (!read) error = "cannot read the configuration file";
    }
    // Checked again after the read: a transfer cut short by the stop would otherwise be reported
    // as a failed fetch.
    if (stopping) return std::nullopt;
    nlohmann::json doc;
    if (!read || !Parse(text, doc, error)) {
      engine::Debug::LogWarning(engine::Str(Prefix, "fetch failed: ", error));
      return false;
    }
    // Written only after the text has parsed, so a broken document does not replace the last good
    // one. Failing to keep it costs a warning; the new values still become active.
    if (!WriteWholeFile(request.keptFile, text)) engine::Debug::LogWarning(engine::Str(Prefix, "cannot keep the fetched values"));
    std::lock_guard lock(mutex);
    active = std::move(doc);
    origin = ConfigOrigin::Remote;
    return true;
  }

  // Falls back to the kept file before composing the response, so the origin tells what is active
  // now, not what was asked for. A failed fetch with nothing active gives Cached and Failed when a
  // kept file exists, Default and Failed when none does.
  bool FetchWithNotice(const Request& request) {
    std::optional<bool> ok = Fetch(request);
    if (!ok) return false;
    bool haveValues;
    {
      std::lock_guard lock(mutex);
      haveValues = origin != ConfigOrigin::Default;
    }
    // Called outside the lock because Activate takes the same non-recursive mutex.
    if (!*ok && !haveValues) Activate(request.keptFile);
    ConfigResponse response;
    std::vector<FetchListener> listeners;
    {
      std::lock_guard lock(mutex);
      response.requestOrigin = origin;
      response.status = *ok ? ConfigRequestStatus::Success : ConfigRequestStatus::Failed;
      lastStatus = response.status;
      // Copied so that a listener may add or remove listeners while being called. One removed
      // during the round is still called in that round.
      for (const auto& [id, listener] : fetchListeners) listeners.push_back(listener);
    }
    for (const auto& listener : listeners) CallGuarded([&] { listener(response); });
    return true;
  }

  // Serves one start for all its waiters. The Fail mode skips Hold and answers at once.
  bool Start(const Request& request) {
    std::exception_ptr error;
    if (request.mode == RequestMode::Fail) {
      error = StepError("the service layer failed to start");
    } else if (!Hold(request)) {
      return false;
    }
    std::vector<StepCompletion> waiters;
    {
      std::lock_guard lock(mutex);
      layer = error ? ServiceLayerState::NotStarted : ServiceLayerState::Started;
      // Taken under the same lock that changes the layer, so a concurrent StartServiceLayer either
      // joins this list in time or sees the new state; no completion is left behind.
      waiters.swap(startWaiters);
    }
    for (const auto& waiter : waiters) CallGuarded([&] { if (waiter) waiter(error); });
    return true;
  }

  // The layer is checked when the request is served, not when it is made. A sign-in requested
  // right after StartServiceLayer therefore works, as the start stands before it in the queue.
  bool SignIn(const Request& request) {
    std::exception_ptr error;
    if (request.mode == RequestMode::Fail) {
      error = StepError("the anonymous sign-in failed");
    } else if (!Hold(request)) {
      return false;
    } else {
      std::lock_guard lock(mutex);
      if (layer == ServiceLayerState::Started) {
        signedIn = true;
      } else {
        error = StepError("the service layer is not started");
      }
    }
    CallGuarded([&] { if (request.stepDone) request.stepDone(error); });
    return true;
  }

  // With the lock held.
  void EnqueueLocked(Request request) {
    // The first request gets 1, so the initial `released` of 0 lets none through.
    request.sequence = ++enqueued;
    requests.push_back(std::move(request));
  }

  // For callers not holding the mutex. Fetches get their mode here, under the lock; starts and
  // sign-ins bring theirs and go through EnqueueLocked directly.
  void Enqueue(Request request) {
    {
      std::lock_guard lock(mutex);
      if (request.kind == RequestKind::Fetch || request.kind == RequestKind::FetchAndActivate) request.mode = fetchMode;
      EnqueueLocked(std::move(request));
    }
    wake.notify_all();
  }
};

namespace {
// A pointer rather than a static object, so that the shutdown hook can destroy the service and a
// later use can make a new one.
std::unique_ptr<RemoteConfigService>& Instance() {
  static std::unique_ptr<RemoteConfigService> instance;
  return instance;
}

fs::path KeptFile() { return engine::Application::PersistentDataPath() / "remoteconfig" / "fetched.json"; }

// A fetch request for the configured source.
Request FetchRequest(RequestKind kind) {
  const auto& settings = PlatformSettings::Get().remoteConfig;
  Request request;
  request.kind = kind;
  request.source = settings.source;
  // A relative path is taken from the assets folder, not from the working directory.
  if (!request.source.empty() && !IsHttp(request.source) && fs::path(request.source).is_relative()) {
    request.source = (engine::Resources::AssetsPath() / request.source).string();
  }
  request.timeoutSeconds = settings.timeoutSeconds > 0 ? settings.timeoutSeconds : 15;
  request.keptFile = KeptFile();
  return request;
}
}  // namespace

RemoteConfigService::RemoteConfigService() : state_(std::make_shared<State>()) {
  // The lambda keeps its own reference to the state, which thus lives as long as the thread
  // function.
  state_->worker = std::thread([state = state_] { state->Run(); });
}

RemoteConfigService::~RemoteConfigService() {
  {
    // Set under the mutex: otherwise the worker could test the flag, miss the change and fall
    // asleep just after the notification. The join below also waits for a callback in progress, so
    // the service must not be destroyed from one.
    std::lock_guard lock(state_->mutex);
    state_->stopping = true;
  }
  state_->wake.notify_all();
  if (state_->worker.joinable()) state_->worker.join();
}

RemoteConfigService& RemoteConfigService::DefaultInstance() {
  auto& instance = Instance();
  if (!instance) {
    // The constructor is private, so std::make_unique could not call it.
    instance.reset(new RemoteConfigService());
    if (engine::Engine::IsInitialized()) engine::Engine::AddShutdownHook([] { Instance().reset(); });
  }
  return *instance;
}

// The mode stays Normal; the test modes do not touch activation.
void RemoteConfigService::ActivateAsync(Completion done) {
  Request request;
  request.kind = RequestKind::Activate;
  request.keptFile = KeptFile();
  request.done = std::move(done);
  state_->Enqueue(std::move(request));
}

void RemoteConfigService::FetchAndActivateAsync(Completion done) {
  Request request = FetchRequest(RequestKind::FetchAndActivate);
  request.done = std::move(done);
  state_->Enqueue(std::move(request));
}

ServiceLayerState RemoteConfigService::LayerState() const {
  std::lock_guard lock(state_->mutex);
  return state_->layer;
}

void RemoteConfigService::StartServiceLayer(StepCompletion done) {
  {
    std::lock_guard lock(state_->mutex);
    // Thrown before anything is changed, so the layer stays as it was and `done` is not kept.
    if (state_->startMode == RequestMode::Throw) throw std::runtime_error("the service layer refused to start");
    Request request;
    switch (state_->layer) {
      case ServiceLayerState::Started:
        // Goes through the queue so that `done` is called on the worker here too, not from inside
        // this call.
        request.kind = RequestKind::Notify;
        request.stepDone = std::move(done);
        state_->EnqueueLocked(std::move(request));
        break;
      case ServiceLayerState::Starting:
        state_->startWaiters.push_back(std::move(done));
        return;
      case ServiceLayerState::NotStarted:
        // Set at once rather than when the worker gets to it, so a second call made meanwhile
        // joins this start instead of queuing another.
        state_->layer = ServiceLayerState::Starting;
        state_->startWaiters.push_back(std::move(done));
        request.kind = RequestKind::Start;
        request.mode = state_->startMode;
        state_->EnqueueLocked(std::move(request));
        break;
    }
  }
  state_->wake.notify_all();
}

bool RemoteConfigService::IsSignedIn() const {
  std::lock_guard lock(state_->mutex);
  return state_->signedIn;
}

void RemoteConfigService::SignInAnonymously(StepCompletion done) {
  {
    std::lock_guard lock(state_->mutex);
    if (state_->signInMode == RequestMode::Throw) throw std::runtime_error("the anonymous sign-in was refused");
    Request request;
    request.kind = RequestKind::SignIn;
    request.mode = state_->signInMode;
    request.stepDone = std::move(done);
    state_->EnqueueLocked(std::move(request));
  }
  state_->wake.notify_all();
}

bool RemoteConfigService::CheckForInternetConnection() {
  return engine::Application::InternetReachability() != engine::NetworkReachability::NotReachable;
}

void RemoteConfigService::FetchConfigs() {
  Request request = FetchRequest(RequestKind::Fetch);
  {
    std::lock_guard lock(state_->mutex);
    if (state_->fetchMode == RequestMode::Throw) {
      state_->lastStatus = ConfigRequestStatus::Failed;
      throw std::runtime_error("the configuration request was refused");
    }
    // Set before the request is queued; afterwards it could overwrite the worker's answer. The
    // block ends first because Enqueue locks the mutex itself.
    state_->lastStatus = ConfigRequestStatus::Pending;
  }
  state_->Enqueue(std::move(request));
}

int RemoteConfigService::AddFetchListener(FetchListener listener) {
  std::lock_guard lock(state_->mutex);
  // Ids count up from 1 and are not reused, so a stale id cannot remove a newer listener.
  int id = state_->nextListenerId++;
  state_->fetchListeners.emplace_back(id, std::move(listener));
  return id;
}

void RemoteConfigService::RemoveFetchListener(int id) {
  std::lock_guard lock(state_->mutex);
  std::erase_if(state_->fetchListeners, [id](const auto& entry) { return entry.first == id; });
}

ConfigRequestStatus RemoteConfigService::LastRequestStatus() const {
  std::lock_guard lock(state_->mutex);
  return state_->lastStatus;
}

// Answers a copy, which stays valid when a later fetch replaces the active values.
std::optional<RemoteConfigValue> RemoteConfigService::GetValue(const std::string& key) const {
  std::lock_guard lock(state_->mutex);
  auto it = state_->active.find(key);
  if (it == state_->active.end()) return std::nullopt;
  return RemoteConfigValue(*it);
}

bool RemoteConfigService::GetBool(const std::string& key, bool defaultValue) const {
  auto value = GetValue(key);
  if (!value) return defaultValue;
  // AsBool throws for other values: the text "TRUE" gives true, the number 1 gives the default.
  try {
    return value->AsBool();
  } catch (const std::exception&) {
    return defaultValue;
  }
}

std::string RemoteConfigService::GetJson(const std::string& key, const std::string& defaultValue) const {
  auto value = GetValue(key);
  return value ? value->AsString() : defaultValue;
}

// Affects later requests only, as each takes its mode when it is queued; the same holds for the
// other two setters.
void RemoteConfigService::SetFetchMode(RequestMode mode) {
  std::lock_guard lock(state_->mutex);
  state_->fetchMode = mode;
}

void RemoteConfigService::SetStartMode(RequestMode mode) {
  std::lock_guard lock(state_->mutex);
  state_->startMode = mode;
}

void RemoteConfigService::SetSignInMode(RequestMode mode) {
  std::lock_guard lock(state_->mutex);
  state_->signInMode = mode;
}

// Counts only a request already in Hold. Since one worker serves them all, this is 0 or 1, however
// many stalled requests wait behind it.
int RemoteConfigService::StalledRequests() const {
  std::lock_guard lock(state_->mutex);
  return state_->stalled;
}

void RemoteConfigService::ReleaseStalledRequests() {
  {
    std::lock_guard lock(state_->mutex);
    // Covers everything queued so far, including requests the worker has not reached yet.
    state_->released = state_->enqueued;
  }
  state_->wake.notify_all();
}

}  // namespace platform
