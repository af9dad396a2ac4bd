// The X server goes away under a running game: the game saves its preference store
// and ends cleanly, with no crash and no sanitizer report. The test runs a private
// Xvfb of its own and kills it; it runs with the display tests (CTest runs it under a
// virtual X server) and is skipped without a display. Every wait polls against a long
// deadline, so a loaded machine only makes it slower.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/testing/TestDisplay.h"
#include "engine/testing/TestEngine.h"
#include "engine/window/Window.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
constexpr auto kDeadline = std::chrono::seconds(180);

std::string ReadFile(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A child process, killed if the test leaves it running.
struct Child {
  pid_t pid = -1;
  ~Child() {
    if (pid > 0) {
      kill(pid, SIGKILL);
      waitpid(pid, nullptr, 0);
    }
  }
  // The wait status once it has ended, within the deadline.
  std::optional<int> WaitFor(Clock::duration deadline) {
    const auto until = Clock::now() + deadline;
    while (Clock::now() < until) {
      int status = 0;
      if (waitpid(pid, &status, WNOHANG) == pid) {
        pid = -1;
        return status;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return std::nullopt;
  }
  bool Running() { return pid > 0 && waitpid(pid, nullptr, WNOHANG) == 0; }
};

pid_t Spawn(const std::vector<std::string>& args, const std::vector<std::string>& env,
            posix_spawn_file_actions_t* actions) {
  std::vector<char*> argv, envp;
  for (auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  for (auto& e : env) envp.push_back(const_cast<char*>(e.c_str()));
  envp.push_back(nullptr);
  pid_t pid = -1;
  return posix_spawnp(&pid, argv[0], actions, nullptr, argv.data(), envp.data()) == 0 ? pid : -1;
}

// The environment of this process with the given variables replaced.
std::vector<std::string> Environment(const std::vector<std::string>& replaced) {
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e) {
    std::string entry = *e;
    bool drop = false;
    for (const auto& r : replaced) drop = drop || entry.rfind(r.substr(0, r.find('=') + 1), 0) == 0;
    if (!drop) env.push_back(entry);
  }
  env.insert(env.end(), replaced.begin(), replaced.end());
  return env;
}

// One stored string of the game's preference file, read while the game may be writing.
std::optional<std::string> StoredText(const fs::path& file, const char* key) {
  sqlite3* db = nullptr;
  std::optional<std::string> value;
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_busy_timeout(db, 2000);
    sqlite3_stmt* select = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT value FROM prefs WHERE key = ?1", -1, &select, nullptr) == SQLITE_OK) {
      sqlite3_bind_text(select, 1, key, -1, SQLITE_STATIC);
      if (sqlite3_step(select) == SQLITE_ROW) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(select, 0));
        if (text) value = text;
      }
    }
    sqlite3_finalize(select);
  }
  sqlite3_close(db);
  return value;
}

double SessionSeconds(const std::string& progress) {
  auto doc = nlohmann::json::parse(progress, nullptr, false);
  if (doc.is_discarded()) return -1.0;
  return doc.value("/PassData/LastSessionDuration"_json_pointer, -1.0);
}

TEST(ScreenshotLostDisplayTest, TheGameSavesAndEndsCleanlyWhenItsXServerGoesAway) {
  if (!engine::Window::HasDisplay()) {
    if (engine::test::TestDisplay::Required()) FAIL() << "no display";
    GTEST_SKIP() << "no display";
  }
  engine::test::TestEngine t;  // for its temporary folder
  const fs::path data = t.DataPath() / "data";
  const fs::path prefs = data / "prefs.db";
  const fs::path out = t.DataPath() / "out.txt", err = t.DataPath() / "err.txt";

  // A private X server; it writes its display number to the pipe once it listens.
  int pipeFds[2];
  ASSERT_EQ(pipe(pipeFds), 0);
  Child xvfb;
  {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    xvfb.pid = Spawn({"Xvfb", "-displayfd", std::to_string(pipeFds[1]), "-screen", "0", "640x480x24", "-nolisten", "tcp"},
                     Environment({}), &actions);
    posix_spawn_file_actions_destroy(&actions);
  }
  close(pipeFds[1]);
  if (xvfb.pid < 0) {
    close(pipeFds[0]);
    FAIL() << "Xvfb does not start";
  }
  std::string display;
  for (const auto until = Clock::now() + kDeadline; display.find('\n') == std::string::npos && Clock::now() < until;) {
    pollfd p{pipeFds[0], POLLIN, 0};
    if (poll(&p, 1, 500) <= 0) continue;
    char buffer[32];
    ssize_t n = read(pipeFds[0], buffer, sizeof buffer);
    if (n <= 0) break;
    display.append(buffer, static_cast<std::size_t>(n));
  }
  close(pipeFds[0]);
  ASSERT_NE(display.find('\n'), std::string::npos) << "Xvfb gave no display number";
  display = ":" + display.substr(0, display.find('\n'));

  // The game in a window on it. Leaks at exit are not what this test is about.
  const char* asan = std::getenv("ASAN_OPTIONS");
  Child game;
  {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // A ride: the windowed game otherwise starts in the menu.
    game.pid = Spawn({LANESHIFT_BINARY, "--scene", "Lakeside", "--data", data.string()},
                     Environment({"DISPLAY=" + display, "WAYLAND_DISPLAY=",
                                  std::string("ASAN_OPTIONS=") + (asan ? asan : "") + ":detect_leaks=0"}),
                     &actions);
    posix_spawn_file_actions_destroy(&actions);
  }
  ASSERT_GT(game.pid, 0);

  // In its ride: the progress is saved when the map's scene becomes active.
  std::optional<std::string> progress;
  for (const auto until = Clock::now() + kDeadline; !progress && game.Running() && Clock::now() < until;) {
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    if (fs::exists(prefs)) progress = StoredText(prefs, "PlayerProgress");
  }
  ASSERT_TRUE(progress) << "the game did not reach its ride: " << ReadFile(err);
  const double before = SessionSeconds(*progress);
  std::this_thread::sleep_for(std::chrono::seconds(1));
  ASSERT_TRUE(game.Running()) << ReadFile(err);

  kill(xvfb.pid, SIGTERM);
  ASSERT_TRUE(xvfb.WaitFor(kDeadline));
  std::optional<int> status = game.WaitFor(kDeadline);
  ASSERT_TRUE(status) << "the game did not end without its display";
  const std::string errors = ReadFile(err);
  ASSERT_TRUE(WIFEXITED(*status)) << "ended by signal " << WTERMSIG(*status) << ": " << errors;
  EXPECT_EQ(WEXITSTATUS(*status), 1) << errors;
  EXPECT_NE(errors.find("the connection to the display is lost"), std::string::npos) << errors;
  EXPECT_EQ(errors.find("Sanitizer"), std::string::npos) << errors;
  EXPECT_EQ(errors.find("runtime error"), std::string::npos) << errors;
  EXPECT_NE(ReadFile(out).find(R"("scene":)"), std::string::npos) << "no summary";

  // The quit saved the store: the ride's settings and the session's length are on disk.
  auto after = StoredText(prefs, "PlayerProgress");
  ASSERT_TRUE(after);
  EXPECT_GT(SessionSeconds(*after), before) << *after;
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open_v2(prefs.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
  sqlite3_stmt* select = nullptr;
  ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT count(*) FROM prefs WHERE key IN ('gameVolume', 'steeringType')", -1, &select,
                               nullptr),
            SQLITE_OK);
  ASSERT_EQ(sqlite3_step(select), SQLITE_ROW);
  EXPECT_EQ(sqlite3_column_int(select, 0), 2);
  sqlite3_finalize(select);
  sqlite3_close(db);
}

}  // namespace
