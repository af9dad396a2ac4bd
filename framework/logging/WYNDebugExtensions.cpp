/*
 * Decides which channels may write information lines and hands tagged text to the engine's log.
 * One override array in the run state holds the choices: SetEnabled and SetDebugToggle write it,
 * and IsEnabled reads it, falling back to DefaultEnabled for an entry of 0. Log asks IsEnabled
 * first, while Warning, Error and Exception go straight out.
 */
#include "framework/logging/WYNDebugExtensions.h"

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/RunState.h"
#include "framework/logging/CatchedException.h"
#include "framework/settings/EditorBridge.h"
#include "framework/settings/WYNSettings.h"
#include "engine/ui/RectTransform.h"
#include "framework/ui/CanvasConstructor.h"

namespace framework {
namespace {

struct ChannelSwitches {
  WYNDebugExtensions::DebugModes modes{};
};

WYNDebugExtensions::DebugModes& Modes() { return engine::RunState<ChannelSwitches>().modes; }

// The slot of a channel, or -1 for a value outside the switch array.
int Slot(WYNDebug channel) {
  int slot = static_cast<int>(channel);
  // The array has 8 entries, so Localization (7) gives slot 7, while a value cast from 8 or -1
  // gives -1, which must not be used as an index.
  return slot >= 0 && slot < static_cast<int>(WYNDebugExtensions::DebugModes{}.size()) ? slot : -1;
}

bool DefaultEnabled(WYNDebug channel) {
  switch (channel) {
    case WYNDebug::Audio: return WYNSettings::Settings().audio_controller_debug;
    case WYNDebug::SceneLoader: return WYNSettings::Settings().scene_loader_debug;
    case WYNDebug::Analytics: return EditorBridge::GetBoolEditorPrefs("analyticsdebugmodeeditro", false);
    default: return engine::Application::IsDebugBuild();
  }
}

}  // namespace

bool WYNDebugExtensions::IsEnabled(WYNDebug channel) {
  int slot = Slot(channel);
  if (slot < 0) return false;
  std::uint8_t mode = Modes()[slot];
  // 1 answers true and 2 answers false without looking at the defaults; 0 asks DefaultEnabled anew
  // on each call, so the answer is not cached.
  return mode != 0 ? mode == 1 : DefaultEnabled(channel);
}

void WYNDebugExtensions::SetEnabled(WYNDebug channel, bool enabled) {
  if (int slot = Slot(channel); slot >= 0) Modes()[slot] = enabled ? 1 : 2;
}

const WYNDebugExtensions::DebugModes& WYNDebugExtensions::debugMode() { return Modes(); }

std::string WYNDebugExtensions::GetTag(WYNDebug channel) {
  return "WYN " + std::string(EnumName(channel)) + " ► ";
}

void WYNDebugExtensions::Log(WYNDebug channel, std::string_view message) {
  if (IsEnabled(channel)) engine::Debug::Log(GetTag(channel) + std::string(message));
}

void WYNDebugExtensions::Warning(WYNDebug channel, std::string_view message) {
  engine::Debug::LogWarning(GetTag(channel) + std::string(message));
}

void WYNDebugExtensions::Error(WYNDebug channel, std::string_view message) {
  engine::Debug::LogError(GetTag(channel) + std::string(message));
}

void WYNDebugExtensions::Exception(WYNDebug channel, std::string_view message, std::exception_ptr e) {
  CatchedException::Log(GetTag(channel) + std::string(message), std::move(e));
}

// Only 1 counts as on: a Game channel that logs by default in a debug build holds 0 and still
// shows the toggle off.
bool WYNDebugExtensions::DebugToggleIsOn() { return Modes()[static_cast<int>(WYNDebug::Game)] == 1; }

// Overwrites the whole array, so single choices made through SetEnabled are lost, a forced off
// included.
void WYNDebugExtensions::SetDebugToggle(bool on) { Modes().fill(on ? 1 : 0); }

void WYNDebugExtensions::AddDebugToggleToHiddenMenu(engine::RectTransform* parent) {
  CanvasConstructor::AddToggle(parent, "Debug WYN", DebugToggleIsOn(),
                               [](ChangeToggle*, bool on) { SetDebugToggle(on); });
}

}  // namespace framework
