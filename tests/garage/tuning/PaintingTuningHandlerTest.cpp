/*
 * Drives the paint screen through its sliders, presets and setters, and checks the price shown,
 * the coins taken, the stored record and the car's material. Changes are first shown on the car
 * and stay pending until TryApply pays for them and stores them, while an undo, a tab change or
 * another car drops them. The selected channel (0 body, 1 attenuation, 2 wheels, 3 interior)
 * decides which colour a slider changes and which event an apply sends. Initialize has to be given
 * a car before any of this.
 */
#include <gtest/gtest.h>

#include "engine/core/PlayerPrefs.h"
#include "engine/math/Color.h"
#include "engine/ui/Slider.h"
#include "tests/garage/tuning/TuningScreenFixture.h"

namespace garage::test {
namespace {

using engine::Color;

class PaintingTuningHandlerTest : public TuningScreenFixture {
 protected:
  // The player drags the selected channel's red slider.
  void DragRed(float value) { slider->m_colorRedSlider->slider()->SetValue(value); }
  // Reads the material on the car and not the record, so it also shows colours that have not been
  // applied.
  Color BodyOnCar(const PreviewCar* car) const { return car->m_carPaintMaterial->MainColor(); }
};

TEST_F(PaintingTuningHandlerTest, PricesFollowTheChangedChannels) {
  PreviewCar* car = Car("street", 100);
  painting->Initialize(car);
  struct Case {
    const char* name;
    bool body, attenuation, wheels, interior;
    int price;
  };
  // The car's unit price is 100. Body and attenuation form one group costing two units, whether
  // one or both have changed; wheels and interior cost one unit each. Everything together is
  // therefore 200 + 100 + 100 = 400.
  const Case cases[] = {
      {"body and wheels", true, false, true, false, 300},
      {"interior alone", false, false, false, true, 100},
      {"body and attenuation", true, true, false, false, 200},
      {"attenuation alone", false, true, false, false, 200},
      {"everything", true, true, true, true, 400},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each row starts from the stored colours. Without the undo the body and wheels of the first
    // row would still be counted in the second, giving 400 instead of 100.
    painting->UndoWithoutAnimation();
    if (c.body) painting->SetPaintColor(Color(0.2f, 0.3f, 0.4f, 1));
    if (c.attenuation) painting->SetAttenuationColor(Color(0.9f, 0.1f, 0.1f, 1));
    if (c.wheels) painting->SetWheelPaintColor(Color(0.7f, 0.7f, 0.7f, 1));
    if (c.interior) painting->SetInteriourColor(Color(0.1f, 0.1f, 0.1f, 1));
    EXPECT_EQ(painting->GetPrice(), c.price);
  }
}

TEST_F(PaintingTuningHandlerTest, TheShownPriceFollowsEveryChangeAndIsWhatApplyCharges) {
  PreviewCar* car = Car("street", 100);
  painting->Initialize(car);
  EXPECT_FALSE(ApplyShown());

  DragRed(0.25f);  // body, from the slider
  EXPECT_TRUE(ApplyShown());
  EXPECT_EQ(Price(), "200");
  // The price is read without a step in between, so it has to count the wheels (200 + 100) as soon
  // as their tween starts.
  painting->SetWheelPaintColorWithAnimation(Color(0.8f, 0.8f, 0.8f, 1));  // a tween on top
  EXPECT_EQ(Price(), "300") << "recomputed although the screen was already dirty";
  painting->SetState(3);  // the tab change undoes everything
  // Half a second lets the undo's tweens run out before the screen is expected to be clean.
  StepFor(0.5);
  EXPECT_FALSE(ApplyShown());
  EXPECT_FALSE(painting->isDirty());

  presets->Initialize(car);
  presets->ApplyPreset(0);
  EXPECT_TRUE(ApplyShown()) << "a preset shows its price before its tween ends";
  EXPECT_EQ(Price(), "200");
  // The interior tab chosen above is still selected, so the slider adds the interior's 100 to the
  // preset's 200.
  DragRed(0.1f);  // the interior now
  EXPECT_EQ(Price(), "300");

  // Applying mid-tween stores where the tween goes and charges the price shown.
  const int before = Coins();
  // No time has passed since the preset was applied, so its tween is still under way. The checks
  // below compare the record and the car with the preset's target colour, not with a value in
  // between.
  ASSERT_TRUE(painting->TryApply());
  EXPECT_EQ(before - Coins(), 300);
  driving::CarPaintColorPreset preset;
  ASSERT_TRUE(car->config().GetColorPreset(0, preset));
  EXPECT_TRUE(framework::ColorUtils::Approximately(Record(car).paintColor(), preset.main));
  EXPECT_TRUE(framework::ColorUtils::Approximately(BodyOnCar(car), preset.main));
  EXPECT_FALSE(ApplyShown());
  // Only the selected channel picks the repaint event, although the body was repainted as well.
  // The coins are reported once, as the total of 300.
  EXPECT_EQ(log, (std::vector<std::string>{"analytics:LessMoney", "bus:RepaintInteriorCar", "bus:CurrencyTyped:300"}))
      << "the interior tab was selected";
}

TEST_F(PaintingTuningHandlerTest, ChangesBelowAnEightBitStepAreNoChange) {
  PreviewCar* car = Car("street", 100);
  painting->Initialize(car);
  painting->SetState(0);
  // Red moves by 1/512, which is 0.498 of a byte step (255 / 512). It rounds back to 255, the
  // value already stored.
  DragRed(1.0f - 1.0f / 512.0f);
  EXPECT_FALSE(ApplyShown());
  EXPECT_FALSE(painting->isDirty());
  EXPECT_FALSE(painting->TryApply());
  EXPECT_EQ(Coins(), 10000);
}

TEST_F(PaintingTuningHandlerTest, ApplyingPaysStoresAndReportsByTheSelectedChannel) {
  struct Case {
    int channel;
    std::vector<std::string> log;
  };
  // Channel 1 costs the same 200 as the body but sends no repaint event of its own. In every row
  // the analytics entry comes first and the currency event last.
  const Case cases[] = {
      {0, {"analytics:LessMoney", "bus:RepaintCar", "bus:CurrencyTyped:200"}},
      {1, {"analytics:LessMoney", "bus:CurrencyTyped:200"}},
      {2, {"analytics:LessMoney", "bus:RepaintCarRims", "bus:CurrencyTyped:100"}},
      {3, {"analytics:LessMoney", "bus:RepaintInteriorCar", "bus:CurrencyTyped:100"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.channel);
    // A separate id for each channel gives each row its own record, so no row starts from colours
    // an earlier one stored.
    PreviewCar* car = Car("car" + std::to_string(c.channel), 100);
    painting->Initialize(car);
    painting->SetStateWithoutUndo(c.channel);
    // Cleared after the setup, so the comparison below covers only what the drag and the apply
    // send.
    log.clear();
    DragRed(0.3f);
    const int before = Coins();
    ASSERT_TRUE(painting->TryApply());
    EXPECT_EQ(before - Coins(), c.channel < 2 ? 200 : 100);
    EXPECT_EQ(log, c.log);
    // Stored colours are bytes: 0.3 * 255 = 76.5 becomes 76 or 77, and both lie within one step of
    // 0.3.
    EXPECT_NEAR(PaintingTuningData::FromRecord(Record(car))[c.channel].r, 0.3f, 1.0f / 255.0f);
  }
}

TEST_F(PaintingTuningHandlerTest, AFreeCarPaintsWithoutCoinsAndShortCoinsChangeNothing) {
  PreviewCar* free = Car("free", 0);
  painting->Initialize(free);
  // At a unit price of 0 the change still has to be applied and stored, but the whole payment path
  // with its events is left out.
  DragRed(0.3f);
  EXPECT_TRUE(painting->TryApply());
  EXPECT_EQ(Coins(), 10000);
  EXPECT_TRUE(log.empty()) << "no analytics and no bus events";
  EXPECT_NEAR(Record(free).paintColor().r, 0.3f, 1.0f / 255.0f);

  // A body change costs two units, 2 * 9000 = 18000, which is more than the 10000 coins the test
  // holds.
  PreviewCar* dear = Car("dear", 9000);
  painting->Initialize(dear);
  DragRed(0.3f);
  EXPECT_FALSE(painting->TryApply()) << "18000 coins asked";
  EXPECT_EQ(Coins(), 10000);
  EXPECT_TRUE(painting->isDirty()) << "the car keeps showing the unapplied colour";
  EXPECT_NEAR(BodyOnCar(dear).r, 0.3f, 1e-4f);
  // The record still has the default paint, so the refused apply stored nothing even though the
  // car shows the new red.
  EXPECT_EQ(Record(dear).m_paintColor, CarTuningLoader::DefaultRecord(dear->config()).m_paintColor);
}

TEST_F(PaintingTuningHandlerTest, TheWheelGlossFollowsTheSliderAlphaAlone) {
  PreviewCar* car = Car("street");
  painting->Initialize(car);
  painting->SetState(2);
  slider->m_colorAlphaSlider->slider()->SetValue(0.25f);
  EXPECT_FLOAT_EQ(car->m_wheelPaintMaterial->GetFloat(PaintingTuningHandler::c_glossinessProperty), 0.25f);
  // The colour's own alpha of 0.9 ends up in the material's main colour, while the gloss keeps the
  // 0.25 set by the slider. The two must not be derived from each other.
  painting->SetWheelPaintColorWithAnimation(Color(0.5f, 0.5f, 0.5f, 0.9f));
  StepFor(0.5);
  EXPECT_FLOAT_EQ(car->m_wheelPaintMaterial->GetFloat(PaintingTuningHandler::c_glossinessProperty), 0.25f);
  EXPECT_FLOAT_EQ(car->m_wheelPaintMaterial->MainColor().a, 0.9f);
}

TEST_F(PaintingTuningHandlerTest, PresetsShowUpToSixteenAndNoneHideThePanel) {
  // The car has 20 presets and the panel 16 views, so the last four presets have no view.
  presets->Initialize(Car("many", 100, 20));
  int active = 0;
  for (const auto& view : presets->Views()) active += view->gameObject()->ActiveSelf() ? 1 : 0;
  EXPECT_EQ(presets->Views().size(), 16u);
  EXPECT_EQ(active, 16);
  EXPECT_TRUE(presetPanel->ActiveSelf());
  driving::CarPaintColorPreset first;
  ASSERT_TRUE(Car("check", 100, 20)->config().GetColorPreset(0, first));
  EXPECT_EQ(presets->Views()[0]->Material()->MainColor(), first.main);
  EXPECT_EQ(presets->Views()[0]->Material()->GetColor(ColorPresetView::c_SecondaryColorPropName), first.attenuation);

  // The views are kept and switched off when a car has no presets, so the sixteen from the car
  // before must not stay visible.
  presets->Initialize(Car("plain", 100, 0));
  EXPECT_FALSE(presetPanel->ActiveSelf());
  for (const auto& view : presets->Views()) EXPECT_FALSE(view->gameObject()->ActiveSelf());
}

TEST_F(PaintingTuningHandlerTest, ANewCarDropsTheUnappliedColoursOfTheLastOne) {
  PreviewCar* first = Car("first");
  painting->Initialize(first);
  DragRed(0.2f);
  PreviewCar* second = Car("second");
  painting->Initialize(second);
  // Initializing with the second car has to put the first one back to its stored white before
  // letting go of it.
  EXPECT_NEAR(BodyOnCar(first).r, 1.0f, 1.0f / 255.0f);
  EXPECT_FALSE(ApplyShown());
  EXPECT_EQ(painting->CurrentCar(), second);
}

TEST_F(PaintingTuningHandlerTest, SavingLoadingAndSavingAgainKeepsEveryColourByte) {
  PreviewCar* car = Car("street", 100);
  // Odd colours whose packing rounds.
  painting->Initialize(car);
  // Most of these channels fall between two bytes: 0.123 * 255 = 31.4 is stored as 31. Loading
  // gives 31 / 255, and packing that again must return 31, or the colour would drift with every
  // save.
  painting->SetPaintColor(Color(0.123f, 0.456f, 0.789f, 0.333f));
  painting->SetAttenuationColor(Color(0.999f, 0.001f, 0.5f, 0.51f));
  painting->SetWheelPaintColor(Color(0.3f, 0.6f, 0.9f, 0.2f));
  painting->SetInteriourColor(Color(0.77f, 0.66f, 0.55f, 1.0f));
  ASSERT_TRUE(painting->TryApply());
  driving::CarTuningSaveData record = Record(car);
  record.skinId = "street_flames";
  record.AddBoughtSkin("street_flames");
  CarTuningLoader::Instance()->SaveTuning(record);
  const std::string stored = engine::PlayerPrefs::GetString(car->config().GetTuningPrefsKey(), "");
  ASSERT_FALSE(stored.empty());

  // A fresh cache (the next run) reads the stored text; the screen opens on it and a
  // free apply stores the colours it loaded: every byte stays as it was.
  const std::int32_t wheels = record.m_wheelPaintColor;
  engine::Object::Destroy(CarTuningLoader::Instance());
  // The loader is destroyed with a delay, so a step has to pass before the instance is gone and a
  // new one can take its place.
  t.Step(1);
  ASSERT_FALSE(CarTuningLoader::Instance());
  engine::GameObject::Find("[BOOT] Systems")->AddComponent<CarTuningLoader>();
  ASSERT_TRUE(CarTuningLoader::Instance());
  // The price is 0 because nothing is pending: on a car with a price TryApply refuses when there
  // is no change, but on a free car it goes through and writes the record again.
  PreviewCar* reopened = Car("street", 0);
  painting->Initialize(reopened);
  EXPECT_FALSE(painting->isDirty());
  ASSERT_TRUE(painting->TryApply());
  // The complete stored text is compared, so a change in any other field of the record would show
  // as well. Both preview cars have the same id and so the same key.
  EXPECT_EQ(engine::PlayerPrefs::GetString(car->config().GetTuningPrefsKey(), ""), stored);
  const driving::CarTuningSaveData again = Record(car);
  EXPECT_EQ(again.m_paintColor, record.m_paintColor);
  EXPECT_EQ(again.m_attenuationColor, record.m_attenuationColor);
  EXPECT_EQ(again.m_wheelPaintColor, wheels);
  EXPECT_EQ(again.m_interiourColor, record.m_interiourColor);
  EXPECT_EQ(again.boughtSkins, std::vector<std::string>{"street_flames"});
}

}  // namespace
}  // namespace garage::test
