/*
 * Converts the day's end between engine::DateTime and the fixed-width text kept in the record.
 * SetResetDateTime writes through FormatDate and ResetDateTime reads back through ParseDate, so
 * the shape in ParseDate has to stay in step with kDateFormat.
 */
#include "quests/daily/DailyQuestsData.h"

#include <cctype>
#include <stdexcept>

#include "engine/core/Debug.h"

namespace quests {

std::string DailyQuestsData::FormatDate(engine::DateTime value) { return value.ToString(kDateFormat); }

std::optional<engine::DateTime> DailyQuestsData::ParseDate(const std::string& text) {
  // MM/dd/yyyy HH:mm:ss, every field with its digits.
  static constexpr std::string_view shape = "00/00/0000 00:00:00";
  // Equal length comes first: the loop and the substr offsets below rely on it.
  if (text.size() != shape.size()) return std::nullopt;
  for (std::size_t i = 0; i < shape.size(); ++i) {
    const bool digit = std::isdigit(static_cast<unsigned char>(text[i])) != 0;
    // A '0' in the shape accepts any digit; a separator must match exactly.
    if (shape[i] == '0' ? !digit : text[i] != shape[i]) return std::nullopt;
  }
  auto number = [&text](std::size_t at, std::size_t length) { return std::stoi(text.substr(at, length)); };
  // The fields have at most four digits, so stoi cannot overflow; the catch is for the DateTime
  // constructor.
  try {
    // The text is month first: "12/19/2026 00:00:00" gives year 2026 from offset 6, month 12 from
    // 0 and day 19 from 3.
    return engine::DateTime(number(6, 4), number(0, 2), number(3, 2), number(11, 2), number(14, 2), number(17, 2),
                            engine::DateTimeKind::Local);
  } catch (const std::out_of_range&) {
    return std::nullopt;
  }
}

engine::DateTime DailyQuestsData::ResetDateTime() const {
  if (auto value = ParseDate(_resetDateTime)) return *value;
  engine::Debug::LogError("DailyQuestsData: the day's end '" + _resetDateTime + "' does not read; the day ends now");
  return engine::DateTime(0, engine::DateTimeKind::Local);
}

void DailyQuestsData::SetResetDateTime(engine::DateTime value) { _resetDateTime = FormatDate(value); }

}  // namespace quests
