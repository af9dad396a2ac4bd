/*
 * Turns each log call into one message and hands it to standard error and to the registered
 * listeners. The public logging calls all end in Write; those for errors, asserts and exceptions
 * capture a stack with StackTrace first. One process-wide state holds the listeners, the id
 * counter and the console switch. Its mutex stays locked for the whole of Write, so messages from
 * several threads are delivered one after another, and a slow listener holds up other threads that
 * log.
 */
#include "engine/core/Debug.h"

#include <cxxabi.h>
#include <execinfo.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <mutex>
#include <typeinfo>

namespace engine {
namespace {

struct LogState {
  // Recursive because Write calls the listeners with the lock held: one that logs, or adds or
  // removes a listener, locks it again on the same thread and would deadlock on a plain mutex.
  std::recursive_mutex mutex;
  std::map<int, Debug::Listener> listeners;
  // Ids count up and are not reused after a removal; as the map is sorted by id, listeners are
  // called in the order they were added.
  int nextId = 1;
  // Atomic because SetConsoleOutput and ConsoleOutput touch it without taking the mutex.
  std::atomic<bool> console{true};
};

LogState& State() {
  static LogState* state = new LogState();  // lives until exit, usable from any static destructor
  return *state;
}

const char* TypeLabel(LogType type) {
  switch (type) {
    case LogType::Error: return "error";
    case LogType::Assert: return "assert";
    case LogType::Warning: return "warning";
    case LogType::Exception: return "exception";
    case LogType::Debug: return "debug";
    case LogType::Log: break;
  }
  return "log";
}

// The demangler allocates its result with malloc, hence std::free as the deleter. A name it cannot
// decode, such as main, comes back unchanged.
std::string Demangle(const char* name) {
  int status = 0;
  std::unique_ptr<char, void (*)(void*)> out(abi::__cxa_demangle(name, nullptr, nullptr, &status), std::free);
  return status == 0 && out ? std::string(out.get()) : std::string(name);
}

}  // namespace

void Debug::Write(LogType type, std::string_view message, std::string stack) {
  LogMessage msg{type, std::string(message), std::move(stack)};
  auto& s = State();
  std::lock_guard lock(s.mutex);
  if (s.console.load() && type != LogType::Debug) {
    if (type == LogType::Log) {
      std::fprintf(stderr, "%s\n", msg.text.c_str());
    } else {
      std::fprintf(stderr, "[%s] %s\n", TypeLabel(type), msg.text.c_str());
    }
  }
  // Copy so a listener may add or remove listeners while being called.
  auto listeners = s.listeners;
  // Going through the copy means a listener removed during this message may still receive it, and
  // one added now first hears the next message.
  for (auto& [id, listener] : listeners) {
    if (listener) listener(msg);
  }
}

void Debug::Log(std::string_view message) { Write(LogType::Log, message); }
void Debug::LogDebug(std::string_view message) { Write(LogType::Debug, message); }
void Debug::LogWarning(std::string_view message) { Write(LogType::Warning, message); }
// Skipping two frames drops StackTrace and this function, so the trace starts at the caller,
// provided neither was inlined.
void Debug::LogError(std::string_view message) { Write(LogType::Error, message, StackTrace(2)); }
void Debug::LogAssertion(std::string_view message) { Write(LogType::Assert, message, StackTrace(2)); }

void Debug::LogException(const std::exception& e) {
  Write(LogType::Exception, Demangle(typeid(e).name()) + ": " + e.what(), StackTrace(2));
}

void Debug::LogException(std::exception_ptr e) {
  if (!e) return;
  try {
    std::rethrow_exception(e);
  } catch (const std::exception& ex) {
    Write(LogType::Exception, Demangle(typeid(ex).name()) + ": " + ex.what(), StackTrace(2));
  } catch (...) {
    Write(LogType::Exception, "unknown exception", StackTrace(2));
  }
}

int Debug::AddListener(Listener listener) {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  int id = s.nextId++;
  s.listeners.emplace(id, std::move(listener));
  return id;
}

void Debug::RemoveListener(int id) {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  s.listeners.erase(id);
}

void Debug::SetConsoleOutput(bool enabled) { State().console = enabled; }
bool Debug::ConsoleOutput() { return State().console; }

std::string Debug::StackTrace(int skip) {
  void* frames[48];
  int count = backtrace(frames, 48);
  std::unique_ptr<char*, void (*)(void*)> symbols(backtrace_symbols(frames, count), std::free);
  std::string out;
  for (int i = skip; i < count && symbols; ++i) {
    std::string line = symbols.get()[i];
    // "module(mangled+offset) [address]": demangle the function name when present.
    auto open = line.find('('), plus = line.find('+', open == std::string::npos ? 0 : open);
    // For example "game(_Z3foov+0x1c) [0x5f]" becomes "foo()  game". A frame with no symbol, such
    // as "game(+0x1c) [0x5f]", has nothing between the bracket and the plus and is kept as it is.
    if (open != std::string::npos && plus != std::string::npos && plus > open + 1) {
      line = Demangle(line.substr(open + 1, plus - open - 1).c_str()) + "  " + line.substr(0, open);
    }
    out += line;
    out += '\n';
  }
  return out;
}

}  // namespace engine
