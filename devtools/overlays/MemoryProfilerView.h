#pragma once
// MemoryProfilerView: a small overlay of the process's memory counters, drawn with the
// diagnostics interface. It runs only while the hidden menu's test overlay exists
// (checked when it wakes and after every scene load). Every m_updatePeriod seconds of
// unscaled time the text is rebuilt: a hint line, then one line per chosen counter
// ("Total Used Memory: 1MB 234KB 567B"). Pressing the label and holding it for more
// than half a second lets it be dragged.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/device/MemoryCounters.h"
#include "engine/math/Vector2.h"
#include "engine/render/DebugGui.h"

namespace devtools {

enum class MemoryProfilingModule : unsigned {
  TotalUsedMemory = 1,
  TotalReservedMemory = 2,
  GCReservedMemory = 4,
  GCUsedMemory = 8,
  SystemUsedMemory = 16,
  AudioUsedMemory = 32,
  AudioReservedMemory = 64,
  VideoUsedMemory = 128,
  VideoReservedMemory = 256,
  ProfilerUsedMemory = 512,
  ProfilerReservedMemory = 1024,
};

// The module's label, which is also its counter's name; any other bit is its number.
std::string MemoryModuleLabel(unsigned bit);

class MemoryProfilerView : public engine::Behaviour {
 public:
  static constexpr const char* kHint = "Press and hold 0.5s to drag this";

  unsigned m_modules = 23;  // Total Used, Total Reserved, GC Reserved, System Used
  float m_updatePeriod = 0.2f;
  engine::Vector2 m_screenNormalizedPosition{0.0f, 0.0f};
  engine::Vector2 m_screenPositionOffset{8.0f, 32.0f};
  engine::Vector2 m_pivot{0.0f, 0.5f};
  float m_screenNormalizedSize = 0.1f;
  float m_nextRowNormalizedSpacing = 0.1f;
  std::string m_statsString;
  std::vector<engine::ProfilerRecorder> m_recorders;
  std::vector<unsigned> m_activeModules;
  engine::GuiStyle m_textStyle;
  float m_lastUpdateTime = -1e9f;
  engine::Vector2 m_mousePrevPosition;
  float m_holdTime = 0.0f;
  bool m_selected = false;

  // "1MB 234KB 567B"; 0 gives "0B". Counts past 12 digits are outside its range.
  static std::string FormatBytes(std::int64_t bytes);

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void Update() override;

  // Rebuilds the text from the counters now.
  void RefreshText();
  // The label's screen rectangle (pixels from the top-left).
  engine::Rect LabelRect() const;

 private:
  void CheckTestOverlay();
  void OnSceneLoaded(engine::Scene scene, engine::LoadSceneMode mode);
  void OnGUI();
  void Drag();
};

}  // namespace devtools
