/*
 * Answers a counter name with a number of bytes: a pinned value first, then a measurement of this
 * process, then 0 for a known name without a measurement. The pins live in the run's state, shared
 * by Pin, Unpin and Read. A recorder checks its name once when it starts and copies Read's answer
 * at each Sample, so its last value stands still in between.
 */
#include "engine/device/MemoryCounters.h"

#include <array>
#include <fstream>
#include <map>
#include <string_view>

#if defined(__GLIBC__)
#include <malloc.h>
#endif
#include <unistd.h>

#include "engine/core/RunState.h"

namespace engine {
namespace {

constexpr std::array<std::string_view, 11> kNames = {
    "Total Used Memory",   "Total Reserved Memory", "GC Reserved Memory",    "GC Used Memory",
    "System Used Memory",  "Audio Used Memory",     "Audio Reserved Memory", "Video Used Memory",
    "Video Reserved Memory", "Profiler Used Memory", "Profiler Reserved Memory"};

struct Pins {
  std::map<std::string, std::int64_t> values;
};

// Resident and virtual sizes in bytes.
std::pair<std::int64_t, std::int64_t> ProcessSizes() {
  std::ifstream statm("/proc/self/statm");
  std::int64_t size = 0;
  std::int64_t resident = 0;
  if (!(statm >> size >> resident)) return {0, 0};
  // statm counts in pages, so 2,500 resident pages of 4,096 bytes give 10,240,000 bytes.
  const long page = sysconf(_SC_PAGESIZE);
  return {resident * page, size * page};
}

std::pair<std::int64_t, std::int64_t> HeapSizes() {
#if defined(__GLIBC__)
  const struct mallinfo2 info = mallinfo2();
  // The second figure adds the blocks the allocator mapped separately to the size of its arena.
  return {static_cast<std::int64_t>(info.uordblks), static_cast<std::int64_t>(info.arena + info.hblkhd)};
#else
  return {0, 0};
#endif
}

std::int64_t Measure(std::string_view name) {
  if (name == "Total Used Memory" || name == "System Used Memory") return ProcessSizes().first;
  if (name == "Total Reserved Memory") return ProcessSizes().second;
  if (name == "GC Used Memory") return HeapSizes().first;
  if (name == "GC Reserved Memory") return HeapSizes().second;
  return 0;
}

}  // namespace

bool MemoryCounters::IsKnown(const std::string& name) {
  for (std::string_view known : kNames) {
    if (known == name) return true;
  }
  return false;
}

std::optional<std::int64_t> MemoryCounters::Read(const std::string& name) {
  const auto& pins = RunState<Pins>().values;
  // Looked up before the name check, so a pinned unknown name reads its value, though IsKnown
  // still refuses it and a recorder for it stays invalid.
  if (const auto pinned = pins.find(name); pinned != pins.end()) return pinned->second;
  if (!IsKnown(name)) return std::nullopt;
  return Measure(name);
}

void MemoryCounters::Pin(const std::string& name, std::int64_t value) { RunState<Pins>().values[name] = value; }
void MemoryCounters::Unpin(const std::string& name) { RunState<Pins>().values.erase(name); }

ProfilerRecorder ProfilerRecorder::StartNew(const std::string& counterName) {
  ProfilerRecorder recorder;
  recorder.name_ = counterName;
  recorder.valid_ = MemoryCounters::IsKnown(counterName);
  // Takes a first sample so LastValue has a figure at once; for an unknown name Sample returns
  // early and it stays 0.
  recorder.Sample();
  return recorder;
}

void ProfilerRecorder::Sample() {
  if (!valid_) return;
  last_ = MemoryCounters::Read(name_).value_or(0);
}

}  // namespace engine
