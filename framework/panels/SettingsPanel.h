#pragma once
// SettingsPanel: the settings dialogue; OnSettingsShown is its visibility event.

#include "framework/panels/DialoguePanel.h"

namespace framework {

class SettingsPanel : public DialoguePanel {
 public:
  SafeEvent<bool>& OnSettingsShown() { return OnVisibleChanged; }
};

}  // namespace framework
