#pragma once
// The developer tools' hidden-menu extensions: the remote-content debug block, the
// cars' and settings' blocks and the tools' own block.

#include <vector>

#include "framework/hiddenmenu/HiddenMenuExtension.h"

namespace devtools {

std::vector<framework::Extension> HiddenMenuModule();

}  // namespace devtools
