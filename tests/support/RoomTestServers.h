#pragma once
// Room servers for tests: one run in-process on its own thread, or the roomserver
// program as a child process. Both listen on 127.0.0.1 on a free port and stop by
// themselves when the test object goes (the child also when the test process dies:
// it exits when its standard input closes). PumpUntil services room clients until a
// condition holds or the wall-clock time-out passes.

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <functional>
#include <initializer_list>
#include <memory>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

#include "platform/rooms/RoomClient.h"
#include "tools/roomserver/RoomServer.h"

namespace roomtest {

// An emulated run (the Arm build under qemu, beside other work) is several times slower
// than a native one: every wall-clock wait and time-out of these tests stretches alike,
// so what a test compares stays the same.
#ifdef LANESHIFT_EMULATOR
inline constexpr int kSlowdown = 5;
#else
inline constexpr int kSlowdown = 1;
#endif
inline int Ms(int ms) { return ms * kSlowdown; }

// Collected log lines, readable from any thread.
class LogLines {
 public:
  void Add(const std::string& line) {
    std::lock_guard lock(mutex_);
    lines_.push_back(line);
  }
  bool Has(const std::string& part) const {
    std::lock_guard lock(mutex_);
    for (const auto& l : lines_) {
      if (l.find(part) != std::string::npos) return true;
    }
    return false;
  }
  int Count(const std::string& part) const {
    std::lock_guard lock(mutex_);
    int n = 0;
    for (const auto& l : lines_) n += l.find(part) != std::string::npos ? 1 : 0;
    return n;
  }
  std::vector<std::string> All() const {
    std::lock_guard lock(mutex_);
    return lines_;
  }

 private:
  mutable std::mutex mutex_;
  std::vector<std::string> lines_;
};

// What the tests need of a room server, however it runs.
class TestRoomServer {
 public:
  virtual ~TestRoomServer() = default;
  virtual bool Started() const = 0;
  virtual std::uint16_t Port() const = 0;
  // An administration command (RoomServer::Post).
  virtual void Command(const std::string& command) = 0;
  virtual const LogLines& Log() const = 0;
};

class InProcessRoomServer : public TestRoomServer {
 public:
  explicit InProcessRoomServer(roomserver::RoomServerConfig config = Defaults()) {
    config.bindAddress = "127.0.0.1";
    config.port = 0;
    server_ = std::make_unique<roomserver::RoomServer>(config);
    server_->SetLogSink([this](const std::string& line) { log_.Add(line); });
    started_ = server_->Start();
    port_ = server_->Port();
    if (started_) thread_ = std::thread([this] { server_->Run(stop_); });
  }
  ~InProcessRoomServer() {
    stop_ = true;
    if (thread_.joinable()) thread_.join();
  }

  // Short time-outs, so that drop tests take a second or two.
  static roomserver::RoomServerConfig Defaults() {
    roomserver::RoomServerConfig c;
    c.peerTimeoutMs = Ms(1500);
    return c;
  }

  bool Started() const override { return started_; }
  std::uint16_t Port() const override { return port_; }
  void Command(const std::string& command) override { server_->Post(command); }
  const LogLines& Log() const override { return log_; }

 private:
  std::unique_ptr<roomserver::RoomServer> server_;
  std::thread thread_;
  std::atomic<bool> stop_{false};
  bool started_ = false;
  std::uint16_t port_ = 0;
  LogLines log_;
};

// In a child process after fork: runs the program with the arguments, the way CTest
// runs the tests (through the emulator in a cross build); never returns.
[[noreturn]] inline void ExecProgram(const std::string& program, const std::vector<std::string>& args) {
  std::vector<std::string> all;
#ifdef LANESHIFT_EMULATOR
  std::istringstream emulator(LANESHIFT_EMULATOR);
  for (std::string word; emulator >> word;) all.push_back(word);
#endif
  all.push_back(program);
  all.insert(all.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (auto& a : all) argv.push_back(a.data());
  argv.push_back(nullptr);
  execv(argv[0], argv.data());
  _exit(127);
}

#ifdef LANESHIFT_ROOMSERVER
// The roomserver program, started with the given extra arguments (by default the
// short time-outs of the in-process server).
class RoomServerProcess : public TestRoomServer {
 public:
  explicit RoomServerProcess(std::vector<std::string> args = {"--peer-timeout", std::to_string(Ms(1500))}) {
    int in[2], out[2];
    if (pipe(in) != 0 || pipe(out) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
      dup2(in[0], 0);
      dup2(out[1], 1);
      close(in[1]);
      close(out[0]);
      std::vector<std::string> all = {"--port", "0", "--exit-with-stdin"};
      all.insert(all.end(), args.begin(), args.end());
      ExecProgram(LANESHIFT_ROOMSERVER, all);
    }
    close(in[0]);
    close(out[1]);
    stdin_ = in[1];
    reader_ = std::thread([this, fd = out[0]] {
      FILE* f = fdopen(fd, "r");
      char buf[1024];
      while (f && std::fgets(buf, sizeof buf, f)) {
        std::string line(buf);
        while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
        const auto at = line.find("listening on 127.0.0.1:");
        if (at != std::string::npos) port_ = static_cast<std::uint16_t>(std::stoi(line.substr(at + 23)));
        log_.Add(line);
      }
      if (f) std::fclose(f);
    });
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (port_ == 0 && std::chrono::steady_clock::now() < until) {
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
  }
  ~RoomServerProcess() {
    Command("shutdown");
    if (stdin_ >= 0) close(stdin_);
    if (pid_ > 0) {
      int status = 0;
      for (int i = 0; i < 300 && waitpid(pid_, &status, WNOHANG) == 0; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
      }
      if (waitpid(pid_, &status, WNOHANG) == 0) {
        kill(pid_, SIGKILL);
        waitpid(pid_, &status, 0);
      }
    }
    if (reader_.joinable()) reader_.join();
  }

  bool Started() const override { return port_ != 0; }
  std::uint16_t Port() const override { return port_; }
  pid_t Pid() const { return pid_; }
  void Command(const std::string& command) override {
    if (stdin_ < 0) return;
    const std::string line = command + "\n";
    if (write(stdin_, line.data(), line.size()) < 0) return;
  }
  const LogLines& Log() const override { return log_; }

 private:
  pid_t pid_ = -1;
  int stdin_ = -1;
  std::thread reader_;
  std::atomic<std::uint16_t> port_{0};
  LogLines log_;
};
#endif

// A server of the kind a parameterised test asks for.
enum class ServerKind { InProcess, Process };
inline std::unique_ptr<TestRoomServer> MakeServer(ServerKind kind) {
#ifdef LANESHIFT_ROOMSERVER
  if (kind == ServerKind::Process) return std::make_unique<RoomServerProcess>();
#endif
  (void)kind;
  return std::make_unique<InProcessRoomServer>();
}
inline std::string ServerKindName(ServerKind kind) { return kind == ServerKind::InProcess ? "InProcess" : "Process"; }

// A room client that keeps what it was told.
struct RecordingClient : platform::rooms::RoomClientListener {
  platform::rooms::RoomClient client;
  std::vector<platform::rooms::EventMsg> events;
  std::vector<platform::rooms::RpcCallMsg> rpcs;
  std::vector<platform::rooms::StreamBatchMsg> streams;
  std::vector<platform::rooms::RoomErrorCode> failures;  // every refused operation, joins included
  std::vector<platform::rooms::DisconnectCause> disconnects;
  std::vector<int> entered, left, masters;
  std::vector<platform::rooms::RoomTable> roomChanges;
  int connectedToMaster = 0, joined = 0, numbersChanged = 0;

  RecordingClient() { client.SetListener(this); }
  void OnConnectedToMaster() override { ++connectedToMaster; }
  void OnDisconnected(platform::rooms::DisconnectCause cause) override { disconnects.push_back(cause); }
  void OnJoinedRoom() override { ++joined; }
  void OnCreateRoomFailed(platform::rooms::RoomErrorCode code, const std::string&) override { failures.push_back(code); }
  void OnJoinRoomFailed(platform::rooms::RoomErrorCode code, const std::string&) override { failures.push_back(code); }
  void OnJoinRandomFailed(platform::rooms::RoomErrorCode code, const std::string&) override { failures.push_back(code); }
  void OnOperationFailed(platform::rooms::MessageType, platform::rooms::RoomErrorCode code, const std::string&) override {
    failures.push_back(code);
  }
  void OnPlayerEnteredRoom(const platform::rooms::RoomPlayer& p) override { entered.push_back(p.actorNumber); }
  void OnPlayerLeftRoom(const platform::rooms::RoomPlayer& p) override { left.push_back(p.actorNumber); }
  void OnMasterClientSwitched(const platform::rooms::RoomPlayer* p) override { masters.push_back(p ? p->actorNumber : 0); }
  void OnRoomPropertiesUpdate(const platform::rooms::RoomTable& t) override { roomChanges.push_back(t); }
  void OnPlayerNumbersChanged() override { ++numbersChanged; }
  void OnEvent(const platform::rooms::EventMsg& e) override { events.push_back(e); }
  void OnRpc(const platform::rooms::RpcCallMsg& r) override { rpcs.push_back(r); }
  void OnStreams(const platform::rooms::StreamBatchMsg& s) override { streams.push_back(s); }

  int Number() const {
    const auto* p = client.LocalPlayer();
    return p ? p->playerNumber : -2;
  }
};

// Settings of a client of the given test server.
inline platform::rooms::ClientSettings Settings(std::uint16_t port, const std::string& region = "eu") {
  platform::rooms::ClientSettings s;
  s.host = "127.0.0.1";
  s.port = port;
  s.appId = roomserver::RoomServerConfig::kDefaultAppId;
  s.gameVersion = roomserver::RoomServerConfig::kDefaultGameVersion;
  s.fixedRegion = region;
  s.timeoutMs = Ms(1500);
  s.connectTimeoutMs = Ms(3000);
  s.pingIntervalMs = 200;
  return s;
}

// Services the clients (and runs `each`, if any) until the condition holds; false after the time-out.
inline bool PumpUntil(const std::vector<platform::rooms::RoomClient*>& clients, const std::function<bool()>& done,
                      int timeoutMs = 5000, const std::function<void()>& each = {}) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(Ms(timeoutMs));
  for (;;) {
    for (auto* c : clients) c->Service();
    if (each) each();
    if (done()) return true;
    if (std::chrono::steady_clock::now() > until) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

// Services the clients for a while (to let what must not arrive have its chance).
inline void PumpFor(const std::vector<platform::rooms::RoomClient*>& clients, int ms) {
  PumpUntil(clients, [] { return false; }, ms);
}

}  // namespace roomtest
