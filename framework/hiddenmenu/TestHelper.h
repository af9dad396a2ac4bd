#pragma once
// TestHelper: the hidden menu's on-screen test overlay, on the persistent service
// container, drawn with the diagnostics interface (DebugGui) each frame:
//   - a main button (dragged by the pointer) that hides and shows the overlay, and
//     shows the frame rate while hidden;
//   - the information label: scene and seconds in it, full-screen ads shown, time since
//     start-up and the frame rate (red below 15, orange below 50), refreshed once per
//     real second;
//   - a time-scale slider (0 to 3 in steps of 0.5);
//   - once errors were logged, "ERRORS: n" opening the captured log (each error,
//     assertion and exception with at most three lines of its stack) and "Click to
//     copy" putting it on the clipboard.
// Log lines of any thread are captured; they are taken in on the main thread. At most
// one overlay is the current one (Instance).

#include <memory>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Debug.h"
#include "engine/core/Ref.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/render/DebugGui.h"

namespace engine {
class EventSystem;
}

namespace framework {

class TestHelper : public engine::Behaviour {
 public:
  static constexpr int kStackLines = 3;

  // The overlay that exists, or null.
  static TestHelper* Instance();

  engine::Rect mainBtnRect;
  engine::Rect systemInfoRect;
  engine::Rect errorContentRect;
  engine::Ref<engine::EventSystem> eventSystem;  // disabled while the error log is open
  engine::GuiStyle btnStyle;
  engine::GuiStyle labelStyle;
  int errorsCount = 0;
  int additionalLine = 0;  // extra screen lines of wrapped log lines
  int interShownCount = 0;
  int maxLogLineCount = 55;
  int lastFPS = 0;
  float nextUpdateTime = 0.0f;  // real seconds since start-up
  bool open = true;
  bool openErrorsLog = false;
  bool drag = false;
  bool firstChange = true;
  std::string totalSystemInfo;
  std::string errorContent;  // the log as the open log view shows it
  std::string errorsList;    // every captured line
  engine::Vector2 scrollPosition;
  engine::Vector2 startTouch;  // from the pointer to the button's centre while dragging

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void Update() override;
  void LateUpdate() override;

  // Whole frames per second for a frame of `frameTime` real seconds; a frame time that
  // gives no finite rate (zero, negative, not a number) keeps `previous`.
  static int FramesPerSecond(float frameTime, int previous);
  // Rebuilds the information label from lastFPS and the clocks.
  void RefreshInformation();
  // The slider's value (twice the time scale, 0..6) sets the time scale in steps of 0.5.
  void SetTimeScaleFromSlider(float value);
  // Takes in one logged message (main thread).
  void Capture(const engine::LogMessage& message);
  void OpenErrorsLog();
  void CloseErrorsLog();
  void CopyErrors() const;

 private:
  struct Inbox;
  void TakeInLogs();
  void OnGUI();
  void OnFullscreenAd(bool visible);
  void Append(const std::string& line);

  std::shared_ptr<Inbox> inbox_;
  int listener_ = 0;
  bool stylesMade_ = false;
};

}  // namespace framework
