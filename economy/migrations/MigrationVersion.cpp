/*
 * Normalises, parses and prints versions. Absent parts are held as -1, which makes the defaulted
 * comparison rank them below 0.
 */
#include "economy/migrations/MigrationVersion.h"

#include <charconv>
#include <stdexcept>
#include <vector>

namespace economy {

// A negative major or minor becomes 0. A revision without a build is dropped, so (3, 1, -1, 5)
// equals 3.1.
MigrationVersion::MigrationVersion(int major, int minor, int build, int revision)
    : major_(major < 0 ? 0 : major), minor_(minor < 0 ? 0 : minor), build_(build < 0 ? -1 : build),
      revision_(build < 0 || revision < 0 ? -1 : revision) {}

// Leaves version untouched on failure.
bool MigrationVersion::TryParse(std::string_view text, MigrationVersion& version) {
  std::vector<int> parts;
  std::size_t from = 0;
  for (;;) {
    std::size_t dot = text.find('.', from);
    std::string_view part = text.substr(from, dot == std::string_view::npos ? std::string_view::npos : dot - from);
    int value = 0;
    auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), value);
    // The number must fill the whole part: "3.1b" stops early, "3..1" and "3.1." have an empty
    // part, and too large a number sets the error. The sign test is needed because from_chars
    // accepts a minus.
    if (part.empty() || error != std::errc() || end != part.data() + part.size() || part[0] == '-' || part[0] == '+') {
      return false;
    }
    parts.push_back(value);
    if (dot == std::string_view::npos) break;
    from = dot + 1;
  }
  if (parts.size() < 2 || parts.size() > 4) return false;
  // Pads with the absent mark: "3.1" becomes 3, 1, -1, -1.
  parts.resize(4, -1);
  version = MigrationVersion(parts[0], parts[1], parts[2], parts[3]);
  return true;
}

MigrationVersion MigrationVersion::Parse(std::string_view text) {
  MigrationVersion version;
  if (!TryParse(text, version)) throw std::invalid_argument("not a version: '" + std::string(text) + "'");
  return version;
}

std::string MigrationVersion::ToString() const {
  std::string text = std::to_string(major_) + "." + std::to_string(minor_);
  if (build_ >= 0) text += "." + std::to_string(build_);
  if (revision_ >= 0) text += "." + std::to_string(revision_);
  return text;
}

}  // namespace economy
