#pragma once
// LoadResources: the runner of the work items a transition waits for. It walks the
// loader's list afresh at every step, runs the first item not yet done (its routine,
// with the progress of the whole list and, when the item reports sizes, a download
// toast) and ends once no item is left to run, emptying the list. An item whose
// routine throws is logged with "Loadable" and counts as run.

#include <memory>
#include <string>

#include "content/scenes/wyn/ILoadable.h"
#include "engine/core/Routine.h"

namespace content::wyn {

class LoadResources : public std::enable_shared_from_this<LoadResources> {
 public:
  // The text key of the download message (in the player's language).
  static constexpr const char* loading_message_key = "loading_update_downloading";

  LoadResources();

  // The runner's routine; it holds the runner.
  static engine::Routine Run(std::shared_ptr<LoadResources> runner);

  // Moves the shown progress towards the share of the item being run, by at most the
  // frame's scaled time, and reports it.
  void UpdateLoadPercent(float progress);
  // Shows the bytes text with the download message in the toast, or hides the toast
  // when the text is empty.
  void HandleMessage(const std::string& bytes);

  float load_percent = 0.0f;
  float done_percent = 0.0f;
  std::string loading_message;
  bool service_mes = false;  // the toast shows
  bool continueLoad = true;

 private:
  static engine::Routine HandleLoadable(std::shared_ptr<ILoadable> item, std::shared_ptr<LoadResources> runner);
};

}  // namespace content::wyn
