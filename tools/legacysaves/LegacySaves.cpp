// legacysaves: writes the saves an older version of the game left behind, for the
// save migration's tests: the preference keys as one JSON object ("prefs.json": key ->
// text or integer) and the tuning files that came before those keys (car id + ".json").
//
//   legacysaves OUTPUT_FOLDER

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

namespace {

using nlohmann::ordered_json;

ordered_json Color(float r, float g, float b, float a) { return {{"r", r}, {"g", g}, {"b", b}, {"a", a}}; }
ordered_json Stage(int current, int bought) { return {{"x", current}, {"y", bought}}; }

// A tuning record as older versions wrote it.
std::string Tuning(ordered_json body, ordered_json wheels, ordered_json topSpeed, ordered_json acceleration,
                   ordered_json braking, ordered_json handling, ordered_json ownedWheels, ordered_json ownedIntColors,
                   int selectedWheels, int selectedIntColor) {
  return ordered_json{{"bodyColor", body},         {"wheelsColor", wheels},       {"topSpeed", topSpeed},
                      {"acceleration", acceleration}, {"braking", braking},       {"handling", handling},
                      {"ownedWheels", ownedWheels},   {"ownedIntColors", ownedIntColors},
                      {"selectedWheels", selectedWheels}, {"selectedIntColor", selectedIntColor}}
      .dump();
}

bool Write(const std::filesystem::path& file, const std::string& text) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << text << '\n';
  return static_cast<bool>(out.flush());
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: legacysaves OUTPUT_FOLDER\n");
    return 2;
  }
  const std::filesystem::path folder = argv[1];
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);

  ordered_json prefs = ordered_json::object();
  // Records in the preference store.
  prefs["rookieTuningData"] = Tuning(Color(0.9f, 0.1f, 0.1f, 1.0f), Color(0.2f, 0.2f, 0.2f, 1.0f), Stage(1, 2),
                                     Stage(2, 2), Stage(0, 1), Stage(3, 3), {0, 1}, {0}, 1, 0);
  prefs["streetTuningData"] = Tuning(Color(0.1f, 0.3f, 0.9f, 0.8f), Color(1.0f, 1.0f, 1.0f, 1.0f), Stage(0, 0),
                                     Stage(1, 3), Stage(1, 1), Stage(0, 2), {0}, {0, 1, 2}, 0, 2);
  // Stages beyond the last one (older builds had five) and an interior colour the car lacks.
  prefs["coupeTuningData"] = Tuning(Color(0.95f, 0.75f, 0.1f, 0.9f), Color(0.05f, 0.05f, 0.05f, 1.0f), Stage(4, 4),
                                    Stage(5, 4), Stage(-1, 0), Stage(2, 3), ordered_json::array(), {0, 1}, 0, 7);
  // Best results per map.
  prefs["HighScoreLakeside"] = 15400;
  prefs["MaxDriftLakeside"] = 820;
  prefs["MaxSpeedLakeside"] = 231;
  prefs["HighScoreRiverbend"] = 9100;
  prefs["MaxSpeedRiverbend"] = 204;

  bool ok = Write(folder / "prefs.json", prefs.dump(2));
  // The files that came before the keys.
  ok = Write(folder / "muscle.json", Tuning(Color(0.2f, 0.8f, 0.3f, 1.0f), Color(0.6f, 0.6f, 0.6f, 1.0f), Stage(2, 3),
                                            Stage(3, 3), Stage(1, 2), Stage(1, 1), {0, 3}, {0, 1}, 3, 1)) && ok;
  ok = Write(folder / "rally.json", Tuning(Color(1.0f, 0.5f, 0.0f, 1.0f), Color(0.0f, 0.0f, 0.0f, 1.0f), Stage(0, 1),
                                           Stage(0, 0), Stage(2, 2), Stage(3, 3), ordered_json::array(), {0}, 0, 0)) && ok;
  if (!ok) {
    std::fprintf(stderr, "legacysaves: cannot write into %s\n", folder.string().c_str());
    return 1;
  }
  return 0;
}
