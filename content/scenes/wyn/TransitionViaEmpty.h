#pragma once
// TransitionViaEmpty: a framework transition that first unloads the old scene into an
// empty scene "None", then loads the target (progress 0.01, unload x 0.5, the work
// items, load x 0.5 + 0.6, 1).

#include "content/scenes/wyn/TransitionHandler.h"

namespace content::wyn {

class TransitionViaEmpty : public TransitionHandler {
 public:
  explicit TransitionViaEmpty(std::string target) : TransitionHandler(std::move(target), -1.0f) {}

 protected:
  void PrepareTransition() override;
  engine::Routine LoadAction() override;
  void OnActivationChanged(bool allow) override;

 private:
  void SceneFaded();
  engine::Routine LoadEmptyScene();

  std::string current_scene;
};

}  // namespace content::wyn
