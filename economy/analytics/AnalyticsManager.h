#pragma once
// AnalyticsManager: the one way every part of the game logs an analytics event.
//
// An event is a name of 1 to 40 characters without space, ":" or "." and a table of
// named fields (field names follow the same character rule). Bad names are refused
// with an error on the analytics log channel. Accepted events go to OnLogEvent (the
// analytics service sink) on mobile platforms only; elsewhere they stop at the checks.
// A plain message travels in the field "message".
//
// From its first use the facade also reports every change of the active scene as a
// "LogScreen" event whose message is the scene's name (with "_" + game_mode appended
// while game_mode is above 0); OnScreenViewLog may rename or blank it first.
// Main thread only.

#include <string>

#include "economy/analytics/AnalyticsEvents.h"
#include "economy/analytics/FieldTable.h"
#include "engine/core/Event.h"
#include "engine/core/Scene.h"

namespace economy {

class AnalyticsManager {
 public:
  static constexpr char field_separator = ';';
  static constexpr char value_separator = ':';
  static constexpr int event_name_limit = 40;
  static constexpr const char* default_field_name = "message";

  // The sink of every accepted event: the event name and its fields.
  static engine::Event<const std::string&, const FieldTable&> OnLogEvent;
  // Before a screen event: the name (may be changed or emptied) and the scene.
  static engine::Event<std::string&, engine::Scene> OnScreenViewLog;
  // Above 0: "_" + the number is appended to screen names.
  static int game_mode;

  static void Log(const std::string& eventName, const FieldTable& fields);
  // One field "message", or no fields for an empty message.
  static void Log(const std::string& eventName, const std::string& message);
  static void Log(AnalyticsEvents event, const std::string& message);
  // One field.
  static void Log(const std::string& eventName, const std::string& fieldName, FieldValue value);
  static void Log(AnalyticsEvents event, const std::string& fieldName, FieldValue value);
  // Fields parsed from a message text ("level:3;time:12.5;name:Ann;oops").
  static void LogEvent(const std::string& eventName, const std::string& message);
  static void LogEvent(AnalyticsEvents event, const std::string& message);
  static void LogStartApplication();

  // The fields of a message text: parts split at ";" (empty parts dropped); a part
  // without ":" is the field "message"; otherwise name ":" value, the value trimmed,
  // read as a 32-bit integer or float when it holds only digits (and at most one
  // "."), else kept as text. A name given twice keeps its last value.
  static FieldTable ParseMessage(const std::string& message);

  // The start-up hook after the first scene; it only makes sure the facade is running.
  static void OnStartup();

 private:
  static bool IsValidName(const std::string& name);
};

}  // namespace economy
