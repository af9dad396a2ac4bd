/*
 * Draws a debug overlay and gathers what it shows. Log messages pass from the listener, on
 * whichever thread logs, through a mutex-guarded inbox to TakeInLogs, which turns them into the
 * text of errorsList. Update empties that inbox each frame and samples the frame rate about once a
 * second, LateUpdate moves the button, and OnGUI draws from the resulting fields and hands clicks
 * to the methods that change them. OnEnable and OnDisable set up and undo the inbox and the
 * subscriptions as a pair.
 */
#include "framework/hiddenmenu/TestHelper.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <mutex>
#include <sstream>
#include <vector>

#include "engine/core/RunState.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/device/Clipboard.h"
#include "engine/device/Screen.h"
#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"
#include "framework/ads/AdsInterop.h"
#include "framework/utils/AudioCoreBridge.h"

namespace framework {

// Messages logged on any thread wait here until the main thread takes them in.
struct TestHelper::Inbox {
  std::mutex mutex;
  std::vector<engine::LogMessage> messages;
};

namespace {

struct Current {
  engine::Ref<TestHelper> helper;
};

bool Captured(engine::LogType type) {
  return type == engine::LogType::Error || type == engine::LogType::Assert || type == engine::LogType::Exception;
}

// Stream formatting drops trailing zeros, so 1.5 reads "1.5" where std::to_string would give
// "1.500000".
std::string Number(float value) {
  std::ostringstream out;
  out << value;
  return out.str();
}

}  // namespace

TestHelper* TestHelper::Instance() { return engine::RunState<Current>().helper.Get(); }

void TestHelper::Awake() { engine::RunState<Current>().helper = this; }

// Clears the slot only if it still points here, since the Awake of a later overlay may have taken
// it over.
void TestHelper::OnDestroy() {
  auto& current = engine::RunState<Current>().helper;
  if (current.Get() == this) current.Reset();
}

void TestHelper::OnEnable() {
  if (!Instance()) engine::RunState<Current>().helper = this;
  const float w = static_cast<float>(engine::Screen::Width());
  const float h = static_cast<float>(engine::Screen::Height());
  // Characters taken to fit on one screen line; Append divides by it to estimate wrapping.
  maxLogLineCount = h > w ? 55 : 110;
  mainBtnRect = engine::Rect(0.01f * w, 0.5f * h, 0.065f * std::max(w, h), 0.06f * std::min(w, h));
  systemInfoRect = engine::Rect(5.0f, 0.0f, w / 2.0f, h / 2.0f);

  // The listener captures a share of the inbox and not this, so a message being logged on another
  // thread during OnDisable still writes to live memory.
  inbox_ = std::make_shared<Inbox>();
  listener_ = engine::Debug::AddListener([inbox = inbox_](const engine::LogMessage& message) {
    if (!Captured(message.type)) return;
    std::lock_guard lock(inbox->mutex);
    inbox->messages.push_back(message);
  });
  AdsInterop::OnFullscreenAdVisibilityChanged() += engine::Action<bool>::Bind(this, &TestHelper::OnFullscreenAd);
  engine::DebugGui::onGUI += engine::Action<>::Bind(this, &TestHelper::OnGUI);
}

// The listener goes before the last TakeInLogs, so errors still waiting are counted before the
// inbox is dropped. The captured text and counters stay, and a later OnEnable adds to them with a
// new inbox.
void TestHelper::OnDisable() {
  engine::Debug::RemoveListener(listener_);
  listener_ = 0;
  AdsInterop::OnFullscreenAdVisibilityChanged() -= engine::Action<bool>::Bind(this, &TestHelper::OnFullscreenAd);
  engine::DebugGui::onGUI -= engine::Action<>::Bind(this, &TestHelper::OnGUI);
  TakeInLogs();
  inbox_.reset();
}

void TestHelper::OnFullscreenAd(bool visible) {
  if (visible) ++interShownCount;
}

int TestHelper::FramesPerSecond(float frameTime, int previous) {
  // Written as a negated comparison so that a NaN frame time is turned away too.
  if (!(frameTime > 0.0f)) return previous;
  const float rate = 1.0f / frameTime;
  // The upper bound keeps the cast to int in range. A frame of 0.016 seconds gives 62.5, cut to
  // 62.
  if (!std::isfinite(rate) || rate > 1e9f) return previous;
  return static_cast<int>(rate);
}

void TestHelper::Update() {
  TakeInLogs();
  const double now = engine::Time::RealtimeSinceStartup();
  if (now < nextUpdateTime) return;
  // Counted from now and not from the old deadline, so a long stall is followed by one refresh
  // instead of several.
  nextUpdateTime = static_cast<float>(now + 1.0);
  lastFPS = FramesPerSecond(engine::Time::UnscaledDeltaTime(), lastFPS);
  if (open) RefreshInformation();
}

void TestHelper::RefreshInformation() {
  const int sceneSeconds = static_cast<int>(engine::Time::TimeSinceLevelLoad());
  const auto realSeconds = static_cast<long long>(engine::Time::RealtimeSinceStartup());
  char clock[32];
  // Minutes are not folded into hours: 125 seconds read "02:05" and 3725 read "62:05".
  std::snprintf(clock, sizeof clock, "%02lld:%02lld", realSeconds / 60, realSeconds % 60);
  std::string text = "Scene: <b>" + engine::SceneManager::GetActiveScene().Name() + "</b> : " +
                     std::to_string(sceneSeconds) + " sec" + "\nInter count " + std::to_string(interShownCount) +
                     "\nTime: " + clock;
  if (lastFPS < 15) {
    text += "<color=red>";
  } else if (lastFPS < 50) {
    text += "<color=orange>";
  }
  text += " FPS: " + std::to_string(lastFPS);
  // The same limit of 50 closes either colour tag: 14 is red, 15 and 49 are orange, and 50 opens
  // no tag.
  if (lastFPS < 50) text += "</color>";
  totalSystemInfo = std::move(text);
}

void TestHelper::SetTimeScaleFromSlider(float value) {
  // Rounds down to a whole step: 3.7 becomes 3 and sets a time scale of 1.5.
  const float steps = std::floor(std::clamp(value, 0.0f, 6.0f));
  engine::Time::SetTimeScale(steps * 0.5f);
  // The audio bridge is switched on once per overlay, at the first change made through the slider.
  if (firstChange) {
    firstChange = false;
    AudioCoreBridge::ChangeHandleTimeScaleForAudio(true);
  }
}

void TestHelper::TakeInLogs() {
  if (!inbox_) return;
  std::vector<engine::LogMessage> messages;
  {
    // Swapping under the lock keeps it short and lets Capture run unlocked; messages logged
    // meanwhile wait for the next call.
    std::lock_guard lock(inbox_->mutex);
    messages.swap(inbox_->messages);
  }
  for (const engine::LogMessage& message : messages) Capture(message);
}

void TestHelper::Append(const std::string& line) {
  errorsList += line;
  errorsList += '\n';
  // Counts only the lines beyond the first: 120 characters at 55 a line add 2. OpenErrorsLog adds
  // this sum to the number of line breaks.
  if (maxLogLineCount > 0) additionalLine += static_cast<int>(line.size()) / maxLogLineCount;
}

void TestHelper::Capture(const engine::LogMessage& message) {
  // Repeats the listener's filter because Capture is public and can be called directly.
  if (!Captured(message.type)) return;
  ++errorsCount;
  Append("-- " + message.text);
  std::istringstream stack(message.stack);
  std::string line;
  int shown = 0;
  while (shown < kStackLines && std::getline(stack, line)) {
    // Blank stack lines are skipped without using up one of the kStackLines places.
    if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
    Append(" > " + line);
    ++shown;
  }
  errorsList += '\n';
}

void TestHelper::OpenErrorsLog() {
  // A snapshot: errors captured while the log is open go to errorsList only, so the text and the
  // height measured here keep matching.
  errorContent = errorsList;
  const float w = static_cast<float>(engine::Screen::Width());
  const float h = static_cast<float>(engine::Screen::Height());
  const auto breaks = static_cast<float>(std::count(errorContent.begin(), errorContent.end(), '\n'));
  errorContentRect =
      engine::Rect(0.0f, 0.0f, 0.95f * w, engine::DebugGui::LineHeight(labelStyle) * (breaks + additionalLine));
  // Starts at the bottom, where the newest errors are; a log shorter than the screen starts at 0.
  scrollPosition = engine::Vector2(0.0f, std::max(0.0f, errorContentRect.height - h));
  eventSystem = engine::EventSystem::current();
  if (eventSystem) eventSystem->SetEnabled(false);
  openErrorsLog = true;
}

void TestHelper::CloseErrorsLog() {
  openErrorsLog = false;
  errorContent.clear();
  if (eventSystem) eventSystem->SetEnabled(true);
}

void TestHelper::CopyErrors() const { engine::Clipboard::SetText(errorsList); }

void TestHelper::LateUpdate() {
  const engine::Vector3 mouse = engine::Input::MousePosition();
  // The mouse's y grows upwards and the GUI's downwards, so it is flipped before being compared
  // with mainBtnRect.
  const engine::Vector2 pointer(mouse.x, static_cast<float>(engine::Screen::Height()) - mouse.y);
  const engine::Vector2 centre(mainBtnRect.x + mainBtnRect.width / 2.0f, mainBtnRect.y + mainBtnRect.height / 2.0f);
  if (engine::Input::GetMouseButtonDown(0) && mainBtnRect.Contains(pointer)) {
    // Keeping this offset stops the button from jumping to the pointer. With the centre at (100,
    // 200) and a press at (90, 195) it is (10, 5), so a pointer at (140, 215) puts the centre at
    // (150, 220).
    startTouch = centre - pointer;
    drag = true;
  }
  if (drag && engine::Input::GetMouseButton(0)) {
    const engine::Vector2 moved = pointer + startTouch;
    mainBtnRect.x = moved.x - mainBtnRect.width / 2.0f;
    mainBtnRect.y = moved.y - mainBtnRect.height / 2.0f;
  }
  if (!engine::Input::GetMouseButton(0)) drag = false;
}

void TestHelper::OnGUI() {
  using engine::DebugGui;
  using engine::Rect;
  const float w = static_cast<float>(engine::Screen::Width());
  const float h = static_cast<float>(engine::Screen::Height());
  if (!stylesMade_) {
    stylesMade_ = true;
    btnStyle.fontSize = mainBtnRect.height / 2.0f;
    labelStyle.fontSize = mainBtnRect.height / 2.0f;
  }

  if (openErrorsLog) {
    scrollPosition = DebugGui::BeginScrollView(Rect(5.0f, 0.0f, w - 15.0f, h), scrollPosition, errorContentRect);
    // An unseen button over the whole content, at least one screen high, makes a click on the log
    // close it.
    engine::GuiStyle invisible = btnStyle;
    invisible.background = false;
    const bool close = DebugGui::Button(
        Rect(0.0f, 0.0f, errorContentRect.width - 20.0f, std::max(errorContentRect.height, h)), "", invisible);
    DebugGui::Label(errorContentRect, errorContent, labelStyle);
    DebugGui::EndScrollView();
    // Closing waits until the label is drawn and the scroll view ended, because it clears
    // errorContent and the Begin and End calls must pair up.
    if (close) CloseErrorsLog();
    return;
  }

  open = DebugGui::Toggle(mainBtnRect, open, open ? "Hide" : std::to_string(lastFPS), btnStyle);
  if (open) {
    DebugGui::Label(systemInfoRect, totalSystemInfo, labelStyle);
    const Rect slider(mainBtnRect.x + 1.1f * mainBtnRect.width, mainBtnRect.y, 3.0f * mainBtnRect.width,
                      mainBtnRect.height);
    const float shown = engine::Time::TimeScale() * 2.0f;
    const float moved = DebugGui::HorizontalSlider(slider, shown, 0.0f, 6.0f);
    // Writes the time scale only when the slider moved, so a value set elsewhere, such as 0.7, is
    // shown as 1.4 and not rounded to a step.
    if (moved != shown) SetTimeScaleFromSlider(moved);
    DebugGui::Label(Rect(slider.x, slider.y - slider.height, slider.width, slider.height),
                    "<b>Scale x" + Number(engine::Time::TimeScale()) + "</b>", labelStyle);
  }
  if (errorsCount > 0) {
    const Rect errors(mainBtnRect.x, mainBtnRect.y + mainBtnRect.height + 3.0f, 2.0f * mainBtnRect.width,
                      mainBtnRect.height);
    if (DebugGui::Button(errors, "ERRORS: " + std::to_string(errorsCount), btnStyle)) OpenErrorsLog();
    const Rect copy(errors.x, errors.y + errors.height + 3.0f, errors.width, errors.height);
    if (DebugGui::Button(copy, "Click to copy", btnStyle)) CopyErrors();
  }
}

}  // namespace framework
