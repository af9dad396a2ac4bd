/*
 * Gives the quest bus its vocabulary. The bus looks listeners up by the record's exact C++ type,
 * so a listener for one struct hears that struct alone, and one registered for the common base
 * hears none of them. Records without fields say just that something happened; the others carry
 * values to read during the call. Single-argument constructors are explicit, so a bare number
 * cannot turn into an event by accident.
 */
#pragma once
// The facts quests count, one small record per fact, published on the quest event
// bus right after the fact took effect. Fields are public and set by a constructor
// that takes them in declaration order. Enumeration numbers are written in quest
// configurations.

#include <string>

#include "economy/currency/CurrencyType.h"

namespace quests {

// Marker of the event records (the bus does not require it).
struct IEventBusEvent {};

// Give a new bonus a fresh number; renumbering would make existing configurations mean another
// bonus.
enum class BonusType : int { Points_500 = 0, Points_1500 = 1, MaxPower = 2, NoTraffic = 3, DoubleScore = 4 };
enum class CurrencyEventType : int { CarPurchased = 0, TuningPurchased = 1 };
// Outcome of a rewarded ad.
enum class Result : int { Succeed = 0, Failed = 1, Cancel = 2 };
// Flags of the player camera views.
enum class PlayerCameraType : int { Undefined = 0, Internal = 1, External = 2, External2 = 4, AllExternal = 6, All = 2147483647 };

// Stage numbers of a car's four upgrade lines.
struct Specs {
  int EngineTuning = 0;
  int BrakesTuning = 0;
  int MaxSpeedTuning = 0;
  int HandlingTuning = 0;
  Specs() = default;
  // Four ints in a row: swapped arguments compile silently, so keep to engine, brakes, maximum
  // speed, handling.
  Specs(int engineTuning, int brakesTuning, int maxSpeedTuning, int handlingTuning)
      : EngineTuning(engineTuning), BrakesTuning(brakesTuning), MaxSpeedTuning(maxSpeedTuning), HandlingTuning(handlingTuning) {}
  // Compares line by line, not by total: (1, 0, 0, 0) and (0, 1, 0, 0) differ.
  friend bool operator==(const Specs&, const Specs&) = default;
};

struct BonusEvent : IEventBusEvent {
  // The field has the enumeration's name and hides it inside the struct, so the type must be
  // written with its namespace.
  quests::BonusType BonusType = quests::BonusType::Points_500;
  BonusEvent() = default;
  explicit BonusEvent(quests::BonusType bonusType) : BonusType(bonusType) {}
};

struct BuyCarEvent : IEventBusEvent {};

struct CameraEvent : IEventBusEvent {
  // As flags, External2 (4) shares a bit with AllExternal (2 + 4 = 6), while Undefined (0) shares
  // none, not even with All.
  PlayerCameraType CameraType = PlayerCameraType::Undefined;
  CameraEvent() = default;
  // An enum class does not convert to int by itself, so this overload and the int one never
  // compete.
  explicit CameraEvent(PlayerCameraType cameraType) : CameraType(cameraType) {}
  // A plain number, stored as it is.
  explicit CameraEvent(int cameraType) : CameraType(static_cast<PlayerCameraType>(cameraType)) {}
};

struct CarSpeedChangedEvent : IEventBusEvent {
  float Speed = 0.0f;  // km/h
  CarSpeedChangedEvent() = default;
  explicit CarSpeedChangedEvent(float speed) : Speed(speed) {}
};

struct ChangeSkinEvent : IEventBusEvent {};

// Sent for rises and falls alike: the amount spent is From - To, so 500 to 300 gives 200 and a
// gain comes out negative.
struct CurrencyEvent : IEventBusEvent {
  economy::CurrencyType CurrencyType = economy::CurrencyType::Coins;
  int From = 0;
  int To = 0;
  CurrencyEvent() = default;
  CurrencyEvent(economy::CurrencyType currencyType, int from, int to) : CurrencyType(currencyType), From(from), To(to) {}
};

// Unlike CurrencyEvent, this names the kind of purchase and carries its price rather than the
// balances.
struct CurrencyTypedEvent : IEventBusEvent {
  economy::CurrencyType CurrencyType = economy::CurrencyType::Coins;
  int Price = 0;
  CurrencyEventType EventType = CurrencyEventType::CarPurchased;
  CurrencyTypedEvent() = default;
  CurrencyTypedEvent(economy::CurrencyType currencyType, int price, CurrencyEventType eventType)
      : CurrencyType(currencyType), Price(price), EventType(eventType) {}
};

struct DriftScoreEvent : IEventBusEvent {
  int DriftScore = 0;
  DriftScoreEvent() = default;
  explicit DriftScoreEvent(int driftScore) : DriftScore(driftScore) {}
};

// DeltaTime is not a single frame's time: the sender holds back the remainder, so adding up the
// values counts no time twice.
struct DriveOnTrackEvent : IEventBusEvent {
  float DeltaTime = 0.0f;  // seconds driven, a whole number of the sender's periods
  DriveOnTrackEvent() = default;
  explicit DriveOnTrackEvent(float deltaTime) : DeltaTime(deltaTime) {}
};

// Press and release share this type, so a listener is called for both and must check which one it
// got.
struct GasButtonPressed : IEventBusEvent {
  bool m_isPressed = false;
  GasButtonPressed() = default;
  explicit GasButtonPressed(bool isPressed) : m_isPressed(isPressed) {}
  bool IsPressed() const { return m_isPressed; }
  bool IsReleased() const { return !m_isPressed; }
};

struct InitRaceEvent : IEventBusEvent {
  std::string CarID;
  std::string RaceName;
  InitRaceEvent() = default;
  // The strings are taken by value and moved in, so a temporary passed by the caller is not
  // copied.
  InitRaceEvent(std::string carId, std::string raceName) : CarID(std::move(carId)), RaceName(std::move(raceName)) {}
};

// The player leaves the ride scene (a record without fields).
struct LeaveRaceSceneEvent : IEventBusEvent {};

struct OvertakingEvent : IEventBusEvent {};

struct PlayerCrushEvent : IEventBusEvent {
  std::string CarID;
  std::string RaceName;
  bool TwoWayTraffic = false;
  PlayerCrushEvent() = default;
  PlayerCrushEvent(std::string carId, std::string raceName, bool twoWayTraffic)
      : CarID(std::move(carId)), RaceName(std::move(raceName)), TwoWayTraffic(twoWayTraffic) {}
};

struct PlayerStartRaceEvent : IEventBusEvent {};

struct RentCarEvent : IEventBusEvent {};

struct RentMapEvent : IEventBusEvent {
  int DayCount = 0;
  RentMapEvent() = default;
  explicit RentMapEvent(int dayCount) : DayCount(dayCount) {}
};

// The three repaints are separate types, so a listener for one is not called for the others.
struct RepaintCarEvent : IEventBusEvent {};
struct RepaintCarRimsEvent : IEventBusEvent {};
struct RepaintInteriorCarEvent : IEventBusEvent {};

struct RewardedAdEvent : IEventBusEvent {
  // A default-made record reads as a success; pass the outcome explicitly for anything else.
  quests::Result Result = quests::Result::Succeed;
  RewardedAdEvent() = default;
  explicit RewardedAdEvent(quests::Result result) : Result(result) {}
};

struct ScoreEvent : IEventBusEvent {
  int CurrentScore = 0;
  int MaxScore = 0;
  int CurrentDriftScore = 0;
  int MaxDriftScore = 0;
  int CurrentSpeedScore = 0;
  int MaxSpeedScore = 0;
  ScoreEvent() = default;
  // Six ints in current and maximum pairs: total, drift, speed. A swap within or between pairs
  // compiles unnoticed.
  ScoreEvent(int currentScore, int maxScore, int currentDriftScore, int maxDriftScore, int currentSpeedScore,
             int maxSpeedScore)
      : CurrentScore(currentScore), MaxScore(maxScore), CurrentDriftScore(currentDriftScore),
        MaxDriftScore(maxDriftScore), CurrentSpeedScore(currentSpeedScore), MaxSpeedScore(maxSpeedScore) {}
};

struct SignalEvent : IEventBusEvent {};

struct SpecsEvent : IEventBusEvent {
  Specs Previous;
  Specs Applied;
  Specs Maximum;
  SpecsEvent() = default;
  // All three arguments have the same type, so their order matters. Comparing Previous with
  // Applied shows which line changed: (1, 0, 0, 0) to (2, 0, 0, 0) is the engine alone.
  SpecsEvent(Specs previous, Specs applied, Specs maximum) : Previous(previous), Applied(applied), Maximum(maximum) {}
};

struct SpeedMultiplierEvent : IEventBusEvent {
  // The default is 0, not a neutral factor of 1.
  float SpeedMultiplier = 0.0f;
  SpeedMultiplierEvent() = default;
  explicit SpeedMultiplierEvent(float speedMultiplier) : SpeedMultiplier(speedMultiplier) {}
};

}  // namespace quests
