#pragma once
// AnalyticsServiceSink: hands the facade's events to the device's analytics service,
// with the field values typed as the service wants them. "LogScreen" becomes the
// service's screen-view event (screen class "game.scene", screen name = the field
// "message"). A failing event is logged and not sent.

#include <string>

#include "economy/analytics/FieldTable.h"
#include "platform/EventLog.h"

namespace economy {

class AnalyticsServiceSink {
 public:
  static constexpr const char* ScreenClass = "game.scene";
  static constexpr std::size_t TextParameterLimit = 100;

  // The start-up hook after the first scene: subscribes Log to the facade, once.
  static void Subscribe();
  // Sends one event to the service (the name cut to 40 characters).
  static void Log(const std::string& eventName, const FieldTable& fields);
  // One typed parameter: absent gives the integer 0; integers must fit 32 bits
  // (std::overflow_error otherwise); floats become doubles; texts are trimmed and cut
  // to 100 characters.
  static platform::EventParameter GetParameter(const std::string& name, const FieldValue& value);
};

}  // namespace economy
