/*
 * Both events sit in one struct that engine::RunState hands out by type, so all blockers raise the
 * same two.
 */
#include "framework/ui/CanvasBlocker.h"

#include "engine/core/RunState.h"

namespace framework {
namespace {

struct BlockerEvents {
  SafeEvent<bool> locked;
  SafeEvent<> click;
};

}  // namespace

SafeEvent<bool>& CanvasBlocker::OnCanvasLocked() { return engine::RunState<BlockerEvents>().locked; }

SafeEvent<>& CanvasBlocker::OnClick() { return engine::RunState<BlockerEvents>().click; }

}  // namespace framework
