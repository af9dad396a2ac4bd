/*
 * Runs the car specs editor against a loaded ride and checks both directions: Refresh copies the
 * car's values into text fields, and typing into a field writes back to the car. SpecsRide turns
 * the debug switch on, loads the ride scene again and picks up the car, the traffic and the view
 * from it. The tests then read the view's fields and the car's arrays directly. They also cover
 * refused text, a gear count that differs from the row count, a lost car and a change of scene.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "devtools/debug/Buffer.h"
#include "devtools/specs/CarSpecsView.h"
#include "devtools/specs/GearRatioView.h"
#include "devtools/specs/SpecValueText.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Toggle.h"
#include "tests/driving/car/CarTestRide.h"

namespace devtools {
namespace {

using driving::testing::CarTestRide;

// The base ride has already loaded a scene once, so the car and traffic pointers it holds are out
// of date after LoadScene and must be fetched again after the frames have run. The view is
// searched for with true, which includes inactive objects, because the editor starts hidden.
struct SpecsRide {
  SpecsRide() : ride(7, 0) {
    Buffer::EnableDebug();
    engine::SceneManager::LoadScene("Ride");
    ride.engine.Step(2);
    ride.car = driving::Car::player.Get();
    ride.traffic = engine::GameObject::FindWithTag("Traffic")->GetComponent<driving::Traffic>();
    view = engine::Object::FindObjectOfType<CarSpecsView>(true);
  }
  static void Type(const engine::Ref<engine::InputField>& field, const std::string& text) { field->SetText(text); }

  CarTestRide ride;
  CarSpecsView* view = nullptr;
};

TEST(CarSpecsViewTest, ShowsTheCarsValuesWithoutWritingThemBackAndStartsHidden) {
  SpecsRide s;
  ASSERT_NE(s.view, nullptr);
  EXPECT_FALSE(s.view->IsShown());
  driving::Car* car = s.ride.car;
  // Gear values with fractions: the rows show whole numbers, the car keeps its own.
  car->gearboxL[0] = 1000.75f;
  // The row cuts the fraction off instead of rounding: 55.5 shows as 55, and 1000.75 above shows
  // as 1000.
  car->shiftSpeedH[0] = 55.5f;
  car->power = 123.25f;
  s.view->Refresh();
  EXPECT_EQ(s.view->m_statusText->text(), car->gameObject()->Name());
  EXPECT_EQ(s.view->m_powerField->text(), "123.25");
  EXPECT_EQ(s.view->m_defaultPowerText->text(), "default: 123.25");
  GearRatioView* first = s.view->m_gearRatioViews[0].Get();
  EXPECT_EQ(first->m_rpmLowField->text(), "1000");
  EXPECT_EQ(first->m_speedHighField->text(), "55");
  EXPECT_FLOAT_EQ(car->gearboxL[0], 1000.75f);
  EXPECT_FLOAT_EQ(car->shiftSpeedH[0], 55.5f);
  // The top speed field has no value of its own on the car; it shows the last gear's high speed,
  // cut to a whole number.
  EXPECT_EQ(s.view->m_topSpeedField->text(), std::to_string(static_cast<int>(car->shiftSpeedH.back())));

  s.view->Toggle();
  EXPECT_TRUE(s.view->IsShown());
  s.view->Toggle();
  EXPECT_FALSE(s.view->IsShown());
}

TEST(CarSpecsViewTest, RowsFollowTheGearCount) {
  SpecsRide s;
  driving::Car* car = s.ride.car;
  const std::size_t rows = s.view->m_gearRatioViews.size();
  // One gear fewer than rows must hide the last row, and two more must leave all rows on. With 6
  // rows, 5 gears hide row 5 and 8 gears show rows 0 to 5. The four arrays are resized together so
  // that a gear index is valid in each.
  for (const std::size_t gears : {rows - 1, rows + 2}) {
    for (auto* values : {&car->gearboxL, &car->gearboxH, &car->shiftSpeedL, &car->shiftSpeedH}) {
      values->assign(gears, 100.0f);
    }
    s.view->Refresh();
    for (std::size_t j = 0; j < rows; ++j) {
      EXPECT_EQ(s.view->m_gearRatioViews[j]->gameObject()->ActiveSelf(), j < gears) << gears << " gears, row " << j;
    }
  }
  // More gears than rows: a new top speed still reaches the car.
  s.view->Show();
  SpecsRide::Type(s.view->m_topSpeedField, "260");
  EXPECT_FLOAT_EQ(car->shiftSpeedH.back(), 260.0f);
}

TEST(CarSpecsViewTest, EditsReachTheCarAndTextThatIsNoFiniteNumberLeavesItAlone) {
  SpecsRide s;
  s.view->Refresh();
  s.view->Show();
  driving::Car* car = s.ride.car;
  SpecsRide::Type(s.view->m_powerField, "250.5");
  SpecsRide::Type(s.view->m_brakeForceField, "30");
  SpecsRide::Type(s.view->m_turnSpeedField, "2.5");
  SpecsRide::Type(s.view->m_rotationXField, "-1.5");
  SpecsRide::Type(s.view->m_rotationYField, "3");
  EXPECT_FLOAT_EQ(car->power, 250.5f);
  EXPECT_FLOAT_EQ(car->brakeforce, 30.0f);
  EXPECT_FLOAT_EQ(car->turningSpeed, 2.5f);
  EXPECT_FLOAT_EQ(car->rotation.x, -1.5f);
  EXPECT_FLOAT_EQ(car->rotation.y, 3.0f);

  const float top = car->shiftSpeedH.back();
  // These fail in different ways: "fast" has no number, "12abc" has text left after one, "nan" and
  // "inf" read as floats but are not finite, and 1e39 is beyond the float limit of about 3.4e38.
  for (const char* bad : {"", "fast", "12abc", "nan", "inf", "-Infinity", "1e39"}) {
    SpecsRide::Type(s.view->m_powerField, bad);
    SpecsRide::Type(s.view->m_topSpeedField, bad);
    SpecsRide::Type(s.view->m_gearRatioViews[0]->m_rpmLowField, bad);
    EXPECT_FLOAT_EQ(car->power, 250.5f) << bad;
    EXPECT_FLOAT_EQ(car->shiftSpeedH.back(), top) << bad;
  }
  // A top speed or gear value past what a whole number holds is refused too.
  SpecsRide::Type(s.view->m_topSpeedField, "1e12");
  // 99999999999 is a fine float but is larger than 2147483647, the most a 32-bit int holds, so the
  // whole-number parser gives no value and the row keeps what it had.
  SpecsRide::Type(s.view->m_gearRatioViews[0]->m_rpmLowField, "99999999999");
  EXPECT_FLOAT_EQ(car->shiftSpeedH.back(), top);
  EXPECT_EQ(s.view->m_gearRatioViews[0]->m_rpmLow, static_cast<int>(car->gearboxL[0]));
  EXPECT_FALSE(ParseInt("99999999999").has_value());
  EXPECT_FALSE(ParseFiniteFloat("1e39").has_value());
}

TEST(CarSpecsViewTest, TheLastGearsHighSpeedIsTheTopSpeedBothWays) {
  SpecsRide s;
  s.view->Refresh();
  s.view->Show();  // the rows take edits while they show
  driving::Car* car = s.ride.car;
  const std::size_t last = car->shiftSpeedH.size() - 1;
  GearRatioView* row = s.view->m_gearRatioViews[last].Get();
  SpecsRide::Type(row->m_speedHighField, "240");
  EXPECT_EQ(s.view->m_topSpeedField->text(), "240");
  EXPECT_FLOAT_EQ(car->shiftSpeedH[last], 240.0f);
  EXPECT_EQ(s.view->GetMaxSpeed(), 240);

  // Text with a fraction is accepted here but cut to a whole number before it is stored, so 199.9
  // reaches both the car and the last row as 199.
  SpecsRide::Type(s.view->m_topSpeedField, "199.9");
  EXPECT_FLOAT_EQ(car->shiftSpeedH[last], 199.0f);
  EXPECT_EQ(row->m_speedHighField->text(), "199");

  SpecsRide::Type(s.view->m_gearRatioViews[0]->m_rpmHighField, "6500");
  SpecsRide::Type(s.view->m_gearRatioViews[0]->m_speedLowField, "5");
  EXPECT_FLOAT_EQ(car->gearboxH[0], 6500.0f);
  EXPECT_FLOAT_EQ(car->shiftSpeedL[0], 5.0f);
}

TEST(CarSpecsViewTest, WithoutACarEveryEditDoesNothing) {
  SpecsRide s;
  // The car's object is only switched off, not destroyed, so s.ride.car can still be read at the
  // end to show that its power did not move.
  s.ride.car->gameObject()->SetActive(false);
  driving::Car::player.Reset();
  s.view->Refresh();
  EXPECT_EQ(s.view->m_statusText->text(), "Car not found!");
  const float power = s.ride.car->power;
  SpecsRide::Type(s.view->m_powerField, "999");
  // The handler that a row would call for gear 0 is called directly; it has to return without a
  // car to write to.
  s.view->OnRPMLowChanged(0, 1);
  EXPECT_FLOAT_EQ(s.ride.car->power, power);
}

TEST(CarSpecsViewTest, TrafficToggleAndSceneChanges) {
  SpecsRide s;
  s.view->m_trafficToggle->SetIsOn(false);
  EXPECT_FALSE(s.ride.traffic->isSpawnAllowed);
  s.view->m_trafficToggle->SetIsOn(true);
  EXPECT_TRUE(s.ride.traffic->isSpawnAllowed);

  s.view->Refresh();
  s.view->Show();
  // Turned off silently, so the traffic is not told. The scene change below then has something to
  // put back.
  s.view->m_trafficToggle->SetIsOnWithoutNotify(false);
  struct Case {
    const char* scene;
    bool button;
  };
  // Only the first pass begins with the editor open and the toggle off. The later ones check that
  // the state holds and that the button, hidden for "Menu", comes back.
  for (const Case c : {Case{"Menu", false}, Case{"12", true}, Case{"Lakeside", true}}) {
    s.view->OnActiveSceneChanged(engine::Scene(), engine::SceneManager::CreateScene(c.scene));
    EXPECT_TRUE(s.view->m_trafficToggle->IsOn()) << c.scene;
    EXPECT_EQ(s.view->m_toggleButton->gameObject()->ActiveSelf(), c.button) << c.scene;
    EXPECT_FALSE(s.view->IsShown());
    EXPECT_FALSE(s.view->m_car);
  }
}

}  // namespace
}  // namespace devtools
