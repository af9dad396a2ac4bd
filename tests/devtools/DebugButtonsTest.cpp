/*
 * Covers the debug switch and the tools it opens up in a ride, from the hidden menu that turns it
 * on to the buttons' effect on the car, the traffic and the road. The ride's panel reads the
 * switch when it starts, so DebugRide turns the switch on and loads the scene again before a test
 * looks for a button. The button tests invoke the real click event and compare the label with the
 * game state. The Z key test needs only a bare engine, and the last test counts pixels in a
 * captured window.
 */
#include <gtest/gtest.h>

#include <string>

#include "devtools/debug/Buffer.h"
#include "devtools/debug/DebugButtonGODMOD.h"
#include "devtools/debug/DebugButtonJumpOnWay.h"
#include "devtools/debug/DebugButtonRemoveTraffic.h"
#include "devtools/debug/DebugDistance.h"
#include "devtools/debug/DebugGamePanel.h"
#include "devtools/debug/DebugMenuActivatorByEnterHidden.h"
#include "devtools/debug/DebugRidePanel.h"
#include "devtools/debug/ZCanvasRemove.h"
#include "devtools/specs/CarSpecsView.h"
#include "engine/input/ScriptedInput.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Button.h"
#include "framework/hiddenmenu/HiddenInformation.h"
#include "engine/testing/TestDisplay.h"
#include "tests/driving/car/CarTestRide.h"
#include "tests/support/WindowShots.h"

namespace devtools {
namespace {

using driving::testing::CarTestRide;

// The hidden menu was opened earlier in the run: the watcher turns the switch on.
void OpenHiddenMenuEarlier(engine::test::TestEngine& t) {
  framework::HiddenInformation::SetOpened(true);
  engine::GameObject* watcher = engine::GameObject::Create("Watcher");
  // The watcher is kept across scene loads, because the ride panel test loads the ride again after
  // this call.
  engine::Object::DontDestroyOnLoad(watcher);
  watcher->AddComponent<DebugMenuActivatorByEnterHidden>();
  t.Step();
}

// A ride whose debug panel shows: the hidden menu was opened before it loaded.
struct DebugRide {
  DebugRide() : ride(7, 3) { ReloadWithDebug(ride); }
  // The switch goes on in the engine's run; the ride loads again to show the panel.
  static void ReloadWithDebug(CarTestRide& ride) {
    // The switch has to be on before the load, since a panel that starts without it stays hidden.
    // The load replaces the scene's objects, so the car and traffic pointers are taken again
    // afterwards.
    Buffer::EnableDebug();
    engine::SceneManager::LoadScene("Ride");
    ride.engine.Step(1);
    ride.car = driving::Car::player.Get();
    ride.traffic = engine::GameObject::FindWithTag("Traffic")->GetComponent<driving::Traffic>();
  }
  template <typename T>
  T* Find() {
    // The true includes inactive objects; the jump button is hidden and could not be found
    // otherwise.
    return engine::Object::FindObjectOfType<T>(true);
  }
  static std::string Label(engine::Component* button) {
    return button->gameObject()->GetComponentInChildren<engine::Text>(true)->text();
  }
  // The click event is invoked directly, with no pointer or layout involved, so this also works on
  // a button that is not active.
  static void Press(engine::Component* button) { button->gameObject()->GetComponent<engine::Button>()->onClick.Invoke(); }

  CarTestRide ride;
};

// A hard hit by a moving body, well above the crash thresholds.
engine::Collision HardHit(engine::Rigidbody* other) {
  engine::Collision hit;
  hit.rigidbody = other;
  hit.impulse = engine::Vector3(0.0f, 0.0f, 1000.0f);
  hit.relativeVelocity = engine::Vector3(0.0f, 0.0f, 40.0f);
  return hit;
}

TEST(DebugSwitchTest, OpeningTheHiddenMenuTurnsTheSwitchOnOnceAndRaisesItsEvent) {
  engine::test::TestEngine t;
  int raised = 0;
  Buffer::OnDebugEnabled() += [&raised] { ++raised; };
  EXPECT_FALSE(Buffer::DebugEnabled());
  OpenHiddenMenuEarlier(t);
  t.Step(3);
  EXPECT_TRUE(Buffer::DebugEnabled());
  // Four frames have run by now with the menu marked as opened, yet the event was raised once.
  EXPECT_EQ(raised, 1);
  EXPECT_TRUE(t.HasLog("<color=red>EnableDebug</color>"));
}

TEST(DebugSwitchTest, TheRidePanelHidesWithoutTheSwitchAndAPanelStartedBeforeItStaysHidden) {
  CarTestRide ride(7, 0);
  auto* panel = engine::Object::FindObjectOfType<DebugGamePanel>(true);
  ASSERT_NE(panel, nullptr);
  ride.engine.Step();
  EXPECT_FALSE(panel->gameObject()->ActiveSelf());
  OpenHiddenMenuEarlier(ride.engine);
  EXPECT_TRUE(Buffer::DebugEnabled());
  EXPECT_FALSE(panel->gameObject()->ActiveSelf()) << "it decided when it started";

  // The second load starts a new panel, this time with the switch already on. The pointer to the
  // first panel belongs to the old scene and must not be used after this.
  engine::SceneManager::LoadScene("Ride");
  ride.engine.Step(2);
  auto* next = engine::Object::FindObjectOfType<DebugGamePanel>(true);
  ASSERT_NE(next, nullptr);
  EXPECT_TRUE(next->gameObject()->ActiveSelf());
}

TEST(DebugButtonsTest, GodModeFollowsItsLabelAndKeepsAHardHitFromCrashingTheCar) {
  DebugRide d;
  d.ride.engine.Step();
  auto* god = d.Find<DebugButtonGODMOD>();
  ASSERT_NE(god, nullptr);
  ASSERT_TRUE(god->gameObject()->ActiveInHierarchy()) << "the panel shows with the switch on";
  EXPECT_EQ(DebugRide::Label(god), "God:False");
  DebugRide::Press(god);
  EXPECT_EQ(DebugRide::Label(god), "God:True");
  ASSERT_TRUE(d.ride.car->God());

  engine::GameObject* wall = engine::GameObject::Create("Wall");
  auto* body = wall->AddComponent<engine::Rigidbody>();
  // The hit goes straight to the car's handler, so no physics step decides whether the two bodies
  // touch.
  d.ride.car->OnCollisionEnter(HardHit(body));
  EXPECT_FALSE(d.ride.car->crash);

  DebugRide::Press(god);
  EXPECT_EQ(DebugRide::Label(god), "God:False");
  // The same hit now crashes the car. That proves it was hard enough, and that god mode was what
  // held it off before.
  d.ride.car->OnCollisionEnter(HardHit(body));
  EXPECT_TRUE(d.ride.car->crash);
}

TEST(DebugButtonsTest, TheTrafficButtonHidesEveryTrafficCarAndShowsThemAgain) {
  DebugRide d;
  d.ride.engine.Step();
  auto* button = d.Find<DebugButtonRemoveTraffic>();
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(DebugRide::Label(button), "Traffic: True");
  // The cars are collected before the press, because this search skips inactive objects and finds
  // none once they are hidden. The kept pointers are what lets the test see them come back.
  const auto bots = engine::Object::FindObjectsOfType<driving::Bot>();
  ASSERT_FALSE(bots.empty());

  DebugRide::Press(button);
  EXPECT_EQ(DebugRide::Label(button), "Traffic: False");
  for (driving::Bot* bot : bots) EXPECT_FALSE(bot->gameObject()->ActiveSelf());
  EXPECT_TRUE(engine::Object::FindObjectsOfType<driving::Bot>().empty());

  DebugRide::Press(button);
  EXPECT_EQ(DebugRide::Label(button), "Traffic: True");
  for (driving::Bot* bot : bots) EXPECT_TRUE(bot->gameObject()->ActiveSelf());
}

TEST(DebugButtonsTest, TheJumpButtonIsHiddenAndRestartsTheRideAHundredPointsAhead) {
  DebugRide d;
  d.ride.ClearRoad();
  d.ride.engine.Step();
  auto* jump = d.Find<DebugButtonJumpOnWay>();
  ASSERT_NE(jump, nullptr);
  EXPECT_FALSE(jump->gameObject()->ActiveSelf());

  driving::VertexPath& path = d.ride.Path();
  // Read before the press, since the press moves the car and the expected target depends on where
  // it stood.
  const float before = path.GetClosestDistance(d.ride.car->transform()->Position(), -1, false).x;
  const int index = path.GetClosestIndexAtDistance(before);
  // The jump stops at the last point of the path. On a path of 1000 points, index 40 leads to 140,
  // while index 950 leads to 999 and not to 1050.
  const int target = std::min(index + 100, path.NumPoints() - 1);
  // Earlier messages are dropped so that the index line checked below can only come from this
  // press.
  d.ride.engine.ClearLogs();
  DebugRide::Press(jump);
  EXPECT_TRUE(d.ride.engine.HasLog("<color=black>index=" + std::to_string(index) + "</color>"));
  // The expected place is the road length at the target vertex. The margin of 6 allows for a car
  // that does not stand exactly on that vertex after the restart.
  EXPECT_NEAR(d.ride.car->ClosestDistance().x, path.cumulativeLengthAtEachVertex[static_cast<std::size_t>(target)],
              6.0f);
}

TEST(DebugButtonsTest, TheDistanceLabelShowsTheCarsDistanceAlongTheRoad) {
  DebugRide d;
  d.ride.engine.Step(2);
  auto* distance = d.Find<DebugDistance>();
  ASSERT_NE(distance, nullptr);
  const std::string text = distance->_text->text();
  // Searching backwards from position 0 can only match at the start, so this checks for a prefix.
  ASSERT_EQ(text.rfind("Dist on track:", 0), 0u) << text;
  // The prefix is 14 characters long, and stof skips blanks before the number, so a label such as
  // "Dist on track: 12.5" gives 12.5.
  EXPECT_NEAR(std::stof(text.substr(14)), d.ride.car->ClosestDistance().x, 0.01f);
}

TEST(ZCanvasRemoveTest, ZCollapsesTheCanvasAndTheNextZRestoresIt) {
  engine::test::TestEngine t;
  engine::GameObject* canvas = engine::GameObject::Create("Canvas");
  canvas->AddComponent<ZCanvasRemove>();
  // The same key is pressed in both passes: the first must bring the scale to zero, the second
  // back to one.
  for (const engine::Vector3 expected : {engine::Vector3::Zero(), engine::Vector3::One()}) {
    engine::ScriptedInput::PressKey(engine::KeyCode::Z);
    // Two frames for one press: the scale has to change once and then hold.
    t.Step(2);
    EXPECT_EQ(canvas->transform()->LocalScale(), expected);
  }
}

}  // namespace
}  // namespace devtools

namespace devtools {
namespace {

TEST(WindowedDebugRideTest, TheDebugPanelStandsOnTheLeftOfTheRide) {
  DebugRide d;
  // Without a window the test fails where a display is required and is skipped elsewhere. Both
  // macros return from the test, so nothing below runs.
  if (!engine::test::TestDisplay::Open(640, 360)) {
    if (engine::test::TestDisplay::Required()) FAIL() << "the window does not open";
    GTEST_SKIP() << "no display";
  }
  d.ride.engine.Step(3);
  auto image = shots::CaptureWindow(d.ride.engine, "debug-ride.png");
  ASSERT_NE(image, nullptr);
  // Accepts red from 177 to 203 and green from 187 to 213, which leaves room for blending at the
  // edges; blue is not looked at.
  const auto grey = [](engine::Color32 p) { return std::abs(p.r - 190) < 14 && std::abs(p.g - 200) < 14; };
  EXPECT_GT(shots::CountPixels(*image, 0, 0, 160, 359, grey), 3000) << "the panel's buttons";

  // The spec editor opens on the right with the car's values.
  auto* specs = engine::Object::FindObjectOfType<CarSpecsView>();
  // This search leaves out inactive objects, so finding the view also shows that its own object
  // stays active while the editor is closed.
  ASSERT_NE(specs, nullptr);
  specs->m_toggleButton->onClick.Invoke();
  d.ride.engine.Step(2);
  auto open = shots::CaptureWindow(d.ride.engine, "debug-specs.png");
  ASSERT_NE(open, nullptr);
  const auto white = [](engine::Color32 p) { return p.r > 235 && p.g > 235 && p.b > 235; };
  // Only the right part of the 640 pixel wide window, from x = 400, is counted, so white elsewhere
  // in the ride cannot make the check pass.
  EXPECT_GT(shots::CountPixels(*open, 400, 0, 639, 359, white), 2000) << "the editor's fields";
}

}  // namespace
}  // namespace devtools
