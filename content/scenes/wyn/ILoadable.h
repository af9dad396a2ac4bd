#pragma once
// ILoadable: a piece of work that a framework scene transition waits for before it
// loads the next scene (a language's texts, a bundle, the remote configuration). Items
// register with SceneLoaderBase::AddLoadable; the transition's runner walks them one
// after another, runs each item's step sequence and shows a combined progress.

#include <string>

#include "engine/core/Routine.h"

namespace content::wyn {

class ILoadable {
 public:
  virtual ~ILoadable() = default;

  // The item's key; items with the same identifier are removed together.
  virtual std::string identifier() const = 0;
  // The work has ended; done items are neither registered nor run.
  virtual bool isDone() const = 0;
  // The item's own progress, 0 to 1.
  virtual float progress() const = 0;
  // A size text for the download message; empty when there is nothing to show.
  virtual std::string GetProgressBytesString() const = 0;
  // The item's step sequence, which the transition's runner runs to its end (its
  // waits and nested routines); an empty routine when there is none.
  virtual engine::Routine GetEnumerator() = 0;
  virtual void Dispose() = 0;
};

}  // namespace content::wyn
