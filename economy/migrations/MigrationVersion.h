#pragma once
// MigrationVersion: a version of the game as migrations name it: major.minor with an
// optional build and revision ("3.1.4"). Parts that are absent compare lower than any
// present one, so 3.1 < 3.1.0 < 3.1.0.0 < 3.1.1.

#include <compare>
#include <string>
#include <string_view>

namespace economy {

class MigrationVersion {
 public:
  constexpr MigrationVersion() = default;
  // Parts below 0 count as absent (and so do the parts after them).
  MigrationVersion(int major, int minor, int build = -1, int revision = -1);

  // Two to four parts of decimal digits within 32 bits, joined by dots; throws
  // std::invalid_argument for anything else.
  static MigrationVersion Parse(std::string_view text);
  static bool TryParse(std::string_view text, MigrationVersion& version);

  int Major() const { return major_; }
  int Minor() const { return minor_; }
  int Build() const { return build_; }
  int Revision() const { return revision_; }

  // The present parts joined by dots.
  std::string ToString() const;

  auto operator<=>(const MigrationVersion&) const = default;

 private:
  int major_ = 0;
  int minor_ = 0;
  int build_ = -1;
  int revision_ = -1;
};

}  // namespace economy
