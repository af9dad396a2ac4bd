/*
 * Holds the program-wide state that game code queries and that the engine or tests set, in one
 * AppState reached through A(). The locale and the data folder are worked out from the environment
 * on first use and then kept. SetFocus and SetPaused act only on a change, telling components
 * first and event subscribers second. Quit just records the request, which IsQuitting then
 * reports. Nothing here takes a lock, so use from several threads needs coordination by the
 * callers.
 */
#include "engine/core/Application.h"

#include <cstdlib>

#include "engine/core/Debug.h"
#include "engine/core/ObjectLifecycle.h"

namespace engine {

// The events live outside AppState, so Reset has to clear them separately.
Event<bool> Application::focusChanged;
Event<bool> Application::pauseChanged;
Event<> Application::quitting;

namespace {

#ifdef NDEBUG
constexpr bool kDebugBuild = false;
#else
constexpr bool kDebugBuild = true;
#endif

struct AppState {
  RuntimePlatform platform = RuntimePlatform::Android;
  bool debugBuild = kDebugBuild;
  std::filesystem::path dataPath;
  bool focused = true;
  bool paused = false;
  bool quitting = false;
  int exitCode = 0;
  std::string version = "0.1.0";
  std::string locale;    // "de_DE", "zh_TW", "pt"
  std::string language;  // its language code
  NetworkReachability reachability = NetworkReachability::ReachableViaLocalAreaNetwork;
  std::function<void(const std::string&)> openUrl;
  int targetFrameRate = -1;
};

// Built on the first call, so it is ready even for code that runs during static initialization.
AppState& A() {
  static AppState a;
  return a;
}

// The first locale the environment names, without encoding and modifier ("zh_TW").
std::string LocaleFromEnvironment() {
  // The first variable with a usable value wins. LANGUAGE="de_DE.UTF-8:en" is cut at the colon and
  // then at the dot, giving "de_DE".
  for (const char* var : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* v = std::getenv(var);
    if (!v || !*v) continue;
    std::string s(v);
    s = s.substr(0, s.find(':'));  // LANGUAGE lists several, best first
    // "C", "POSIX" and forms like "C.UTF-8" name no language, so the search moves on to the next
    // variable.
    if (s.empty() || s == "C" || s == "POSIX" || s.starts_with("C.")) continue;
    return s.substr(0, s.find_first_of(".@"));
  }
  return "en";
}

const std::string& Locale() {
  // An empty string means not yet looked up, so the environment is read once. Setting an empty
  // locale brings the lookup back.
  if (A().locale.empty()) A().locale = LocaleFromEnvironment();
  return A().locale;
}

std::filesystem::path DefaultDataPath() {
  // A variable that is set but empty counts as missing, which avoids a path relative to the
  // working directory.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::filesystem::path(xdg) / "laneshift";
  if (const char* home = std::getenv("HOME"); home && *home) return std::filesystem::path(home) / ".local/share/laneshift";
  return std::filesystem::temp_directory_path() / "laneshift";
}

}  // namespace

RuntimePlatform Application::Platform() { return A().platform; }
void Application::SetPlatform(RuntimePlatform platform) { A().platform = platform; }
bool Application::IsMobilePlatform() {
  return A().platform == RuntimePlatform::Android || A().platform == RuntimePlatform::IPhonePlayer;
}

bool Application::IsDebugBuild() { return A().debugBuild; }
void Application::SetDebugBuild(bool debugBuild) { A().debugBuild = debugBuild; }

const std::string& Application::Version() { return A().version; }
void Application::SetVersion(std::string version) { A().version = std::move(version); }
const std::string& Application::Identifier() {
  static const std::string id = "com.laneshift.game";
  return id;
}
const std::string& Application::ProductName() {
  static const std::string name = "Laneshift";
  return name;
}

const std::filesystem::path& Application::PersistentDataPath() {
  // Setting an empty path makes the next call choose the default folder again.
  if (A().dataPath.empty()) A().dataPath = DefaultDataPath();
  return A().dataPath;
}
std::filesystem::path Application::TemporaryCachePath() { return PersistentDataPath() / "cache"; }
void Application::SetPersistentDataPath(const std::filesystem::path& path) { A().dataPath = path; }

bool Application::IsFocused() { return A().focused; }
bool Application::IsPaused() { return A().paused; }
bool Application::IsPlaying() { return !A().quitting; }

void Application::SetFocus(bool focused) {
  if (A().focused == focused) return;
  // Stored before anyone is told, so a callback that asks IsFocused gets the new value, and one
  // that sets the same value again returns early instead of recursing.
  A().focused = focused;
  ObjectLifecycle::ForEachLive([focused](Component* c) {
    ObjectLifecycle::CallGuarded([&] { c->OnApplicationFocus(focused); });
  });
  focusChanged.Invoke(focused);
}

void Application::SetPaused(bool paused) {
  if (A().paused == paused) return;
  A().paused = paused;
  ObjectLifecycle::ForEachLive([paused](Component* c) {
    ObjectLifecycle::CallGuarded([&] { c->OnApplicationPause(paused); });
  });
  pauseChanged.Invoke(paused);
}

void Application::Quit(int exitCode) {
  // The first request wins: a later Quit cannot change the exit code. IsPlaying turns false at
  // once, but no callback or event runs here.
  if (A().quitting) return;
  A().exitCode = exitCode;
  A().quitting = true;
}
bool Application::IsQuitting() { return A().quitting; }
int Application::ExitCode() { return A().exitCode; }

int Application::TargetFrameRate() { return A().targetFrameRate; }
void Application::SetTargetFrameRate(int framesPerSecond) { A().targetFrameRate = framesPerSecond; }

void Application::OpenURL(const std::string& url) {
  if (A().openUrl) {
    A().openUrl(url);
  } else {
    Debug::Log(Str("OpenURL: ", url));
  }
}
void Application::SetOpenURLHandler(std::function<void(const std::string&)> handler) { A().openUrl = std::move(handler); }

const std::string& Application::SystemLanguage() {
  if (A().language.empty()) {
    const std::string& locale = Locale();
    // "zh_TW" gives "zh". With no separator the search finds nothing and substr keeps the whole
    // string, so "pt" stays "pt".
    A().language = locale.substr(0, locale.find_first_of("_-"));
  }
  return A().language;
}
const std::string& Application::SystemLocale() { return Locale(); }
void Application::SetSystemLanguage(std::string code) {
  A().locale = std::move(code);
  // The language is derived from the locale, so the cached one is dropped and SystemLanguage works
  // it out again.
  A().language.clear();
}
engine::SystemLanguage Application::SystemLanguageCode() { return SystemLanguageFromLocale(Locale()); }
std::string Application::SystemLanguageEnglishName() { return EnglishLanguageName(Locale()); }

NetworkReachability Application::InternetReachability() { return A().reachability; }
void Application::SetInternetReachability(NetworkReachability reachability) { A().reachability = reachability; }

void Application::Reset() {
  // The data folder alone survives; all other state, including the URL handler and the quit
  // request, returns to its defaults.
  auto path = A().dataPath;
  A() = AppState{};
  A().dataPath = path;
  focusChanged.Clear();
  pauseChanged.Clear();
  quitting.Clear();
}

}  // namespace engine
