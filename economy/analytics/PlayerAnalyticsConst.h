#pragma once
// The source and action words the game passes to its analytics events.

namespace economy {

struct PlayerAnalyticsConst {
  static constexpr const char* buyCar = "buyCar";
  static constexpr const char* rentCar = "rentCar";
  static constexpr const char* paintCar = "paintCar";
  static constexpr const char* skin = "skin";
  static constexpr const char* paintInterior = "paintInterior";
  static constexpr const char* paintWheels = "paintWheels";
  static constexpr const char* upgrade = "upgrade";
  static constexpr const char* buyTrack = "buyTrack";
  static constexpr const char* rentTrack = "rentTrack";
  static constexpr const char* rentMultiplayer = "rentMultiplayer";
  static constexpr const char* purchase = "purchase";
  static constexpr const char* showAD = "showAD";
  static constexpr const char* rent = "rent";
  static constexpr const char* Reward = "Reward";
  static constexpr const char* InGame = "InGame";
  static constexpr const char* DailyReward = "DailyReward";
  static constexpr const char* online = "online";
  static constexpr const char* offline = "offline";
  static constexpr const char* Home = "Home";
  static constexpr const char* CrashCar = "CrashCar";
  static constexpr const char* Disconnect = "Disconnect";
  static constexpr const char* Restart = "Restart";
  // Its first letter is the Cyrillic es (U+0441), as the reports have always had it.
  static constexpr const char* cash = "\xD1\x81" "ash";
  static constexpr const char* multiplayer = "multiplayer";
};

}  // namespace economy
