#pragma once
// StartFlow: how the program gets from its start to where it is headed.
//
// Without --scene the game starts as on the phone: "InitScene", the framework's move
// to the first scene of the project settings (the preloader), then "Menu" through the
// game's scene loader. A headless ride (the default headless run, or --seconds) goes
// on from "Menu" as a player does: it taps play on the main view and go on the map
// chooser, riding the chooser's map (the first one the player owns on a new install)
// with the car of --car, or car selection's. With --scene the program goes straight
// from "InitScene" to that scene through the game's scene loader (a map with the
// ride's choices of --car), so the framework's move to the first scene is left out.
// With --mp the program heads for "Menu", whose multiplayer view leads to the room's
// ride (app/MultiplayerRun.h); the room's map becomes the destination once it loads.

#include <string>

#include "app/CommandLine.h"

namespace app {

class StartFlow {
 public:
  // Registers the start; RegisterGame calls it before the framework's start-up hooks.
  static void Register(const CommandLine& options);
  // Whether these options make the program play a ride.
  static bool PlaysRide(const CommandLine& options);
  // The scene the program is headed for: the --scene one, the ride's map (the map
  // chooser's once the menu's play path has reached it; a room's once the room loads
  // it, empty until then), or "Menu".
  static std::string Destination();
  static void SetDestination(const std::string& scene);
  // The destination is active, no scene switch runs and the loading screen is hidden.
  static bool Arrived();
};

}  // namespace app
