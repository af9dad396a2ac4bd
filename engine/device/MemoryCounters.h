#pragma once
// MemoryCounters: the process's memory figures by counter name, as the diagnostics
// overlays read them ("Total Used Memory", "Total Reserved Memory", "GC Reserved
// Memory", "GC Used Memory", "System Used Memory", "Audio Used Memory", "Audio
// Reserved Memory", "Video Used Memory", "Video Reserved Memory", "Profiler Used
// Memory", "Profiler Reserved Memory"), in bytes.
//
// On Linux the totals come from /proc/self/statm (resident and virtual size) and the
// heap figures from the allocator; a counter the platform cannot measure reads 0.
// Tests may pin a counter to a value. Main thread only.
//
// ProfilerRecorder reads one counter: Start with a name, then LastValue() after each
// Sample() (its reader samples it when it refreshes); an unknown name
// gives a recorder that is not valid.

#include <cstdint>
#include <optional>
#include <string>

namespace engine {

class MemoryCounters {
 public:
  static bool IsKnown(const std::string& name);
  // The counter's current value; none for an unknown name.
  static std::optional<std::int64_t> Read(const std::string& name);
  // Tests: the counter reads `value` until Unpin (or the engine's shut-down).
  static void Pin(const std::string& name, std::int64_t value);
  static void Unpin(const std::string& name);
};

class ProfilerRecorder {
 public:
  ProfilerRecorder() = default;
  static ProfilerRecorder StartNew(const std::string& counterName);

  bool Valid() const { return valid_; }
  const std::string& Name() const { return name_; }
  // Takes a new sample (one is kept).
  void Sample();
  std::int64_t LastValue() const { return last_; }
  void Dispose() { valid_ = false; }

 private:
  std::string name_;
  bool valid_ = false;
  std::int64_t last_ = 0;
};

}  // namespace engine
