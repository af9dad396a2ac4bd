#pragma once
// BlockerComponentBase: the list of scene objects that currently block a control, in
// the order they were added. An object is listed once (adding it again keeps the
// first reason); a destroyed blocker counts as an empty reference.

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "garage/ui/buttons/BlockerParam.h"

namespace garage {

class BlockerComponentBase : public engine::Behaviour {
 public:
  virtual void AddBlocker(engine::GameObject* blocker, const std::string& debugReason);
  // Removes the first entry of the object; the reason is not used.
  virtual void RemoveBlocker(engine::GameObject* blocker, const std::string& reason);

  bool Blocked() const { return !_blockers.empty(); }
  bool IsBlocked() const { return Blocked(); }
  const std::vector<BlockerParam>& Blockers() const { return _blockers; }

 protected:
  std::vector<BlockerParam> _blockers;
};

}  // namespace garage
