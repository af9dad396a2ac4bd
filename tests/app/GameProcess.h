#pragma once
// GameProcess: the game program run as a child process, for tests that let several
// players meet. Its standard output is read line by line on a thread; standard error
// goes to a file in the test's folder. The process is ended (and reaped) when the
// object goes, if it has not ended by then.

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/RoomTestServers.h"

namespace apptest {

class GameProcess {
 public:
  GameProcess(const std::vector<std::string>& args, const std::filesystem::path& errFile) : errFile_(errFile) {
    int out[2];
    if (pipe(out) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
      dup2(out[1], 1);
      close(out[0]);
      std::FILE* err = std::fopen(errFile.c_str(), "w");
      if (err) dup2(fileno(err), 2);
      roomtest::ExecProgram(LANESHIFT_BINARY, args);
    }
    close(out[1]);
    reader_ = std::thread([this, fd = out[0]] {
      std::FILE* f = fdopen(fd, "r");
      char buf[8192];
      while (f && std::fgets(buf, sizeof buf, f)) {
        std::string line(buf);
        while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
        std::lock_guard lock(mutex_);
        lines_.push_back(line);
      }
      if (f) std::fclose(f);
    });
  }
  ~GameProcess() {
    if (pid_ > 0 && !exited_) {
      kill(pid_, SIGKILL);
      int status = 0;
      waitpid(pid_, &status, 0);
    }
    if (reader_.joinable()) reader_.join();
  }
  GameProcess(const GameProcess&) = delete;
  GameProcess& operator=(const GameProcess&) = delete;

  // The text after `prefix` on the first line that starts with it; empty when no such
  // line came within the time-out.
  std::string WaitForLine(const std::string& prefix, int timeoutMs) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(roomtest::Ms(timeoutMs));
    for (;;) {
      {
        std::lock_guard lock(mutex_);
        for (const auto& line : lines_) {
          if (line.rfind(prefix, 0) == 0) return line.substr(prefix.size());
        }
      }
      if (std::chrono::steady_clock::now() > until || Exited()) return {};
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
  }
  // Waits for the exit; its code, or -1 when it did not end within the time-out.
  int Wait(int timeoutMs) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(roomtest::Ms(timeoutMs));
    while (!Exited()) {
      if (std::chrono::steady_clock::now() > until) return -1;
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    if (reader_.joinable()) reader_.join();
    return code_;
  }
  // The last line of standard output (the run's summary once it has ended).
  std::string LastLine() const {
    std::lock_guard lock(mutex_);
    return lines_.empty() ? std::string() : lines_.back();
  }
  std::string Output() const {
    std::lock_guard lock(mutex_);
    std::string all;
    for (const auto& l : lines_) all += l + "\n";
    return all;
  }
  std::string Errors() const {
    std::ifstream in(errFile_, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

 private:
  bool Exited() {
    if (exited_) return true;
    if (pid_ <= 0) return true;
    int status = 0;
    if (waitpid(pid_, &status, WNOHANG) != pid_) return false;
    exited_ = true;
    code_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return true;
  }

  std::filesystem::path errFile_;
  pid_t pid_ = -1;
  bool exited_ = false;
  int code_ = -1;
  std::thread reader_;
  mutable std::mutex mutex_;
  std::vector<std::string> lines_;
};

}  // namespace apptest
