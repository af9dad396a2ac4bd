#pragma once
// ServiceMessage: the framework's toast, one short text on the service canvas above
// the other service elements, shown for a while at one of nine screen positions.
// The toast is made once from the template "ServiceMessage" and then shown and
// hidden, never destroyed. Its hide countdown runs in game time, so it stands still
// while the game is paused; a new Show cancels every hide scheduled before it.
// Without the template a stand-by toast answers every call without effect.
// Main thread only.
//
//   ServiceMessage::Show("Saved", 2.0f)->SetPosition(7);

#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "framework/services/AgentObject.h"

namespace engine {
class Text;
}

namespace framework {

class ServiceMessage : public AgentObject<ServiceMessage> {
 public:
  static constexpr const char* template_path = "ServiceMessage";

  // Shows the text; hides it after `duration` seconds of game time when that is above 0.
  static ServiceMessage* Show(const std::string& message, float duration);
  // Hides the toast now (delay 0 or less) or after the delay in game time.
  static void Hide(float delay);

  // Places the toast at one of nine positions, row by row from the upper left: 0 to 2
  // along the top, 3 to 5 through the middle, 6 to 8 along the bottom.
  ServiceMessage* SetPosition(int anchor);
  // Aligns the text inside the toast at one of the same nine positions.
  ServiceMessage* SetAlligment(int anchor);
  ServiceMessage* SetMessage(const std::string& text);

  engine::Ref<engine::Text> message;  // wired by the template

 private:
  void CancelHides();
  void ScheduleHide(float delay);
  void HideNow();

  std::vector<engine::RoutineHandle> pendingHides_;
};

}  // namespace framework
