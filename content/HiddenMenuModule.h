#pragma once
// The scene flow and content's hidden-menu extensions: the bundles' button "Update
// bundles" and the audio's toggle "Enable Music".

#include <vector>

#include "framework/hiddenmenu/HiddenMenuExtension.h"

namespace content {

std::vector<framework::Extension> HiddenMenuModule();

}  // namespace content
