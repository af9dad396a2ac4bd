#include "devtools/RemoteContentDebugMenuBlock.h"

#include "engine/core/PlayerPrefs.h"

namespace devtools {

int RemoteContentDebugMenuBlock::IsDebugMode() { return engine::PlayerPrefs::GetInt(LoadDebugModeKey, 0); }

void RemoteContentDebugMenuBlock::SetIsDebugMode(int value) { engine::PlayerPrefs::SetInt(LoadDebugModeKey, value); }

}  // namespace devtools
