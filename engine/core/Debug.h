#pragma once
// Logging. Every message goes to the registered listeners (tests and the game's
// log tools read them) and, unless switched off, to standard error; debug lines (what
// runs when, what was made) go to the listeners only, so the program's own output is
// its result and real warnings.
// Safe to call from any thread; listeners run on the calling thread.

#include <exception>
#include <functional>
#include <sstream>
#include <string>
#include <string_view>

namespace engine {

enum class LogType : int { Error = 0, Assert = 1, Warning = 2, Log = 3, Exception = 4, Debug = 5 };

struct LogMessage {
  LogType type = LogType::Log;
  std::string text;
  std::string stack;  // filled for errors, asserts and exceptions
};

// Concatenates any streamable values: Str("speed ", 12.5f, " km/h").
template <typename... Args>
std::string Str(const Args&... args) {
  std::ostringstream out;
  (out << ... << args);
  return out.str();
}

class Debug {
 public:
  using Listener = std::function<void(const LogMessage&)>;

  static void Log(std::string_view message);
  static void LogDebug(std::string_view message);
  static void LogWarning(std::string_view message);
  static void LogError(std::string_view message);
  static void LogAssertion(std::string_view message);
  // Logs the exception's type and what(), with the stack text of the caller.
  static void LogException(const std::exception& e);
  static void LogException(std::exception_ptr e);

  // Subscribes to every message; answers an id for RemoveListener.
  static int AddListener(Listener listener);
  static void RemoveListener(int id);

  // Echo to standard error (on by default; tests may silence it).
  static void SetConsoleOutput(bool enabled);
  static bool ConsoleOutput();

  // Symbolised stack of the caller, one frame a line, skipping `skip` frames.
  static std::string StackTrace(int skip = 1);

  static void Write(LogType type, std::string_view message, std::string stack = {});
};

}  // namespace engine
