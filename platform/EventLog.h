#pragma once
// EventLog: the JSON-lines files in which the stand-ins record what a real service
// would send off the device, one event a line:
//   {"name":"MoreMoney","parameters":{"Source":"InGame","BalanceDifference":300},"time":"2026-05-01T10:00:00.000Z"}
// Parameters keep their order and their kind (integer, floating point, text); the
// time is universal time. Safe to call from any thread.

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace platform {

struct EventParameter {
  using Value = std::variant<std::int64_t, double, std::string>;

  std::string name;
  Value value;

  static EventParameter Integer(std::string name, std::int64_t value) { return {std::move(name), value}; }
  static EventParameter Double(std::string name, double value) { return {std::move(name), value}; }
  static EventParameter Text(std::string name, std::string value) { return {std::move(name), std::move(value)}; }

  friend bool operator==(const EventParameter&, const EventParameter&) = default;
};

struct EventRecord {
  std::string name;
  std::vector<EventParameter> parameters;
  std::string time;

  // The value of the parameter with that name, or null.
  const EventParameter::Value* Find(std::string_view parameter) const;
};

class EventLog {
 public:
  // Appends one event (creating the file and its folder); false, logged, when it cannot.
  static bool Append(const std::filesystem::path& file, std::string_view name, const std::vector<EventParameter>& parameters);
  // Every event of the file, oldest first; unreadable lines (torn by a crash, foreign,
  // nested too deep) are skipped, with one warning saying how many.
  static std::vector<EventRecord> Read(const std::filesystem::path& file);
};

}  // namespace platform
