#pragma once
// DialogSequence: shows dialogs one after another, first in first out. Each enqueued
// dialog moves the queue on when it raises Closed; once the queue is empty,
// QueueCompleted is raised and its subscribers are dropped, so the completion is
// reported once. A dialog destroyed while it waits is skipped.

#include <deque>
#include <memory>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "garage/menu/IDialog.h"

namespace garage {

class DialogSequence {
 public:
  DialogSequence() = default;
  DialogSequence(const DialogSequence&) = delete;
  DialogSequence& operator=(const DialogSequence&) = delete;

  engine::Event<> QueueCompleted;

  // Subscribes the queue's step to the dialog's Closed, then queues it. Nothing for null.
  void Enqueue(IDialog* dialog);
  void Start() { MoveNext(); }
  // Shows the next dialog, or reports the end of the queue.
  void MoveNext();
  // The dialog shown last.
  IDialog* CurrentDialog() const { return m_current; }

 private:
  struct Entry {
    IDialog* dialog;
    engine::Ref<engine::Object> owner;  // set for dialogs that are engine objects
    bool owned;
  };

  std::deque<Entry> _dialogs;
  IDialog* m_current = nullptr;
  // The dialogs' subscriptions outlive the queue: they check this first.
  std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

}  // namespace garage
