#pragma once
// IInputSource: something besides the devices that drives the game's input: the
// scripted input of tests and headless runs, or an autopilot. Once a frame, when
// the input is latched, each source writes into the frame's feed what it holds;
// the feed already carries what the devices hold, and the two are merged: keys and
// buttons held by either are held, the strongest value of an axis wins, touches add
// up, and a source's mouse position or tilt replaces the device's.
//
// A source's axis value feeds the first axis of that name in the settings and is
// smoothed like it, so it behaves like the key or stick it stands in for.

#include "engine/input/InputFeed.h"

namespace engine {

class IInputSource {
 public:
  virtual ~IInputSource() = default;
  virtual void Feed(InputFeed& feed) = 0;
};

}  // namespace engine
