/*
 * Writes and reads event files that hold one JSON object a line. Append builds the whole line
 * first, then takes the lock, closes a torn last line if there is one and adds its own. Read holds
 * the same lock while it parses line by line, and it keeps an event only if its name is text and
 * its parameters all convert.
 */
#include "platform/EventLog.h"

#include <fstream>
#include <mutex>

#include <nlohmann/json.hpp>

#include "engine/core/DateTime.h"
#include "engine/core/Debug.h"
#include "engine/core/JsonReader.h"

namespace platform {
namespace {

// One mutex serves every file, so calls for different files also wait for each other. It guards
// threads of this process only.
std::mutex& FileMutex() {
  static std::mutex mutex;
  return mutex;
}

// Booleans, nulls, lists and objects have no place in the variant. A false result makes Read drop
// the whole event, not just the parameter.
bool FromJson(const nlohmann::ordered_json& j, EventParameter::Value& value) {
  if (j.is_number_integer()) {
    std::int64_t number = 0;
    if (!engine::JsonReader::ToNumber(j, number)) return false;
    value = number;
  } else if (j.is_number_float()) {
    value = j.get<double>();
  } else if (j.is_string()) {
    value = j.get<std::string>();
  } else {
    return false;
  }
  return true;
}

// True when the file is empty or missing, or ends with a complete line. A crash in
// the middle of an append leaves a torn last line; the next event starts a new one.
bool EndsWithNewline(const std::filesystem::path& file) {
  // Opening at the end makes tellg return the size, and binary mode makes the step back of one
  // land on the real last byte.
  std::ifstream in(file, std::ios::binary | std::ios::ate);
  if (!in || in.tellg() <= 0) return true;
  in.seekg(-1, std::ios::end);
  return in.get() == '\n';
}

}  // namespace

const EventParameter::Value* EventRecord::Find(std::string_view parameter) const {
  for (const auto& p : parameters) {
    if (p.name == parameter) return &p.value;
  }
  return nullptr;
}

bool EventLog::Append(const std::filesystem::path& file, std::string_view name,
                      const std::vector<EventParameter>& parameters) {
  nlohmann::ordered_json line;
  line["name"] = name;
  // Without this, an event with no parameters would be written with null instead of an empty
  // object.
  line["parameters"] = nlohmann::ordered_json::object();
  for (const auto& p : parameters) {
    line["parameters"][p.name] = std::visit([](const auto& v) { return nlohmann::ordered_json(v); }, p.value);
  }
  line["time"] = engine::DateTime::UtcNow().ToString("yyyy-MM-ddTHH:mm:ss.fffZ");
  // Invalid UTF-8 is replaced, where the default handler would throw. Line breaks inside texts are
  // escaped, so an event never spans two lines.
  const std::string text = line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);

  std::lock_guard lock(FileMutex());
  std::error_code ec;
  // The error code is not examined: if the folder is missing, the stream below fails and that is
  // what gets reported.
  std::filesystem::create_directories(file.parent_path(), ec);
  const bool torn = !EndsWithNewline(file);
  std::ofstream out(file, std::ios::binary | std::ios::app);
  if (torn) out << '\n';
  out << text << '\n';
  // Flushing inside the test brings buffered write errors to light before success is returned.
  if (out.flush()) return true;
  engine::Debug::LogError("EventLog: cannot write " + file.string());
  return false;
}

std::vector<EventRecord> EventLog::Read(const std::filesystem::path& file) {
  std::lock_guard lock(FileMutex());
  std::vector<EventRecord> records;
  std::ifstream in(file, std::ios::binary);
  int skipped = 0;
  for (std::string text; std::getline(in, text);) {
    auto parsed = engine::JsonReader::Parse<nlohmann::ordered_json>(text);
    const bool event = parsed && parsed->is_object() && parsed->contains("name") && (*parsed)["name"].is_string();
    if (!event) {
      // Adds 1 for a line with text and 0 for a blank one, so blank lines cause no warning.
      skipped += !text.empty();
      continue;
    }
    const auto& line = *parsed;
    EventRecord record{line["name"].get<std::string>(), {}, {}};
    if (auto t = line.find("time"); t != line.end() && t->is_string()) record.time = t->get<std::string>();
    bool valid = true;
    if (auto it = line.find("parameters"); it != line.end() && it->is_object()) {
      for (const auto& [key, value] : it->items()) {
        EventParameter p{key, std::int64_t{0}};
        // After the first failure the && skips further conversions, and the placeholder 0 never
        // gets out because the record is discarded.
        valid = valid && FromJson(value, p.value);
        record.parameters.push_back(std::move(p));
      }
    }
    if (valid) {
      records.push_back(std::move(record));
    } else {
      ++skipped;
    }
  }
  if (skipped > 0) engine::Debug::LogWarning(engine::Str("EventLog: skipped ", skipped, " unreadable lines of ", file.string()));
  return records;
}

}  // namespace platform
