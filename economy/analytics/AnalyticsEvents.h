/*
 * Defines the standard events with fixed numbers and pairs each with its text name through a
 * specialisation of framework::EnumMembers.
 */
#pragma once
// The framework's standard analytics events; the event name is the member's name.

#include <array>
#include <string_view>
#include <utility>

#include "framework/utils/EnumMembers.h"

namespace economy {

enum class AnalyticsEvents : int {
  StartApplication = 0,
  CloseApplication = 1,
  LogScreen = 2,
  Promo = 3,
  VersionApplication = 4,
  Custom = 7,
  LevelComplete = 10,
  DownloadFromServer = 11,
  Notification = 12,
};

}  // namespace economy

template <>
struct framework::EnumMembers<economy::AnalyticsEvents> {
  using E = economy::AnalyticsEvents;
  // The size is written by hand: a new member needs its own pair and a size of 10. A tenth pair in
  // an array of 9 does not compile, and an unfilled slot would hold StartApplication with an empty
  // name.
  static constexpr std::array<std::pair<E, std::string_view>, 9> list{{
      {E::StartApplication, "StartApplication"},
      {E::CloseApplication, "CloseApplication"},
      {E::LogScreen, "LogScreen"},
      {E::Promo, "Promo"},
      {E::VersionApplication, "VersionApplication"},
      {E::Custom, "Custom"},
      {E::LevelComplete, "LevelComplete"},
      {E::DownloadFromServer, "DownloadFromServer"},
      {E::Notification, "Notification"},
  }};
};
