#pragma once
// TestDisplay: the window of tests that need a display and OpenGL.
//
//   if (!engine::test::TestDisplay::Open()) {
//     if (engine::test::TestDisplay::Required()) FAIL() << "no display";
//     GTEST_SKIP() << "no display";
//   }
//
// Without a display such tests skip; the run under a virtual X server sets
// LANESHIFT_REQUIRE_DISPLAY=1, so a window that cannot open fails it instead.

namespace engine::test {

class TestDisplay {
 public:
  // Opens a window of that size on the current (test) engine; false without a display.
  static bool Open(int width = 320, int height = 240);
  static bool Required();
};

}  // namespace engine::test
