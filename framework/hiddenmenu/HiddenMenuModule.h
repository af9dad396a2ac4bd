#pragma once
// The framework's own hidden-menu extensions: the log channels' toggle "Debug WYN"
// and the settings' toggle "Unlock progress".

#include <vector>

#include "framework/hiddenmenu/HiddenMenuExtension.h"

namespace framework {

std::vector<Extension> HiddenMenuModule();

}  // namespace framework
