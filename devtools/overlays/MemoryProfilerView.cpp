/*
 * Samples a set of memory counters at intervals and draws them as one draggable label. Enabling
 * starts a recorder for each bit set in m_modules and subscribes to the GUI event; Update rebuilds
 * the text when the period has passed, and OnGUI handles dragging and draws. m_recorders and
 * m_activeModules run in parallel, so index i in one belongs to index i in the other. The label's
 * size is worked out from the current text and screen size on each use, and only its offset is
 * kept between frames.
 */
#include "devtools/overlays/MemoryProfilerView.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/device/Screen.h"
#include "engine/input/Input.h"
#include "framework/hiddenmenu/TestHelper.h"

namespace devtools {
namespace {

constexpr const char* kWords[] = {"B", "KB ", "MB ", "GB "};

float ScreenW() { return static_cast<float>(engine::Screen::Width()); }
float ScreenH() { return static_cast<float>(engine::Screen::Height()); }

}  // namespace

// Expects a single bit, not a mask: a combined value such as 3 matches no case and comes back as
// "3".
std::string MemoryModuleLabel(unsigned bit) {
  switch (static_cast<MemoryProfilingModule>(bit)) {
    case MemoryProfilingModule::TotalUsedMemory: return "Total Used Memory";
    case MemoryProfilingModule::TotalReservedMemory: return "Total Reserved Memory";
    case MemoryProfilingModule::GCReservedMemory: return "GC Reserved Memory";
    case MemoryProfilingModule::GCUsedMemory: return "GC Used Memory";
    case MemoryProfilingModule::SystemUsedMemory: return "System Used Memory";
    case MemoryProfilingModule::AudioUsedMemory: return "Audio Used Memory";
    case MemoryProfilingModule::AudioReservedMemory: return "Audio Reserved Memory";
    case MemoryProfilingModule::VideoUsedMemory: return "Video Used Memory";
    case MemoryProfilingModule::VideoReservedMemory: return "Video Reserved Memory";
    case MemoryProfilingModule::ProfilerUsedMemory: return "Profiler Used Memory";
    case MemoryProfilingModule::ProfilerReservedMemory: return "Profiler Reserved Memory";
  }
  return std::to_string(bit);
}

// Units step by thousands, not by 1024. For 1234567 the text grows from the right: "567B", then
// "234KB 567B", then "1MB 234KB 567B". Later groups keep their zeros, so 1000000 gives "1MB 000KB
// 000B", and a negative count is shown as 0.
std::string MemoryProfilerView::FormatBytes(std::int64_t bytes) {
  std::string digits = std::to_string(bytes < 0 ? 0 : bytes);
  // From the right: "B" at the end, then a unit before every further three digits.
  std::string out = kWords[0];
  int unit = 0;
  while (!digits.empty()) {
    const std::size_t take = std::min<std::size_t>(3, digits.size());
    out.insert(0, digits.substr(digits.size() - take));
    digits.erase(digits.size() - take);
    // The bound keeps the index inside the four entries of kWords.
    if (!digits.empty() && unit + 1 < 4) out.insert(0, kWords[++unit]);
  }
  return out;
}

void MemoryProfilerView::Awake() {
  CheckTestOverlay();
  engine::SceneManager::sceneLoaded += engine::Action<engine::Scene, engine::LoadSceneMode>::Bind(
      this, &MemoryProfilerView::OnSceneLoaded);
  const float w = ScreenW();
  const float h = ScreenH();
  // The pivot shifts the starting offset once. With the defaults, x stays at 8, and on a screen
  // 1000 high y becomes 32 - 50 = -18, which LabelRect then clamps to the top edge. The height
  // test avoids a division by zero.
  if (h > 0.0f) m_screenPositionOffset.x -= m_screenNormalizedSize * w * m_pivot.x * w / h;
  m_screenPositionOffset.y -= m_screenNormalizedSize * h * m_pivot.y;
}

// The scene subscription lasts from Awake to here and not just while enabled, because
// OnSceneLoaded has to be heard by a disabled view: it is what can switch the view on again.
void MemoryProfilerView::OnDestroy() {
  engine::SceneManager::sceneLoaded -= engine::Action<engine::Scene, engine::LoadSceneMode>::Bind(
      this, &MemoryProfilerView::OnSceneLoaded);
}

void MemoryProfilerView::CheckTestOverlay() { SetEnabled(framework::TestHelper::Instance() != nullptr); }

void MemoryProfilerView::OnSceneLoaded(engine::Scene, engine::LoadSceneMode) { CheckTestOverlay(); }

void MemoryProfilerView::OnEnable() {
  // Tests every bit of the mask; the default 23 is 1 + 2 + 4 + 16 and starts four recorders. Both
  // lists are pushed together to keep their indices in step.
  for (unsigned bit = 0; bit < 32; ++bit) {
    const unsigned module = 1u << bit;
    if ((m_modules & module) == 0) continue;
    m_recorders.push_back(engine::ProfilerRecorder::StartNew(MemoryModuleLabel(module)));
    m_activeModules.push_back(module);
  }
  // A time far in the past lets the next Update refresh at once instead of waiting a full period.
  m_lastUpdateTime = -1e9f;
  engine::DebugGui::onGUI += engine::Action<>::Bind(this, &MemoryProfilerView::OnGUI);
}

// Undoes all of OnEnable, so that enabling again does not double the recorders or the GUI
// subscription.
void MemoryProfilerView::OnDisable() {
  engine::DebugGui::onGUI -= engine::Action<>::Bind(this, &MemoryProfilerView::OnGUI);
  for (engine::ProfilerRecorder& recorder : m_recorders) recorder.Dispose();
  m_recorders.clear();
  m_activeModules.clear();
  m_statsString.clear();
}

void MemoryProfilerView::Update() {
  // With no recorders the text stays empty, and OnGUI then draws nothing.
  if (m_recorders.empty()) return;
  const float now = static_cast<float>(engine::Time::UnscaledTime());
  if (now - m_lastUpdateTime < m_updatePeriod) return;
  m_lastUpdateTime = now;
  RefreshText();
}

void MemoryProfilerView::RefreshText() {
  std::string text = kHint;
  for (std::size_t i = 0; i < m_recorders.size(); ++i) {
    engine::ProfilerRecorder& recorder = m_recorders[i];
    const std::string label = MemoryModuleLabel(m_activeModules[i]);
    text += '\n';
    // An invalid recorder still gets its line, so the number of line breaks equals the number of
    // recorders.
    if (!recorder.Valid()) {
      text += "Error! Invalid module: " + label;
      continue;
    }
    recorder.Sample();
    text += label + ": " + FormatBytes(recorder.LastValue());
  }
  m_statsString = std::move(text);
}

// The font is sized so that all rows fit the label's fixed share of the screen height. Four
// counters give 0.1 * 4 + 4 + 1 = 5.4 rows; on a screen 1100 high the label is 110 high and the
// font is floor(110 / 5.4) = 20. The row count is at least 1 with non-negative spacing, so the
// division holds for an empty text too.
engine::Rect MemoryProfilerView::LabelRect() const {
  const float w = ScreenW();
  const float h = ScreenH();
  const auto breaks = static_cast<float>(std::count(m_statsString.begin(), m_statsString.end(), '\n'));
  const float rows = m_nextRowNormalizedSpacing * breaks + static_cast<float>(m_recorders.size()) + 1.0f;
  const float fontSize = std::floor(h * m_screenNormalizedSize / rows);
  std::size_t longest = 0;
  // Finds the longest line. The last line has no break after it, so the missing match is cut down
  // to the text's size, and the next start then lies past the end and stops the loop.
  for (std::size_t start = 0; start <= m_statsString.size();) {
    const std::size_t end = std::min(m_statsString.find('\n', start), m_statsString.size());
    longest = std::max(longest, end - start);
    start = end + 1;
  }
  // The width is an estimate of 0.52 font sizes per character, not a measurement of the text.
  const float width = static_cast<float>(longest) * fontSize * 0.52f;
  const float height = h * m_screenNormalizedSize;
  // The inner max keeps the upper limit from dropping below 0 when the label is wider than the
  // screen, since std::clamp requires ordered limits.
  const float x = std::clamp(m_screenNormalizedPosition.x * w + m_screenPositionOffset.x, 0.0f, std::max(0.0f, w - width));
  const float y = std::clamp(m_screenNormalizedPosition.y * h + m_screenPositionOffset.y, 0.0f, std::max(0.0f, h - height));
  return engine::Rect(x, y, width, height);
}

void MemoryProfilerView::Drag() {
  const engine::Vector3 mouse = engine::Input::MousePosition();
  // The mouse position counts y from the bottom and the label from the top, so y is flipped before
  // the two are compared.
  const engine::Vector2 pointer(mouse.x, ScreenH() - mouse.y);
  const engine::Rect label = LabelRect();
  // A drag can start only from a press on the label; pressing elsewhere and sliding onto it
  // selects nothing.
  if (engine::Input::GetMouseButtonDown(0) && label.Contains(pointer)) m_selected = true;
  if (m_selected && engine::Input::GetMouseButton(0)) {
    m_holdTime += engine::Time::UnscaledDeltaTime();
    // Until half a second has passed, leaving the label cancels the selection. After that the
    // pointer may run ahead of the label without losing it.
    if (m_holdTime > 0.5f) {
      m_screenPositionOffset = m_screenPositionOffset + (pointer - m_mousePrevPosition);
    } else if (!label.Contains(pointer)) {
      m_selected = false;
    }
  }
  if (!engine::Input::GetMouseButton(0)) {
    m_holdTime = 0.0f;
    m_selected = false;
  }
  // Stored on every call, dragging or not, so the first drag step covers only the movement since
  // the last call and the label does not jump.
  m_mousePrevPosition = pointer;
}

void MemoryProfilerView::OnGUI() {
  if (m_statsString.empty()) return;
  // Dragging comes before the rectangle is taken, so the label is drawn at its new place in the
  // same call.
  Drag();
  const engine::Rect label = LabelRect();
  // Repeats the font size of LabelRect, from which the width was estimated, so the two formulas
  // must change together. The minimum of 1 covers very small screens.
  m_textStyle.fontSize = std::max(1.0f, std::floor(label.height / (m_nextRowNormalizedSpacing *
                                                                        static_cast<float>(std::count(
                                                                            m_statsString.begin(), m_statsString.end(), '\n')) +
                                                                    static_cast<float>(m_recorders.size()) + 1.0f)));
  m_textStyle.boxColor = engine::Color(0.1f, 0.1f, 0.1f, 0.85f);
  m_textStyle.wordWrap = false;
  m_textStyle.richText = false;
  engine::DebugGui::Label(label, m_statsString, m_textStyle);
}

}  // namespace devtools
