/*
 * Runs a queue of loading operations one at a time behind a full-screen canvas and shows how far
 * the whole queue has come. Run polls the current operation each frame and hands the combined
 * progress to SetExpected, which stores it and writes the percentage at once, while Update eases
 * the bar towards the stored value. HideLoadingScreen clears the picture and the stored progress,
 * and ShowRandomHint sets a new picture and hint when the next run starts.
 */
#include "content/scenes/LoadingScreen.h"

#include <cstdio>

#include "content/localization/LocalizationManager.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"

namespace content {

void LoadingScreen::OnInstanceAssigned() {
  if (m_canvas) m_canvas->SetEnabled(false);
}

bool LoadingScreen::IsShown() const { return m_canvas && m_canvas->Enabled(); }

engine::Task LoadingScreen::Load(std::vector<std::shared_ptr<ILoadingOperation>> queue, bool autoHide) {
  return engine::Task::Run(Run(engine::Ref<LoadingScreen>(this), std::move(queue), autoHide));
}

engine::Routine LoadingScreen::Run(engine::Ref<LoadingScreen> self, std::vector<std::shared_ptr<ILoadingOperation>> queue,
                                   bool autoHide) {
  float completed = 0.0f;
  const float oneOverTotal = queue.empty() ? 0.0f : 1.0f / static_cast<float>(queue.size());
  if (self->m_canvas) self->m_canvas->SetEnabled(true);
  if (self->m_progressImage) self->m_progressImage->SetFillAmount(0.0f);
  self->ShowRandomHint();
  self->SetExpected(0.0f);
  bool failed = false;
  for (const auto& operation : queue) {
    if (!operation) {
      // An empty entry still counts as done, because oneOverTotal counts it too; otherwise the
      // progress could not reach 1.
      completed += 1.0f;
      continue;
    }
    engine::Task task;
    // A Load that throws instead of answering a task becomes a faulted task, so both kinds of
    // failure are handled alike below and the rest of the queue still runs.
    try {
      task = operation->Load();
    } catch (...) {
      task = engine::Task::FromException(std::current_exception());
    }
    while (!task.IsCompleted()) {
      if (!self) co_return;
      // With two operations, the first done and the second at 0.5, this gives (0.5 + 1) * 0.5 =
      // 0.75.
      self->SetExpected((operation->Progress() + completed) * oneOverTotal);
      co_await engine::NextFrame{};
    }
    if (!self) co_return;
    // One failure is remembered to the end of the run, where it forces the hide; it is not thrown
    // on, so the run's own task does not carry it.
    failed = failed || task.IsFaulted();
    completed += 1.0f;
    self->SetExpected(oneOverTotal * completed);
  }
  if (queue.empty()) self->SetExpected(0.0f);
  co_await engine::WaitForSecondsRealtime(hide_delay_seconds);
  if (self && (autoHide || failed)) self->HideLoadingScreen();
}

void LoadingScreen::SetExpected(float progress) {
  m_expectedProgress = progress;
  if (m_progressText) m_progressText->SetText(FormatProgress(m_progressTextFormat, m_expectedProgress * 100.0f));
}

void LoadingScreen::HideLoadingScreen() {
  if (m_canvas) m_canvas->SetEnabled(false);
  if (m_backgroundImage) {
    m_backgroundImage->SetSprite(nullptr);
    m_backgroundImage->SetColor(engine::Color(0.0f, 0.0f, 0.0f, 1.0f));
  }
  m_expectedProgress = 0.0f;
}

void LoadingScreen::ShowRandomHint() {
  const int n = static_cast<int>(backgroundImages.size());
  int index = 0;
  if (n > 0) {
    // The first pick is random, later ones go round in order: with 3 pictures, index 2 is followed
    // by (2 + 1) % 3 = 0.
    index = _lastHintIndex < 0 ? engine::Random::Range(0, n) : (_lastHintIndex + 1) % n;
    _lastHintIndex = index;
    if (m_backgroundImage) {
      m_backgroundImage->SetSprite(backgroundImages[static_cast<std::size_t>(index)]);
      m_backgroundImage->SetColor(engine::Color(1.0f, 1.0f, 1.0f, 1.0f));
    }
  }
  if (_hintDescriptionText) {
    const std::string fallback =
        index < static_cast<int>(hintDefaults.size()) ? hintDefaults[static_cast<std::size_t>(index)] : std::string();
    // Until the language's table has loaded (a switch from "InitScene") the default serves.
    const std::string key = "hints/hint" + std::to_string(index);
    const std::string hint =
        LocalizationManager::localization_text() ? LocalizationManager::GetString(key, fallback) : fallback;
    _hintDescriptionText->SetText("<sprite=0>" + hint);
  }
}

void LoadingScreen::Update() {
  if (!m_progressImage) return;
  const float smoothing = engine::Mathf::Clamp01(m_fillSmoothing);
  // A smoothing of 0 gives t = 1, so the bar jumps to its target; 1 gives t = the frame time. At
  // 0.95 and a frame of 0.02 s, t = 1 - 0.98 * 0.95 = 0.069, about 7% of the remaining way.
  const float t = engine::Mathf::Clamp01(1.0f + (engine::Time::DeltaTime() - 1.0f) * smoothing);
  const float fill = m_progressImage->FillAmount();
  m_progressImage->SetFillAmount(fill + (m_expectedProgress - fill) * t);
}

std::string LoadingScreen::FormatProgress(const std::string& format, float percent) {
  // "{0}" or "{0:FORMAT}" where FORMAT is digits with an optional point: the digits
  // before the point are the least integer digits, those after it the decimals.
  const std::size_t open = format.find("{0");
  const std::size_t close = open == std::string::npos ? std::string::npos : format.find('}', open);
  if (close == std::string::npos) return format;
  std::string pattern = format.substr(open + 2, close - open - 2);
  int integers = 1, decimals = 0;
  if (!pattern.empty() && pattern.front() == ':') {
    pattern.erase(0, 1);
    const std::size_t point = pattern.find('.');
    integers = static_cast<int>(point == std::string::npos ? pattern.size() : point);
    decimals = point == std::string::npos ? 0 : static_cast<int>(pattern.size() - point - 1);
    if (integers < 1) integers = 1;
  }
  char number[64];
  // The width counts the point as well: "{0:00.1}" has 2 integer digits and 1 decimal, so 2 + 2 =
  // 4, and 5 prints as "05.0". It is a minimum, so 100 still prints in full as "100.0".
  const int width = integers + (decimals > 0 ? decimals + 1 : 0);
  std::snprintf(number, sizeof number, "%0*.*f", width, decimals, static_cast<double>(percent));
  return format.substr(0, open) + number + format.substr(close + 1);
}

}  // namespace content
