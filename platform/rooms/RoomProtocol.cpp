/*
 * Fixed texts for the protocol's error and refusal codes, and the syntax checks for room names and
 * region codes. Both checks look at the text alone, not at whether such a room or region exists.
 */
#include "platform/rooms/RoomProtocol.h"

namespace platform::rooms {

const char* ErrorText(RoomErrorCode code) {
  // There is no default case, so a code that is added to the enum but not here ends at the
  // fallback below.
  switch (code) {
    case RoomErrorCode::Ok: return "Ok";
    case RoomErrorCode::RoomFull: return "Room is full";
    case RoomErrorCode::RoomClosed: return "Room is closed";
    case RoomErrorCode::RoomMissing: return "Room does not exist";
    case RoomErrorCode::RoomExists: return "A room with that name already exists";
    case RoomErrorCode::NotInRoom: return "Not in a room";
    case RoomErrorCode::AlreadyInRoom: return "Already in a room";
    case RoomErrorCode::NotMaster: return "Only the room's master may do that";
    case RoomErrorCode::NotOwner: return "Not the owner";
    case RoomErrorCode::BadPayload: return "Malformed or forbidden values";
    case RoomErrorCode::RateLimited: return "Too many requests";
    case RoomErrorCode::NoRejoinSlot: return "No inactive player to rejoin as";
    case RoomErrorCode::InvalidName: return "Invalid room name";
    case RoomErrorCode::TooManyFailedJoins: return "Too many failed joins; wait a little";
    case RoomErrorCode::CacheFull: return "The room's event cache is full";
    case RoomErrorCode::NotReady: return "Not connected to a region";
  }
  // Reached by values outside the enum, which Decode lets through: a received code of 16 ends
  // here.
  return "Unknown error";
}

const char* RefusalText(RefusalCode code) {
  switch (code) {
    case RefusalCode::None: return "None";
    case RefusalCode::WrongAppId: return "Unknown application id";
    case RefusalCode::WrongVersion: return "Game version does not match the server's";
    case RefusalCode::UnknownRegion: return "Unknown region";
    case RefusalCode::BadHandshake: return "Malformed handshake";
    case RefusalCode::Kicked: return "Kicked";
    case RefusalCode::ServerShutdown: return "Server shutting down";
    case RefusalCode::TemporarilyUnavailable: return "Temporarily unavailable";
    case RefusalCode::ReplacedByNewConnection: return "Replaced by a newer connection";
    case RefusalCode::ServerFull: return "Server full";
  }
  return "Unknown";
}

bool IsValidRoomName(std::string_view name) {
  // The size is in bytes, which equals characters here since only ASCII passes.
  if (name.empty() || name.size() > 32) return false;
  for (char c : name) {
    // Spelled-out ranges do not depend on the locale, and every byte of a multi-byte UTF-8
    // character falls outside them.
    const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
    if (!ok) return false;
  }
  return true;
}

// "eu" passes, while "EU", "us1" and an empty code do not.
bool IsValidRegionCode(std::string_view region) {
  if (region.empty() || region.size() > 8) return false;
  for (char c : region) {
    if (c < 'a' || c > 'z') return false;
  }
  return true;
}

}  // namespace platform::rooms
