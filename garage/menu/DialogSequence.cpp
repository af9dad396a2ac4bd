/*
 * Steps through queued dialogs, driven by their Closed events.
 */
#include "garage/menu/DialogSequence.h"

#include "engine/core/Object.h"

namespace garage {

void DialogSequence::Enqueue(IDialog* dialog) {
  if (!dialog) return;
  // Once the queue is destroyed the lock fails, and the captured this is not touched.
  std::weak_ptr<bool> alive = m_alive;
  dialog->Closed += [alive, this] {
    if (alive.lock()) MoveNext();
  };
  auto* object = dynamic_cast<engine::Object*>(dialog);
  _dialogs.push_back(Entry{dialog, engine::Ref<engine::Object>(object), object != nullptr});
}

void DialogSequence::MoveNext() {
  while (!_dialogs.empty()) {
    // Copied and removed before Show, which may raise Closed at once and re-enter MoveNext.
    Entry next = _dialogs.front();
    _dialogs.pop_front();
    // An empty owner alone is ambiguous; owned tells a destroyed engine object from a dialog that
    // never was one.
    if (next.owned && !next.owner) continue;
    m_current = next.dialog;
    next.dialog->Show();
    return;
  }
  QueueCompleted.Invoke();
  QueueCompleted.Clear();
}

}  // namespace garage
