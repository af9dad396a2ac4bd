/*
 * Connects the editor's widgets to the car found by the last refresh. Refresh looks the car up and
 * copies its values into the fields silently; a tester's edit travels the other way, from a field
 * or gear row through a handler that parses or range-checks it and writes to the car. All handlers
 * share m_car, which is empty after a scene change until the next refresh, and car edits made
 * meanwhile are dropped. Top speed has no storage of its own: it is the last element of
 * shiftSpeedH, so its field and the last gear's row are kept in step by hand.
 */
#include "devtools/specs/CarSpecsView.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "devtools/debug/DebugText.h"
#include "devtools/specs/GearRatioView.h"
#include "devtools/specs/SpecValueText.h"
#include "driving/car/Car.h"
#include "driving/traffic/Traffic.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace devtools {
namespace {

using StringHandler = void (CarSpecsView::*)(const std::string&);
using GearHandler = void (CarSpecsView::*)(int, int);

// Adds or removes a handler. The action is bound anew on each call, so removal relies on two
// bindings of the same view and method comparing equal, not on a stored handle.
template <typename Source, typename Args, typename Method>
void Wire(Source& source, CarSpecsView* view, Method method, bool on) {
  auto action = engine::Action<Args>::Bind(view, method);
  if (on) {
    source += action;
  } else {
    source -= action;
  }
}

void WireField(const engine::Ref<engine::InputField>& field, CarSpecsView* view, StringHandler handler, bool on) {
  if (field) Wire<engine::Event<std::string>, std::string>(field->onValueChanged, view, handler, on);
}

// Gear events carry two arguments, the gear index and the value, which Wire's single Args
// parameter cannot express.
void WireGear(engine::Event<int, int>& event, CarSpecsView* view, GearHandler handler, bool on) {
  auto action = engine::Action<int, int>::Bind(view, handler);
  if (on) {
    event += action;
  } else {
    event -= action;
  }
}

// Writes without notifying, so that showing a value does not run the edit handler and store the
// shown, possibly shortened, text back into the car.
void ShowText(const engine::Ref<engine::InputField>& field, const std::string& text) {
  if (field) field->SetTextWithoutNotify(text);
}

std::string FieldText(const engine::Ref<engine::InputField>& field) { return field ? field->text() : std::string(); }

void SetLabel(const engine::Ref<engine::Text>& label, const std::string& text) {
  if (label) label->SetText(text);
}

// The whole part of a value that fits an int; none for anything else.
std::optional<int> WholePart(float value) {
  // Truncation goes toward zero: 7.9 gives 7 and -7.9 gives -7.
  const float whole = std::trunc(value);
  // The test is a negated "in range" so that NaN, which fails every comparison, is rejected too.
  // The upper bound is strict because the largest int, 2147483647, becomes 2147483648 as a float,
  // which no longer fits; the lower bound is exact and may be included.
  if (!(whole >= static_cast<float>(std::numeric_limits<int>::min()) &&
        whole < static_cast<float>(std::numeric_limits<int>::max()))) {
    return std::nullopt;
  }
  return static_cast<int>(whole);
}

// For display only: a car value with no int form shows as 0, while UpdateTopSpeed ignores such
// input instead.
int WholeOrZero(float value) { return WholePart(value).value_or(0); }

// Map scenes: named by a number, or by a map of the game's data.
bool IsMapSceneName(const std::string& name) {
  // An empty name is stopped before the lookup, which would otherwise ask for the bare "Maps/"
  // path.
  return ParseInt(name).has_value() || (!name.empty() && engine::Resources::Exists("Maps/" + name));
}

}  // namespace

// A row's position becomes the index it reports with each edit, and that index selects the element
// in the car's arrays. A null row still uses up its position, so later rows keep their gears.
void CarSpecsView::Awake() {
  for (std::size_t i = 0; i < m_gearRatioViews.size(); ++i) {
    if (m_gearRatioViews[i]) m_gearRatioViews[i]->SetGearIndex(static_cast<int>(i));
  }
}

// One list serves both directions, so a subscription added here is also removed on disable. This
// matters most for activeSceneChanged, which is static and not tied to this view's lifetime. The
// widget references must not be swapped while the view is enabled, or the old widget keeps its
// handler.
void CarSpecsView::Listen(bool on) {
  if (m_refreshButton) {
    auto refresh = engine::Action<>::Bind(this, &CarSpecsView::Refresh);
    if (on) m_refreshButton->onClick += refresh; else m_refreshButton->onClick -= refresh;
  }
  if (m_toggleButton) {
    auto toggle = engine::Action<>::Bind(this, &CarSpecsView::Toggle);
    if (on) m_toggleButton->onClick += toggle; else m_toggleButton->onClick -= toggle;
  }
  WireField(m_powerField, this, &CarSpecsView::UpdatePower, on);
  WireField(m_brakeForceField, this, &CarSpecsView::UpdateBrakeForce, on);
  WireField(m_topSpeedField, this, &CarSpecsView::UpdateTopSpeed, on);
  WireField(m_turnSpeedField, this, &CarSpecsView::UpdateTurnSpeed, on);
  WireField(m_rotationXField, this, &CarSpecsView::UpdateXRotation, on);
  WireField(m_rotationYField, this, &CarSpecsView::UpdateYRotation, on);
  if (m_trafficToggle) Wire<engine::Event<bool>, bool>(m_trafficToggle->onValueChanged, this, &CarSpecsView::SetTrafficState, on);
  for (const engine::Ref<GearRatioView>& row : m_gearRatioViews) {
    if (!row) continue;
    WireGear(row->rpmLowChanged, this, &CarSpecsView::OnRPMLowChanged, on);
    WireGear(row->rpmHighChanged, this, &CarSpecsView::OnRPMHighChanged, on);
    WireGear(row->speedLowChanged, this, &CarSpecsView::OnSpeedLowChanged, on);
    WireGear(row->speedHighChanged, this, &CarSpecsView::OnSpeedHighChanged, on);
  }
  auto sceneChanged = engine::Action<engine::Scene, engine::Scene>::Bind(this, &CarSpecsView::OnActiveSceneChanged);
  if (on) engine::SceneManager::activeSceneChanged += sceneChanged;
  else engine::SceneManager::activeSceneChanged -= sceneChanged;
}

void CarSpecsView::OnEnable() { Listen(true); }
void CarSpecsView::OnDisable() { Listen(false); }

// Fills the fields before hiding the body, so the first opening already shows the car or the
// not-found message.
void CarSpecsView::Start() {
  Refresh();
  Hide();
}

void CarSpecsView::Refresh() {
  // Assigned even when no car is found, so a previous car is dropped. The fields then keep their
  // old text, but editing them changes nothing.
  m_car = SceneCar();
  if (!m_car) {
    SetLabel(m_statusText, kCarNotFound);
    return;
  }
  std::string name = m_car->gameObject()->Name();
  // Removes each 7-character "(Clone)" mark, as left by repeated instantiation:
  // "Van(Clone)(Clone)" becomes "Van".
  for (std::size_t at; (at = name.find("(Clone)")) != std::string::npos;) name.erase(at, 7);
  SetLabel(m_statusText, name);
  CollectValues();
}

void CarSpecsView::Toggle() {
  if (IsShown()) Hide(); else Show();
}

// Only reveals the body; values are not collected again, so after a scene change the tester has to
// press Refresh to pick up the new car.
void CarSpecsView::Show() {
  if (m_holder) m_holder->gameObject()->SetActive(true);
}

void CarSpecsView::Hide() {
  if (m_holder) m_holder->gameObject()->SetActive(false);
}

bool CarSpecsView::IsShown() const { return m_holder && m_holder->gameObject()->ActiveSelf(); }

void CarSpecsView::CollectValues() {
  if (!m_car) return;
  driving::Car* car = m_car.Get();
  ShowText(m_powerField, FloatText(car->power));
  ShowText(m_brakeForceField, FloatText(car->brakeforce));
  ShowText(m_turnSpeedField, FloatText(car->turningSpeed));
  ShowText(m_rotationXField, FloatText(car->rotation.x));
  ShowText(m_rotationYField, FloatText(car->rotation.y));
  ShowText(m_topSpeedField, std::to_string(GetMaxSpeed()));
  // Defaults are read back from the fields, so this must follow the ShowText calls. They are the
  // values at the last refresh: refreshing after an edit makes the edited value the new default.
  SetLabel(m_defaultPowerText, kDefaultPrefix + FieldText(m_powerField));
  SetLabel(m_defaultBrakeForceText, kDefaultPrefix + FieldText(m_brakeForceField));
  SetLabel(m_defaultTopSpeedText, kDefaultPrefix + FieldText(m_topSpeedField));
  SetLabel(m_defaultTurnSpeedText, kDefaultPrefix + FieldText(m_turnSpeedField));
  SetLabel(m_defaultRotationText, std::string(kDefaultPrefix) + "(x:" + FieldText(m_rotationXField) +
                                      ", y:" + FieldText(m_rotationYField) + ")");

  // A gear is shown only if all four arrays have it: sizes 5, 5, 6 and 5 give five rows, and the
  // sixth is hidden. Gears beyond the number of rows are not editable here.
  const std::size_t gears = std::min({car->gearboxL.size(), car->gearboxH.size(), car->shiftSpeedL.size(),
                                      car->shiftSpeedH.size()});
  for (std::size_t j = 0; j < m_gearRatioViews.size(); ++j) {
    GearRatioView* row = m_gearRatioViews[j].Get();
    if (!row) continue;
    const bool shown = j < gears;
    row->gameObject()->SetActive(shown);
    if (shown) {
      row->UpdateValues(WholeOrZero(car->gearboxL[j]), WholeOrZero(car->gearboxH[j]),
                        WholeOrZero(car->shiftSpeedL[j]), WholeOrZero(car->shiftSpeedH[j]));
    }
  }
}

// With high shift speeds 40, 80 and 120.5 this returns 120; without a car or any gears it returns
// 0.
int CarSpecsView::GetMaxSpeed() const {
  if (!m_car || m_car->shiftSpeedH.empty()) return 0;
  return WholeOrZero(m_car->shiftSpeedH.back());
}

// Writes the last gear and mirrors the number into that gear's row, if there is one. The row is
// updated silently, so the change does not come back through OnSpeedHighChanged.
void CarSpecsView::SetMaxSpeed(int value) {
  if (!m_car || m_car->shiftSpeedH.empty()) return;
  m_car->shiftSpeedH.back() = static_cast<float>(value);
  const std::size_t last = m_car->shiftSpeedH.size() - 1;
  if (last < m_gearRatioViews.size() && m_gearRatioViews[last]) m_gearRatioViews[last]->SetMaxSpeed(value);
}

namespace {

// The member pointer lets one function serve all plain float specs. Text that does not parse, such
// as a lone "-" while typing, keeps the old value.
void StoreFloat(const engine::Ref<driving::Car>& car, const std::string& text, float driving::Car::*field) {
  if (!car) return;
  if (const std::optional<float> value = ParseFiniteFloat(text)) (car.Get()->*field) = *value;
}

}  // namespace

void CarSpecsView::UpdatePower(const std::string& text) { StoreFloat(m_car, text, &driving::Car::power); }
void CarSpecsView::UpdateBrakeForce(const std::string& text) { StoreFloat(m_car, text, &driving::Car::brakeforce); }
void CarSpecsView::UpdateTurnSpeed(const std::string& text) { StoreFloat(m_car, text, &driving::Car::turningSpeed); }

// Rotation's components lie inside a nested member, which a float Car::* cannot point to, so these
// two handlers do not use StoreFloat.
void CarSpecsView::UpdateXRotation(const std::string& text) {
  if (!m_car) return;
  if (const std::optional<float> value = ParseFiniteFloat(text)) m_car->rotation.x = *value;
}

void CarSpecsView::UpdateYRotation(const std::string& text) {
  if (!m_car) return;
  if (const std::optional<float> value = ParseFiniteFloat(text)) m_car->rotation.y = *value;
}

// Stored as a whole number: "120.7" sets 120, though the field keeps the typed text. A finite
// number too large for an int, such as 3000000000, is ignored.
void CarSpecsView::UpdateTopSpeed(const std::string& text) {
  if (!m_car) return;
  const std::optional<float> value = ParseFiniteFloat(text);
  if (!value) return;
  if (const std::optional<int> whole = WholePart(*value)) SetMaxSpeed(*whole);
}

// Looks the traffic object up on each change instead of caching it; in a scene without one the
// toggle has no effect.
void CarSpecsView::SetTrafficState(bool on) {
  if (auto* traffic = engine::Object::FindObjectOfType<driving::Traffic>()) traffic->isSpawnAllowed = on;
}

namespace {

// The index is checked against this particular array at the time of the edit, since the four
// arrays may differ in length.
void StoreGear(const engine::Ref<driving::Car>& car, std::vector<float> driving::Car::*array, int gear, int value) {
  if (!car || gear < 0) return;
  std::vector<float>& values = car.Get()->*array;
  if (static_cast<std::size_t>(gear) < values.size()) values[static_cast<std::size_t>(gear)] = static_cast<float>(value);
}

}  // namespace

void CarSpecsView::OnRPMLowChanged(int gear, int value) { StoreGear(m_car, &driving::Car::gearboxL, gear, value); }
void CarSpecsView::OnRPMHighChanged(int gear, int value) { StoreGear(m_car, &driving::Car::gearboxH, gear, value); }
void CarSpecsView::OnSpeedLowChanged(int gear, int value) { StoreGear(m_car, &driving::Car::shiftSpeedL, gear, value); }

// The counterpart of SetMaxSpeed: with five gears, an edit at index 4 also updates the top-speed
// field, while index 3 changes only the array. The silent write keeps the two from calling each
// other in a loop.
void CarSpecsView::OnSpeedHighChanged(int gear, int value) {
  if (!m_car || gear < 0 || static_cast<std::size_t>(gear) >= m_car->shiftSpeedH.size()) return;
  if (static_cast<std::size_t>(gear) == m_car->shiftSpeedH.size() - 1) ShowText(m_topSpeedField, std::to_string(value));
  m_car->shiftSpeedH[static_cast<std::size_t>(gear)] = static_cast<float>(value);
}

// The toggle returns to on without notifying, so SetTrafficState is not run and no traffic object
// is touched.
void CarSpecsView::OnActiveSceneChanged(engine::Scene, engine::Scene next) {
  if (m_trafficToggle) m_trafficToggle->SetIsOnWithoutNotify(true);
  if (m_toggleButton) m_toggleButton->gameObject()->SetActive(IsMapSceneName(next.Name()));
  m_car.Reset();
  Hide();
}

}  // namespace devtools
