#include "framework/startup/AwakeStatic.h"

#include "framework/core/RunState.h"

namespace framework {
namespace {

struct AwakeStaticState {
  bool enabled = true;
};

}  // namespace

bool AwakeStatic::Enabled() { return RunState<AwakeStaticState>().enabled; }
void AwakeStatic::SetEnabled(bool enabled) { RunState<AwakeStaticState>().enabled = enabled; }

void AwakeStatic::Done() {
  if (!Enabled()) throw SkipAwakeStatic();
}

}  // namespace framework
