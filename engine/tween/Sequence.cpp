/*
 * Places tweens and callbacks on the shared core's timeline, each call first asking Accepts and
 * changing nothing if refused. With lengths 2, 3 and 1, Append, Join, Append starts them at 0, 0
 * and 3.
 */
#include "engine/tween/Sequence.h"

namespace engine {

Sequence& Sequence::Append(const Tween& tween) {
  if (seq_ && seq_->Accepts(tween.core_, "Append")) {
    // Copied before AddTween can move endTime, so a later Join lines up with this tween's start.
    double start = seq_->endTime;
    seq_->AddTween(start, tween.core_);
    seq_->lastStart = start;
  }
  return *this;
}

Sequence& Sequence::Join(const Tween& tween) {
  if (seq_ && seq_->Accepts(tween.core_, "Join")) seq_->AddTween(seq_->lastStart, tween.core_);
  return *this;
}

Sequence& Sequence::Insert(float at, const Tween& tween) {
  if (seq_ && seq_->Accepts(tween.core_, "Insert")) {
    // Negative times and NaN fail the comparison and become 0.
    double start = at > 0.0f ? at : 0.0;
    seq_->AddTween(start, tween.core_);
    seq_->lastStart = start;
  }
  return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
  if (seq_ && seq_->Accepts("AppendInterval") && seconds > 0.0f) {
    seq_->endTime += seconds;
    seq_->duration = static_cast<float>(seq_->endTime);
  }
  return *this;
}

Sequence& Sequence::AppendCallback(Action<> callback) {
  if (seq_ && seq_->Accepts("AppendCallback")) seq_->AddCallback(seq_->endTime, std::move(callback));
  return *this;
}

// Leaves lastStart alone, so a following Join still pairs with the last tween placed.
Sequence& Sequence::InsertCallback(float at, Action<> callback) {
  if (seq_ && seq_->Accepts("InsertCallback")) seq_->AddCallback(at > 0.0f ? at : 0.0, std::move(callback));
  return *this;
}

}  // namespace engine

