/*
 * The switch lives in per-run state that starts enabled, so Done returns normally until something
 * turns the switch off.
 */
#include "framework/startup/AwakeStatic.h"

#include "engine/core/RunState.h"

namespace framework {
namespace {

struct AwakeStaticState {
  bool enabled = true;
};

}  // namespace

bool AwakeStatic::Enabled() { return engine::RunState<AwakeStaticState>().enabled; }
void AwakeStatic::SetEnabled(bool enabled) { engine::RunState<AwakeStaticState>().enabled = enabled; }

void AwakeStatic::Done() {
  if (!Enabled()) throw SkipAwakeStatic();
}

}  // namespace framework
