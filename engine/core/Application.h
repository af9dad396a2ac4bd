#pragma once
// Application: the running program as the game sees it: platform, folders,
// focus and pause, quitting, the system language and network reachability.
// Every value a test needs to control has a setter.

#include <filesystem>
#include <functional>
#include <string>

#include "engine/core/Event.h"
#include "engine/core/SystemLanguage.h"

namespace engine {

enum class RuntimePlatform : int { LinuxPlayer = 13, Android = 11, IPhonePlayer = 8, WindowsPlayer = 2 };
enum class NetworkReachability : int { NotReachable = 0, ReachableViaCarrierDataNetwork = 1, ReachableViaLocalAreaNetwork = 2 };

class Application {
 public:
  // The platform game logic runs as (Android unless overridden).
  static RuntimePlatform Platform();
  static void SetPlatform(RuntimePlatform platform);
  static bool IsMobilePlatform();

  // Development builds show the diagnostics that release builds keep quiet. On in
  // builds without NDEBUG; tests may switch it.
  static bool IsDebugBuild();
  static void SetDebugBuild(bool debugBuild);

  static const std::string& Version();
  // Tests only: another version string for this run (as after an update).
  static void SetVersion(std::string version);
  static const std::string& Identifier();
  static const std::string& ProductName();

  // Saves, caches and logs live here (--data DIR, else the user's data folder).
  static const std::filesystem::path& PersistentDataPath();
  static std::filesystem::path TemporaryCachePath();
  static void SetPersistentDataPath(const std::filesystem::path& path);

  static bool IsFocused();
  static bool IsPaused();
  static bool IsPlaying();
  // Tells every running component (OnApplicationFocus / OnApplicationPause) and the events below.
  static void SetFocus(bool focused);
  static void SetPaused(bool paused);
  // Ends the main loop after this frame; OnApplicationQuit runs first.
  static void Quit(int exitCode = 0);
  static bool IsQuitting();
  static int ExitCode();

  // Frames per second the windowed loop aims at; -1 (the default) leaves it to the
  // platform (the display's refresh with v-sync). Headless runs keep their fixed step.
  static int TargetFrameRate();
  static void SetTargetFrameRate(int framesPerSecond);

  static void OpenURL(const std::string& url);
  static void SetOpenURLHandler(std::function<void(const std::string&)> handler);

  // The device locale, read from the environment (LANGUAGE, LC_ALL, LC_MESSAGES, LANG)
  // without encoding and modifier: "de_DE", "zh_TW", "en" when none is set.
  static const std::string& SystemLocale();
  // ISO 639-1 code of the device language ("en", "de", "zh"...).
  static const std::string& SystemLanguage();
  // Sets the device locale; a bare language code ("de") or with a region ("zh_TW").
  static void SetSystemLanguage(std::string locale);
  // The device language as the engine's language number (see SystemLanguage.h).
  static engine::SystemLanguage SystemLanguageCode();
  // The device language's name in US English ("Hindi"); empty when it has none here.
  static std::string SystemLanguageEnglishName();

  static NetworkReachability InternetReachability();
  static void SetInternetReachability(NetworkReachability reachability);

  static Event<bool> focusChanged;
  static Event<bool> pauseChanged;
  static Event<> quitting;

  static void Reset();  // engine start-up
};

}  // namespace engine
