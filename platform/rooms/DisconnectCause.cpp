/*
 * Maps each disconnect cause to its fixed name, for logs and reports.
 */
#include "platform/rooms/DisconnectCause.h"

namespace platform::rooms {

const char* DisconnectCauseName(DisconnectCause cause) {
  // Without a default case compilers can warn about an enumerator missing here. A number outside
  // the enum, such as 99 cast to it, leaves the switch and gives "Unknown". The names are
  // literals, so callers need not free them.
  switch (cause) {
    case DisconnectCause::None: return "None";
    case DisconnectCause::ExceptionOnConnect: return "ExceptionOnConnect";
    case DisconnectCause::Exception: return "Exception";
    case DisconnectCause::ServerTimeout: return "ServerTimeout";
    case DisconnectCause::ClientTimeout: return "ClientTimeout";
    case DisconnectCause::DisconnectByServerLogic: return "DisconnectByServerLogic";
    case DisconnectCause::DisconnectByServerReasonUnknown: return "DisconnectByServerReasonUnknown";
    case DisconnectCause::DisconnectByClientLogic: return "DisconnectByClientLogic";
    case DisconnectCause::ApplicationQuit: return "ApplicationQuit";
    case DisconnectCause::InvalidAuthentication: return "InvalidAuthentication";
    case DisconnectCause::InvalidRegion: return "InvalidRegion";
  }
  return "Unknown";
}

}  // namespace platform::rooms
