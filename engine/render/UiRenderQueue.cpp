#include "engine/render/UiRenderQueue.h"

#include "engine/core/RunState.h"
#include "engine/render/Graphics.h"

namespace engine {
namespace {
std::vector<UiDrawCommand>& Queue() {
  static std::vector<UiDrawCommand> q;
  return q;
}
}  // namespace

// Submitting starts the renderer, which draws and clears the queue each frame.
void UiRenderQueue::Submit(UiDrawCommand command) {
  detail::EnsureGraphics();
  Queue().push_back(std::move(command));
}
const std::vector<UiDrawCommand>& UiRenderQueue::Commands() { return Queue(); }
void UiRenderQueue::Clear() { Queue().clear(); }

namespace {
struct Headless {
  bool collect = false;
};
}  // namespace

void UiRenderQueue::SetCollectHeadless(bool collect) { RunState<Headless>().collect = collect; }
bool UiRenderQueue::CollectHeadless() { return RunState<Headless>().collect; }

}  // namespace engine
