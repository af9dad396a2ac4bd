#include "platform/remoteconfig/RemoteConfigService.h"

#include <atomic>
#include <condition_variable>
#include <deque>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <mutex>
#include <thread>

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

constexpr std::size_t MaxDocumentBytes = 4 * 1024 * 1024;
constexpr const char* Prefix = "RemoteConfigService: ";

struct Request {
  bool fetch = false;            // false: activate the kept values
  FetchMode mode = FetchMode::Normal;
  long long sequence = 0;
  std::string source;            // an HTTP address or a resolved file path
  int timeoutSeconds = 15;
  fs::path keptFile;
  RemoteConfigService::Completion done;
};

bool IsHttp(const std::string& source) { return source.starts_with("http://") || source.starts_with("https://"); }

bool ReadWholeFile(const fs::path& file, std::string& text) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return false;
  text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return !in.bad() && text.size() <= MaxDocumentBytes;
}

bool WriteWholeFile(const fs::path& file, const std::string& text) {
  std::error_code ec;
  fs::create_directories(file.parent_path(), ec);
  fs::path temp = file;
  temp += ".tmp";
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out << text;
    if (!out.flush()) return false;
  }
  fs::rename(temp, file, ec);
  return !ec;
}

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
  if (response.responseCode != 200) {
    error = engine::Str("HTTP status ", response.responseCode);
    return false;
  }
  body = std::move(response.body);
  return true;
}

}  // namespace

struct RemoteConfigService::State {
  mutable std::mutex mutex;
  std::condition_variable wake;
  std::deque<Request> requests;
  nlohmann::json active = nlohmann::json::object();
  FetchMode mode = FetchMode::Normal;
  long long enqueued = 0;  // sequence number of the last request
  long long released = 0;  // stalled requests up to this number may go on
  int stalled = 0;         // requests waiting in Stall now
  std::atomic<bool> stopping{false};
  std::thread worker;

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
      std::optional<bool> result = request.fetch ? Fetch(request) : std::optional<bool>(Activate(request));
      if (!result) return;  // stopped while stalled
      try {
        if (request.done) request.done(*result);
      } catch (...) {
        engine::Debug::LogException(std::current_exception());
      }
    }
  }

  // Parses a configuration document: one JSON object.
  static bool Parse(const std::string& text, nlohmann::json& doc, std::string& error) {
    auto parsed = engine::JsonReader::Parse(text, &error);
    if (!parsed || !parsed->is_object()) {
      error = "the configuration is not a JSON object" + (error.empty() ? std::string() : ": " + error);
      return false;
    }
    doc = std::move(*parsed);
    return true;
  }

  bool Activate(const Request& request) {
    std::string text, error;
    nlohmann::json doc;
    if (!ReadWholeFile(request.keptFile, text)) return false;
    if (!Parse(text, doc, error)) {
      engine::Debug::LogWarning(engine::Str(Prefix, "ignoring the kept configuration: ", error));
      return false;
    }
    std::lock_guard lock(mutex);
    active = std::move(doc);
    return true;
  }

  std::optional<bool> Fetch(const Request& request) {
    if (request.mode == FetchMode::Fail) return false;
    if (request.mode == FetchMode::Stall) {
      std::unique_lock lock(mutex);
      ++stalled;
      wake.wait(lock, [&] { return stopping || released >= request.sequence; });
      --stalled;
      if (stopping) return std::nullopt;
    }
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
    if (stopping) return std::nullopt;
    nlohmann::json doc;
    if (!read || !Parse(text, doc, error)) {
      engine::Debug::LogWarning(engine::Str(Prefix, "fetch failed: ", error));
      return false;
    }
    if (!WriteWholeFile(request.keptFile, text)) engine::Debug::LogWarning(engine::Str(Prefix, "cannot keep the fetched values"));
    std::lock_guard lock(mutex);
    active = std::move(doc);
    return true;
  }

  void Enqueue(Request request) {
    {
      std::lock_guard lock(mutex);
      request.mode = mode;
      request.sequence = ++enqueued;
      requests.push_back(std::move(request));
    }
    wake.notify_all();
  }
};

namespace {
std::unique_ptr<RemoteConfigService>& Instance() {
  static std::unique_ptr<RemoteConfigService> instance;
  return instance;
}
}  // namespace

RemoteConfigService::RemoteConfigService() : state_(std::make_shared<State>()) {
  state_->worker = std::thread([state = state_] { state->Run(); });
}

RemoteConfigService::~RemoteConfigService() {
  {
    std::lock_guard lock(state_->mutex);
    state_->stopping = true;
  }
  state_->wake.notify_all();
  if (state_->worker.joinable()) state_->worker.join();
}

RemoteConfigService& RemoteConfigService::DefaultInstance() {
  auto& instance = Instance();
  if (!instance) {
    instance.reset(new RemoteConfigService());
    if (engine::Engine::IsInitialized()) engine::Engine::AddShutdownHook([] { Instance().reset(); });
  }
  return *instance;
}

void RemoteConfigService::ActivateAsync(Completion done) {
  Request request;
  request.keptFile = engine::Application::PersistentDataPath() / "remoteconfig" / "fetched.json";
  request.done = std::move(done);
  state_->Enqueue(std::move(request));
}

void RemoteConfigService::FetchAndActivateAsync(Completion done) {
  const auto& settings = PlatformSettings::Get().remoteConfig;
  Request request;
  request.fetch = true;
  request.source = settings.source;
  if (!request.source.empty() && !IsHttp(request.source) && fs::path(request.source).is_relative()) {
    request.source = (engine::Resources::AssetsPath() / request.source).string();
  }
  request.timeoutSeconds = settings.timeoutSeconds > 0 ? settings.timeoutSeconds : 15;
  request.keptFile = engine::Application::PersistentDataPath() / "remoteconfig" / "fetched.json";
  request.done = std::move(done);
  state_->Enqueue(std::move(request));
}

std::optional<RemoteConfigValue> RemoteConfigService::GetValue(const std::string& key) const {
  std::lock_guard lock(state_->mutex);
  auto it = state_->active.find(key);
  if (it == state_->active.end()) return std::nullopt;
  return RemoteConfigValue(*it);
}

void RemoteConfigService::SetFetchMode(FetchMode mode) {
  {
    std::lock_guard lock(state_->mutex);
    state_->mode = mode;
  }
  state_->wake.notify_all();
}

int RemoteConfigService::StalledFetches() const {
  std::lock_guard lock(state_->mutex);
  return state_->stalled;
}

void RemoteConfigService::ReleaseStalledFetches() {
  {
    std::lock_guard lock(state_->mutex);
    state_->released = state_->enqueued;
  }
  state_->wake.notify_all();
}

}  // namespace platform
