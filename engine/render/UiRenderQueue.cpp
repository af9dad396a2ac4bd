#include "engine/render/UiRenderQueue.h"

namespace engine {
namespace {
std::vector<UiDrawCommand>& Queue() {
  static std::vector<UiDrawCommand> q;
  return q;
}
}  // namespace

void UiRenderQueue::Submit(UiDrawCommand command) { Queue().push_back(std::move(command)); }
const std::vector<UiDrawCommand>& UiRenderQueue::Commands() { return Queue(); }
void UiRenderQueue::Clear() { Queue().clear(); }

}  // namespace engine
