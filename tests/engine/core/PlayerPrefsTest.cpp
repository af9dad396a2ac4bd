/*
 * Runs the PlayerPrefs store against real SQLite files in a temporary folder: round trips, type
 * changes, deletions, use without a file, damaged or unreachable files, and a writer killed in the
 * middle of its work. The store is static state shared by the whole process, so each test starts
 * and ends with it closed. A typical test opens the file, sets values, saves, then closes and
 * opens again, so that later reads prove what reached the disk and not what was in memory. Log
 * messages are collected through a listener, because the number of warnings and errors is part of
 * the expected behaviour.
 */
#include "engine/core/PlayerPrefs.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Debug.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Binary mode keeps the bytes exact, which matters because tests compare whole database files. A
// file that cannot be opened gives an empty string.
std::string ReadFile(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The temporary stream is closed at the end of the statement, so the bytes are written out before
// the function returns.
void WriteFile(const fs::path& file, const std::string& bytes) {
  std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

// A fresh data folder per test, the store closed around each test, and the log captured.
class PlayerPrefsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp replaces the X characters in place, so it needs a writable string, and that string
    // then holds the real folder name.
    std::string pattern = (fs::temp_directory_path() / "laneshift-prefs-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    m_folder = pattern;
    // The "saves" folder is not created here, so opening the store has to create it.
    m_file = m_folder / "saves" / "prefs.db";
    PlayerPrefs::Close();
    m_listener = Debug::AddListener([this](const LogMessage& message) { m_log.push_back(message); });
  }

  void TearDown() override {
    // The listener captures this fixture and must be gone before the fixture is. The store is
    // closed before its folder is deleted, and the error_code overload keeps a failed cleanup from
    // throwing.
    Debug::RemoveListener(m_listener);
    PlayerPrefs::Close();
    std::error_code ignored;
    fs::remove_all(m_folder, ignored);
  }

  // Closing drops whatever was not saved, so values read afterwards come from the file. The ASSERT
  // leaves only this helper on failure, not the calling test.
  void Reopen() {
    PlayerPrefs::Close();
    ASSERT_TRUE(PlayerPrefs::Open(m_file));
  }

  int CountLogs(LogType type) const {
    int count = 0;
    for (const auto& message : m_log) count += message.type == type;
    return count;
  }

  fs::path m_folder;
  fs::path m_file;
  std::vector<LogMessage> m_log;
  int m_listener = 0;
};

TEST_F(PlayerPrefsTest, EveryTypeSurvivesSaveAndReopen) {
  // The quotes and SQL text would break any statement built by pasting the key into it, so the key
  // has to be handled purely as data.
  const std::string oddKey = "it's \"quoted\"; DROP TABLE prefs; --";
  ASSERT_TRUE(PlayerPrefs::Open(m_file));
  PlayerPrefs::SetInt("Coins", 1250);
  PlayerPrefs::SetInt("min", INT_MIN);
  PlayerPrefs::SetInt("max", INT_MAX);
  PlayerPrefs::SetFloat("gyroSensetivity", 0.1f);
  // NaN is a special case for storage, since SQLite turns a bound NaN into NULL. It is checked
  // with isnan because NaN does not compare equal to itself.
  PlayerPrefs::SetFloat("nan", NAN);
  PlayerPrefs::SetString("UserName", "J\u00fcrgen \U0001F697");
  PlayerPrefs::SetString(oddKey, "a'b\";c");
  PlayerPrefs::SetString("empty", "");
  ASSERT_TRUE(PlayerPrefs::Save());
  // Set after the save and never saved itself, so it must be missing after reopening.
  PlayerPrefs::SetInt("unsaved", 1);

  Reopen();
  EXPECT_EQ(PlayerPrefs::GetInt("Coins"), 1250);
  EXPECT_EQ(PlayerPrefs::GetInt("min"), INT_MIN);
  EXPECT_EQ(PlayerPrefs::GetInt("max"), INT_MAX);
  EXPECT_EQ(PlayerPrefs::GetFloat("gyroSensetivity"), 0.1f);
  EXPECT_TRUE(std::isnan(PlayerPrefs::GetFloat("nan")));
  EXPECT_EQ(PlayerPrefs::GetString("UserName"), "J\u00fcrgen \U0001F697");
  EXPECT_EQ(PlayerPrefs::GetString(oddKey), "a'b\";c");
  EXPECT_TRUE(PlayerPrefs::HasKey("empty"));
  EXPECT_EQ(PlayerPrefs::GetString("empty", "default"), "");
  EXPECT_FALSE(PlayerPrefs::HasKey("unsaved")) << "Close does not save";
  EXPECT_EQ(PlayerPrefs::GetInt("missing", 7), 7);
  EXPECT_EQ(PlayerPrefs::GetString("missing", "none"), "none");
  EXPECT_EQ(CountLogs(LogType::Error) + CountLogs(LogType::Warning), 0);
}

TEST_F(PlayerPrefsTest, SettingAnotherTypeReplacesValueAndType) {
  ASSERT_TRUE(PlayerPrefs::Open(m_file));
  PlayerPrefs::SetInt("k", 3);
  PlayerPrefs::SetString("k", "three");
  // A getter of another type does not convert: it returns the caller's default, as if the key were
  // absent.
  EXPECT_EQ(PlayerPrefs::GetInt("k", -1), -1);
  EXPECT_EQ(PlayerPrefs::GetFloat("k", 2.0f), 2.0f);
  EXPECT_EQ(PlayerPrefs::GetString("k"), "three");
  ASSERT_TRUE(PlayerPrefs::Save());

  // Reopening shows that the file holds the new type too. The second round does the same for a key
  // that was loaded from the file rather than set in this session.
  Reopen();
  EXPECT_EQ(PlayerPrefs::GetInt("k", -1), -1);
  EXPECT_EQ(PlayerPrefs::GetString("k"), "three");
  PlayerPrefs::SetFloat("k", 1.5f);
  ASSERT_TRUE(PlayerPrefs::Save());

  Reopen();
  EXPECT_EQ(PlayerPrefs::GetString("k", "d"), "d");
  EXPECT_EQ(PlayerPrefs::GetInt("k", -1), -1);
  EXPECT_EQ(PlayerPrefs::GetFloat("k"), 1.5f);
}

TEST_F(PlayerPrefsTest, DeletionsReachTheFile) {
  ASSERT_TRUE(PlayerPrefs::Open(m_file));
  for (const char* key : {"a", "b", "c"}) PlayerPrefs::SetInt(key, 1);
  ASSERT_TRUE(PlayerPrefs::Save());
  PlayerPrefs::DeleteKey("a");
  EXPECT_FALSE(PlayerPrefs::HasKey("a"));
  ASSERT_TRUE(PlayerPrefs::Save());

  Reopen();
  EXPECT_FALSE(PlayerPrefs::HasKey("a"));
  EXPECT_TRUE(PlayerPrefs::HasKey("b"));
  // The order matters here: the wipe must remove b and c from the file, while a key set after it
  // but before the save must survive.
  PlayerPrefs::DeleteAll();
  EXPECT_FALSE(PlayerPrefs::HasKey("b"));
  PlayerPrefs::SetInt("after", 2);
  ASSERT_TRUE(PlayerPrefs::Save());

  Reopen();
  EXPECT_FALSE(PlayerPrefs::HasKey("b"));
  EXPECT_FALSE(PlayerPrefs::HasKey("c"));
  EXPECT_EQ(PlayerPrefs::GetInt("after"), 2);
}

TEST_F(PlayerPrefsTest, WithoutAFileTheStoreWorksInMemoryAndSaveWarnsOnce) {
  EXPECT_FALSE(PlayerPrefs::IsOpen());
  PlayerPrefs::SetInt("Coins", 5);
  EXPECT_EQ(PlayerPrefs::GetInt("Coins"), 5);
  // Without a file, saving fails each time but warns only the first time, and the values in memory
  // stay usable.
  EXPECT_FALSE(PlayerPrefs::Save());
  EXPECT_FALSE(PlayerPrefs::Save());
  EXPECT_EQ(CountLogs(LogType::Warning), 1);
  EXPECT_EQ(PlayerPrefs::GetInt("Coins"), 5);
}

// Ways a file can be unusable: not a database, a damaged page, someone else's table.
struct Damage {
  const char* name;
  std::function<void(const fs::path&)> apply;
};

TEST_F(PlayerPrefsTest, UnreadableFileIsMovedAsideAndTheStoreStartsEmpty) {
  const Damage damages[] = {
      {"not a database", [](const fs::path& file) { WriteFile(file, std::string(5000, 'x')); }},
      {"damaged page",
       [](const fs::path& file) {
         std::string bytes = ReadFile(file);
         // Bytes 8192 to 12287, the third 4096-byte block, are overwritten, so the file must be
         // longer than 12288 bytes. The 200 values of 100 characters alone make 20000. The start
         // of the file, with the SQLite header, stays intact, so it still looks like a database.
         ASSERT_GT(bytes.size(), 3 * 4096u);
         for (std::size_t i = 2 * 4096; i < 3 * 4096; ++i) bytes[i] = static_cast<char>(0xA5);
         WriteFile(file, bytes);
       }},
      {"foreign table",
       [](const fs::path& file) {
         // The replacement is a perfectly valid database whose prefs table has other columns, so
         // checking that SQLite can open the file is not enough to detect it.
         fs::remove(file);
         sqlite3* db = nullptr;
         ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
         ASSERT_EQ(sqlite3_exec(db, "CREATE TABLE prefs (name TEXT); INSERT INTO prefs VALUES ('x')", nullptr, nullptr,
                                nullptr),
                   SQLITE_OK);
         sqlite3_close(db);
       }},
  };
  // Selects the expected name of the kept file: ".corrupt" in round 0, then ".corrupt.1" and
  // ".corrupt.2". Files from earlier rounds stay in the folder, so a new one must not overwrite
  // them.
  int round = 0;
  for (const auto& damage : damages) {
    SCOPED_TRACE(damage.name);
    // A real store with enough keys to span several pages, then damaged.
    ASSERT_TRUE(PlayerPrefs::Open(m_file));
    for (int i = 0; i < 200; ++i) PlayerPrefs::SetString(Str("key", i), std::string(100, 'v'));
    ASSERT_TRUE(PlayerPrefs::Save());
    PlayerPrefs::Close();
    damage.apply(m_file);
    // Read after the damage and before opening, to prove later that the file was moved without
    // changing a byte.
    std::string damagedBytes = ReadFile(m_file);
    m_log.clear();

    ASSERT_TRUE(PlayerPrefs::Open(m_file));
    EXPECT_TRUE(PlayerPrefs::IsOpen());
    EXPECT_FALSE(PlayerPrefs::HasKey("key0"));
    EXPECT_EQ(CountLogs(LogType::Error), 1);
    fs::path aside = m_file.string() + (round == 0 ? ".corrupt" : Str(".corrupt.", round));
    EXPECT_EQ(ReadFile(aside), damagedBytes) << "the damaged file is kept as " << aside;

    // The replacement store must be fully usable: it saves, and it can be reopened.
    PlayerPrefs::SetInt("fresh", round);
    ASSERT_TRUE(PlayerPrefs::Save());
    Reopen();
    EXPECT_EQ(PlayerPrefs::GetInt("fresh", -1), round);
    PlayerPrefs::Close();
    // Lets the next round begin with a new store instead of this one.
    fs::remove(m_file);
    ++round;
  }
}

// Ways a sound file can be out of reach for a while: it must stay where it is, with
// every byte, while the run goes on in memory.
TEST_F(PlayerPrefsTest, AFileThatCannotBeOpenedForWritingIsLeftWhereItIs) {
  struct Obstacle {
    const char* name;
    // The lambdas capture locals by reference, so they may only be called while this test is
    // running.
    std::function<void()> block;
    std::function<void()> unblock;
    bool readsValues;  // the run still sees what the file holds
  };
  rlimit saved{};
  ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &saved), 0);
  std::vector<Obstacle> obstacles;
#ifndef __SANITIZE_ADDRESS__  // the sanitizers' runtime needs descriptors of its own to report
  obstacles.push_back(
      {"no file descriptors left",
       [&] {
         // Every descriptor below the lowest free one is in use: none can be opened.
         int lowest = dup(0);
         ASSERT_GE(lowest, 0);
         close(lowest);
         rlimit tight = saved;
         tight.rlim_cur = static_cast<rlim_t>(lowest);
         ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &tight), 0);
       },
       [&] { setrlimit(RLIMIT_NOFILE, &saved); }, false});
#endif
  // The superuser reads and writes whatever the permissions say.
  if (geteuid() != 0) {
    obstacles.push_back({"no permission", [&] { fs::permissions(m_file, fs::perms::none); },
                         [&] { fs::permissions(m_file, fs::perms::owner_read | fs::perms::owner_write); }, false});
    // Here the open still fails, but the stored values are loaded, so the run continues with them
    // in memory.
    obstacles.push_back({"read-only file", [&] { fs::permissions(m_file, fs::perms::owner_read); },
                         [&] { fs::permissions(m_file, fs::perms::owner_read | fs::perms::owner_write); }, true});
  }
  for (const auto& obstacle : obstacles) {
    SCOPED_TRACE(obstacle.name);
    ASSERT_TRUE(PlayerPrefs::Open(m_file));
    PlayerPrefs::SetInt("Coins", 1500);
    ASSERT_TRUE(PlayerPrefs::Save());
    // Checkpointed into the main file, so its bytes are the whole store.
    PlayerPrefs::Close();
    const std::string bytes = ReadFile(m_file);
    m_log.clear();

    obstacle.block();
    const bool opened = PlayerPrefs::Open(m_file);
    // Lifted before any check, so that a failing check cannot leave the limit in force, and so
    // that the file can be read for the comparison below.
    obstacle.unblock();
    EXPECT_FALSE(opened);
    EXPECT_FALSE(PlayerPrefs::IsOpen());
    EXPECT_EQ(PlayerPrefs::GetInt("Coins", -1), obstacle.readsValues ? 1500 : -1);
    // The obstacle is already gone, yet the save must still fail: the store stayed closed to the
    // file, and the changed value must not reach it.
    PlayerPrefs::SetInt("Coins", 0);
    EXPECT_FALSE(PlayerPrefs::Save());
    // An ASSERT because the next line reads the first message, which must exist. The failed save
    // adds no second error.
    ASSERT_EQ(CountLogs(LogType::Error), 1);
    EXPECT_NE(m_log.front().text.find("left as it is"), std::string::npos) << m_log.front().text;
    EXPECT_EQ(ReadFile(m_file), bytes);
    EXPECT_FALSE(fs::exists(m_file.string() + ".corrupt"));

    // The next run that can open it finds everything.
    Reopen();
    EXPECT_EQ(PlayerPrefs::GetInt("Coins"), 1500);
    PlayerPrefs::Close();
  }

  // A folder where the file should be is no file to move aside either.
  fs::remove(m_file);
  // Opening must fail without renaming the folder, and must log exactly one error.
  fs::create_directories(m_file);
  m_log.clear();
  EXPECT_FALSE(PlayerPrefs::Open(m_file));
  EXPECT_TRUE(fs::is_directory(m_file));
  EXPECT_FALSE(fs::exists(m_file.string() + ".corrupt"));
  EXPECT_EQ(CountLogs(LogType::Error), 1);
}

// A writer process that saves 20 keys, all holding the same generation, over and over
// and reports each finished save on a pipe, is killed at some moment; the reopened file
// must hold one whole generation, at least the last one reported.
TEST_F(PlayerPrefsTest, KilledWriterLeavesEitherTheOldOrTheNewSave) {
  constexpr int KeyCount = 20;
  // Different delays make the kill land at different points of the save that is running at that
  // moment.
  const int delaysMs[] = {0, 1, 2, 5, 10, 25};
  // The generation found after the previous round. The file is kept between rounds, so this number
  // may only grow.
  int stored = 0;
  for (int delayMs : delaysMs) {
    SCOPED_TRACE(testing::Message() << "kill " << delayMs << " ms after the reported saves");
    int pipeFds[2];
    ASSERT_EQ(pipe(pipeFds), 0);
    PlayerPrefs::Close();  // the child must not share an open database with its parent
    pid_t child = fork();
    ASSERT_GE(child, 0);
    // The child never leaves this block except through _exit, which skips the parent's test
    // cleanup and exit handlers. The codes 3, 4 and 5 tell whether opening, saving or reporting
    // failed.
    if (child == 0) {
      close(pipeFds[0]);
      if (!PlayerPrefs::Open(m_file)) _exit(3);
      // Continues after the generation already in the file, so that numbers from different rounds
      // stay comparable.
      for (int generation = PlayerPrefs::GetInt("key0") + 1;; ++generation) {
        for (int k = 0; k < KeyCount; ++k) PlayerPrefs::SetInt(Str("key", k), generation);
        if (!PlayerPrefs::Save()) _exit(4);
        char done = 1;
        // Reported only after Save has returned, so each byte stands for a save that must survive
        // the kill.
        if (write(pipeFds[1], &done, 1) != 1) _exit(5);
      }
    }
    // Without closing the parent's copy of the write end, a child that dies early would not show
    // up as end of file, and the loop would sit out the full timeout.
    close(pipeFds[1]);

    // Wait (generously: sanitizers and emulators are slow) for a few finished saves.
    int reported = 0;
    while (reported < 5) {
      pollfd readable{pipeFds[0], POLLIN, 0};
      if (poll(&readable, 1, 60'000) <= 0) break;
      char done;
      if (read(pipeFds[0], &done, 1) != 1) break;
      ++reported;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(delayMs));
    kill(child, SIGKILL);
    int status = 0;
    // Waiting makes sure the process is gone, along with its hold on the file, before the store is
    // opened here.
    ASSERT_EQ(waitpid(child, &status, 0), child);
    close(pipeFds[0]);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
        << "the writer stopped by itself, exit code " << (WIFEXITED(status) ? WEXITSTATUS(status) : -1);
    ASSERT_EQ(reported, 5) << "the writer did not report its saves";

    ASSERT_TRUE(PlayerPrefs::Open(m_file));
    int generation = PlayerPrefs::GetInt("key0", -1);
    for (int k = 1; k < KeyCount; ++k) {
      ASSERT_EQ(PlayerPrefs::GetInt(Str("key", k), -1), generation) << "key" << k << " comes from another save";
    }
    // With 40 stored and 5 reported, at least 45 must be found. It may be more, because the writer
    // goes on saving until the kill arrives.
    EXPECT_GE(generation, stored + reported) << "a reported save was lost";
    stored = generation;
  }
  // Recovering from an interrupted save is normal operation and must not be logged as an error.
  EXPECT_EQ(CountLogs(LogType::Error), 0);
}

}  // namespace
}  // namespace engine
