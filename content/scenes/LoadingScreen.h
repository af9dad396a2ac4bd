#pragma once
// LoadingScreen: the full-screen loading screen every scene change of the game shows:
// a background that changes with each run, a hint line (an inline icon and the text
// of "hints/hint" + the background's index), a progress bar easing towards the
// combined progress of the run's operations, and the percentage.
//
// One instance, on the persistent systems object; hidden from the moment it
// registers. Load runs a queue of operations one after another (a failed one counts as
// done), waits a second and hides when asked to; otherwise the scene that was loaded
// hides it (HideLoadingScreen), and a run whose operation failed hides it itself, so
// the screen never stays up over a failed switch. Main thread only.

#include <memory>
#include <string>
#include <vector>

#include "content/scenes/ILoadingOperation.h"
#include "engine/core/Ref.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/core/Singleton.h"

namespace content {

class LoadingScreen : public framework::Singleton<LoadingScreen> {
 public:
  static constexpr float hide_delay_seconds = 1.0f;

  engine::Task Load(std::vector<std::shared_ptr<ILoadingOperation>> queue, bool autoHide);
  void HideLoadingScreen();
  void ShowRandomHint();

  bool IsShown() const;
  float ExpectedProgress() const { return m_expectedProgress; }
  int LastHintIndex() const { return _lastHintIndex; }
  // The percentage as the label shows it ("{0:00.1}%" gives "05.0%", "100.0%").
  static std::string FormatProgress(const std::string& format, float percent);

  void Update() override;

  // Set by the layout.
  engine::Ref<engine::Canvas> m_canvas;
  engine::Ref<engine::Image> m_backgroundImage;
  std::vector<std::shared_ptr<engine::Sprite>> backgroundImages;
  engine::Ref<engine::Text> _hintDescriptionText;
  engine::Ref<engine::Image> m_progressImage;
  engine::Ref<engine::Text> m_progressText;
  std::string m_progressTextFormat = "{0:00.1}%";
  float m_fillSmoothing = 0.95f;
  // Default hint texts by index, until the language tables have the keys.
  std::vector<std::string> hintDefaults;

 protected:
  void OnInstanceAssigned() override;

 private:
  static engine::Routine Run(engine::Ref<LoadingScreen> self, std::vector<std::shared_ptr<ILoadingOperation>> queue,
                             bool autoHide);
  void SetExpected(float progress);

  int _lastHintIndex = -1;
  float m_expectedProgress = 0.0f;
};

}  // namespace content
