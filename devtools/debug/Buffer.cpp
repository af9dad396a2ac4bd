/*
 * Keeps both flags and the event in one struct held by the engine's run state, so all the
 * accessors work on the same instance.
 */
#include "devtools/debug/Buffer.h"

#include "engine/core/Debug.h"
#include "engine/core/RunState.h"

namespace devtools {

namespace {

struct Flags {
  bool garageImmediateInMenu = false;
  bool debugEnabled = false;
  engine::Event<> onDebugEnabled;
};

Flags& State() { return engine::RunState<Flags>(); }

}  // namespace

bool Buffer::GarageImmediateInMenu() { return State().garageImmediateInMenu; }
void Buffer::SetGarageImmediateInMenu(bool value) { State().garageImmediateInMenu = value; }
bool Buffer::DebugEnabled() { return State().debugEnabled; }
engine::Event<>& Buffer::OnDebugEnabled() { return State().onDebugEnabled; }

void Buffer::EnableDebug() {
  engine::Debug::Log("<color=red>EnableDebug</color>");
  // The flag goes on before the event is raised, so a handler that asks DebugEnabled already gets
  // true.
  State().debugEnabled = true;
  State().onDebugEnabled.Invoke();
}

}  // namespace devtools
