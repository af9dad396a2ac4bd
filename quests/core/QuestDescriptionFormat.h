#pragma once
// QuestDescriptionFormat: the description templates of quests ("Overtake {0} cars"),
// whose one placeholder {0} stands for the goal. A template may hold {0} any number of
// times and the escapes {{ and }} for literal braces, nothing else in braces.

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

namespace quests {

class QuestDescriptionFormat {
 public:
  QuestDescriptionFormat() = delete;

  static bool IsValid(std::string_view text);
  // The text with the value at each {0}; nullopt for a text that is not a valid template.
  static std::optional<std::string> Format(std::string_view text, int value);
  // The same with {0}, {1}... for the values in order (the progress texts "{0}/{1}").
  static std::optional<std::string> FormatValues(std::string_view text, std::initializer_list<int> values);
};

}  // namespace quests
