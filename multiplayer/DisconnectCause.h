#pragma once
// Why the room service's connection ended: the service's own cause.

#include "platform/rooms/DisconnectCause.h"

namespace multiplayer {

using DisconnectCause = platform::rooms::DisconnectCause;

}  // namespace multiplayer
