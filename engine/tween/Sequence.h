#pragma once
// Sequence: a tween made of other tweens and callbacks on one timeline
// (Tweens::NewSequence). It keeps an end time E (its length so far) and a last start
// time L, both 0 at creation:
//   Append(t)           t starts at E; L = E; E = max(E, L + length of t)
//   Join(t)             t starts at L; E = max(E, L + length of t)
//   Insert(at, t)       t starts at `at`; L = at; E = max(E, at + length of t)
//   AppendInterval(d)   E += d
//   AppendCallback(f)   f runs when the sequence reaches E
//   InsertCallback(at, f)  f runs when the sequence reaches `at`
// A tween's length is its delay plus all its loops (an endless one plays once).
// Adding a null tween, a killed, nested or started one, or adding anything to a
// sequence that has had its first update or sits inside another sequence, adds
// nothing. Only the outermost sequence's clock, time scale and pause state count;
// nested tweens take their start values when the sequence reaches them and still
// raise their own callbacks. Entries starting at the same time run in the order they
// were added. Killing a sequence kills what is nested in it. Sequences ease
// linearly unless given an ease.

#include "engine/tween/Tween.h"

namespace engine {

class Sequence : public Tween {
 public:
  Sequence() = default;
  explicit Sequence(std::shared_ptr<detail::SequenceCore> core) : Tween(core), seq_(std::move(core)) {}

  Sequence& Append(const Tween& tween);
  Sequence& Join(const Tween& tween);
  Sequence& Insert(float at, const Tween& tween);
  Sequence& AppendInterval(float seconds);
  Sequence& AppendCallback(Action<> callback);
  Sequence& InsertCallback(float at, Action<> callback);

 private:
  std::shared_ptr<detail::SequenceCore> seq_;
};

}  // namespace engine
