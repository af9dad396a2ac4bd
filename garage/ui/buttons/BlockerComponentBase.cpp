/*
 * Keeps at most one entry per blocking object, found by its pointer, so blocks are not counted:
 * after adding an object twice, one removal takes it off the list.
 */
#include "garage/ui/buttons/BlockerComponentBase.h"

#include <algorithm>

namespace garage {

void BlockerComponentBase::AddBlocker(engine::GameObject* blocker, const std::string& debugReason) {
  auto listed = std::find_if(_blockers.begin(), _blockers.end(),
                             [blocker](const BlockerParam& p) { return p.goBlocker.Get() == blocker; });
  if (listed != _blockers.end()) return;
  _blockers.emplace_back(blocker, debugReason);
}

void BlockerComponentBase::RemoveBlocker(engine::GameObject* blocker, const std::string& /*reason*/) {
  // Destroyed blockers compare as null, so passing null removes the first entry whose object is
  // gone.
  auto listed = std::find_if(_blockers.begin(), _blockers.end(),
                             [blocker](const BlockerParam& p) { return p.goBlocker.Get() == blocker; });
  if (listed != _blockers.end()) _blockers.erase(listed);
}

}  // namespace garage
