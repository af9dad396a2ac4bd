#pragma once
// MultiplayerRun: a --mp run. From the menu it goes as a player does: it switches
// the main view to multiplayer, taps play (the multiplayer view connects to the room
// service), and then
//   quick:       taps the quick game and waits in the lobby until its master starts;
//   create MAP:  taps "create a room", goes on the map chooser with MAP as the room's
//                map, prints "room code: CODE" on a line of its own once the room is
//                open, sets the room's rules (--mp-rules) and taps start once
//                --mp-players players are in and ready;
//   join CODE:   taps "join by code", types the code and joins.
// The room's map becomes the run's destination, and the ride then counts as any
// headless ride. The run keeps pace with the wall clock, since it meets other
// programs, and its summary carries the room's ride (RoomRideWatch). A ride that the
// room ends (the master leaving, the master left alone, a lost connection) ends the
// run once its results are up, or, after a lost connection, once it is back in the
// room. A start that cannot go on (no service, no room of that code) is logged and
// ends the run with exit code 1.

#include <optional>
#include <string>

#include "app/CommandLine.h"
#include "app/RealTimePacer.h"
#include "app/RoomRideWatch.h"
#include "engine/core/Routine.h"

namespace app {

class MultiplayerRun {
 public:
  // How long the lobby may take, in seconds of game time, before the ride's time counts anyway.
  static constexpr float kStartLimitSeconds = 300.0f;
  // After a ride the room ended: the wait for the results, and for a rejoin.
  static constexpr float kResultsSeconds = 3.0f;
  static constexpr float kRejoinSeconds = 30.0f;

  MultiplayerRun();
  ~MultiplayerRun();
  MultiplayerRun(const MultiplayerRun&) = delete;
  MultiplayerRun& operator=(const MultiplayerRun&) = delete;

  // The menu's part of the run (started by StartFlow).
  static engine::Routine FromMenu(MultiplayerChoice mp, std::string car);
  // The room's ride is where the run is headed, or the start took too long.
  static bool ArrivedOrLate();
  // The room's ride, once it started.
  std::optional<RoomSummary> Summary() const;

 private:
  void CheckEnd();

  RealTimePacer pacer_{true};
  RoomRideWatch watch_;
  float endedAt_ = -1.0f;
  int hook_ = 0;
};

}  // namespace app
