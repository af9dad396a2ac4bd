// The analytics event log: whatever the file holds (a torn last line, foreign text),
// reading it never crashes, and an event appended to it reads back as the last one
// with every earlier readable event still there.

#include <cstddef>
#include <cstdint>

#include "fuzz/FuzzSupport.h"
#include "platform/EventLog.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::Quiet();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using platform::EventLog;
  const auto file = fuzz::Scratch() / "events.jsonl";
  fuzz::WriteFile(file, data, size);
  const auto before = EventLog::Read(file);
  FUZZ_CHECK(EventLog::Append(file, "Probe", {platform::EventParameter::Integer("n", 1)}));
  const auto after = EventLog::Read(file);
  FUZZ_CHECK(!after.empty() && after.back().name == "Probe");
  FUZZ_CHECK(after.size() == before.size() + 1);
  return 0;
}
