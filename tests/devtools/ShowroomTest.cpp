/*
 * Loads the two showroom scenes and works them as a user would, through button events and the
 * space key. In the showroom, DebugGarages owns the pieces, the switchable object lists and the
 * buttons, and the tests compare each object's active state before and after a click. In the test
 * scene, BallControl throws its balls and MaterialPreviewController steps through materials.
 */
#include <gtest/gtest.h>

#include "devtools/showroom/BallControl.h"
#include "devtools/showroom/DebugGarages.h"
#include "devtools/showroom/MaterialPreviewController.h"
#include "devtools/showroom/ShowroomScenes.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/input/ScriptedInput.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/PlanarReflectionCamera.h"
#include "engine/render/PostProcessing.h"
#include "engine/testing/TestEngine.h"
#include "engine/ui/Button.h"

namespace devtools {
namespace {

struct Showroom {
  Showroom() {
    // The scenes are registered first because the load finds them by name. The frames after it let
    // the objects start before the controller is looked up.
    ShowroomScenes::Register();
    engine::SceneManager::LoadScene(ShowroomScenes::kShowroomScene);
    t.Step(2);
    garages = engine::Object::FindObjectOfType<DebugGarages>();
  }
  engine::test::TestEngine t;
  DebugGarages* garages = nullptr;
};

// Returns the index of the active piece, or -1 when none is active. A second active piece fails
// the test that called this.
int ShownIndex(const DebugGarages& g) {
  int shown = -1;
  for (std::size_t i = 0; i < g._objects.size(); ++i) {
    if (g._objects[i]->ActiveSelf()) {
      EXPECT_EQ(shown, -1) << "one piece at a time";
      shown = static_cast<int>(i);
    }
  }
  return shown;
}

TEST(ShowroomTest, TheButtonsStepThroughThePiecesWithWrapAround) {
  Showroom s;
  ASSERT_NE(s.garages, nullptr);
  ASSERT_EQ(s.garages->_objects.size(), 3u);
  EXPECT_EQ(ShownIndex(*s.garages), 0);
  // From piece 0 a step back wraps to 2. The two steps forward then go through 0 to 1.
  s.garages->_buttonPrev->onClick.Invoke();
  EXPECT_EQ(ShownIndex(*s.garages), 2);
  s.garages->_buttonNext->onClick.Invoke();
  s.garages->_buttonNext->onClick.Invoke();
  EXPECT_EQ(ShownIndex(*s.garages), 1);
}

TEST(ShowroomTest, SwitchesFlipTheirObjectsThePostProcessingAndTheMirrorWithItsPlanes) {
  Showroom s;
  DebugGarages& g = *s.garages;
  // Each garage is compared with its own earlier state, so the test does not depend on which one
  // shows first.
  const bool garageA = g._garages[0]->ActiveInHierarchy();
  const bool garageB = g._garages[1]->ActiveInHierarchy();
  g._buttonGarage->onClick.Invoke();
  EXPECT_NE(g._garages[0]->ActiveSelf(), garageA);
  EXPECT_NE(g._garages[1]->ActiveSelf(), garageB);
  struct Switch {
    const DebugGarages::Objects* objects;
    engine::Button* button;
  };
  for (const Switch sw : {Switch{&g._cars, g._buttonCar.Get()}, Switch{&g._Fog, g._buttonFog.Get()},
                          Switch{&g._Reflections, g._buttonReflections.Get()}, Switch{&g._Light, g._buttonLight.Get()}}) {
    // The first object stands for its whole list. Only a change is checked, as the lists may start
    // on or off.
    const bool before = (*sw.objects)[0]->ActiveSelf();
    sw.button->onClick.Invoke();
    EXPECT_NE((*sw.objects)[0]->ActiveSelf(), before) << sw.button->gameObject()->Name();
  }

  auto* volume = engine::Object::FindObjectOfType<engine::PostProcessVolume>(true);
  ASSERT_NE(volume, nullptr);
  g._buttonPostProc->onClick.Invoke();
  EXPECT_FALSE(volume->Enabled());

  auto* mirror = engine::Object::FindObjectOfType<engine::PlanarReflectionCamera>(true);
  ASSERT_NE(mirror, nullptr);
  // The planes belong to the mirror: they are off at first, come on with the reflection camera and
  // go off again with the second click.
  EXPECT_FALSE(g._planes[0]->ActiveSelf());
  g._buttonMirror->onClick.Invoke();
  EXPECT_TRUE(mirror->Enabled());
  EXPECT_TRUE(g._planes[0]->ActiveSelf());
  g._buttonMirror->onClick.Invoke();
  EXPECT_FALSE(g._planes[0]->ActiveSelf());
}

TEST(ShowroomTest, TheTestSceneThrowsItsBallsOnSpaceAndCyclesItsMaterials) {
  engine::test::TestEngine t;
  // A fixed seed makes any random part of the throw the same in each run.
  engine::Random::InitState(3);
  ShowroomScenes::Register();
  engine::SceneManager::LoadScene(ShowroomScenes::kTestScene);
  t.Step(2);
  auto* control = engine::Object::FindObjectOfType<BallControl>();
  ASSERT_NE(control, nullptr);
  ASSERT_EQ(control->balls.size(), 4u);
  engine::ScriptedInput::PressKey(engine::KeyCode::Space);
  t.Step(2);
  for (const auto& ball : control->balls) {
    const engine::Vector3 v = ball->Velocity();
    // Height is left out, so a ball that merely falls does not count as thrown. The speed comes
    // from x and z: 3 and 4 would give 5, which is inside the limits.
    const float horizontal = std::sqrt(v.x * v.x + v.z * v.z);
    EXPECT_GT(horizontal, 1.0f) << "thrown sideways";
    EXPECT_LT(horizontal, 30.0f);
  }
  auto* cycler = engine::Object::FindObjectOfType<MaterialPreviewController>();
  ASSERT_NE(cycler, nullptr);
  EXPECT_EQ(cycler->GetCurrentFromRenderer(), cycler->m_materials[0]);
  // One step back from index 0 wraps round to index 2.
  cycler->Previous();
  EXPECT_EQ(cycler->GetCurrentFromRenderer(), cycler->m_materials[2]);
}

}  // namespace
}  // namespace devtools
