#pragma once
// How the spec editor reads and writes its numbers: the shortest text that reads
// back as the same float, and strict parsing that refuses what a field cannot hold
// (no text, stray characters, not a number, infinities, values past the type's range).

#include <optional>
#include <string>
#include <string_view>

namespace devtools {

std::string FloatText(float value);
// A finite float; surrounding blanks are allowed.
std::optional<float> ParseFiniteFloat(std::string_view text);
// A 32-bit integer; surrounding blanks are allowed.
std::optional<int> ParseInt(std::string_view text);

}  // namespace devtools
