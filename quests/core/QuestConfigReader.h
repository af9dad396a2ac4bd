#pragma once
// QuestConfigReader: reads a catalogue of the quests' rows ({"Configs":[...]}) from JSON
// text, row by row, so one bad row costs only itself. A row is dropped (logged with
// the catalogue's name) when it does not read whole or fails the catalogue's check;
// quest rows fail it when their goal is below 0 (the counter could never be written)
// or their template holds anything in braces but {0}. At most kMaxRows rows are read.

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Debug.h"
#include "engine/core/JsonReader.h"
#include "quests/core/QuestDescriptionFormat.h"

namespace quests {

class QuestConfigReader {
 public:
  static constexpr std::size_t kMaxRows = 1024;
  static constexpr std::size_t kMaxTemplateBytes = 512;

  QuestConfigReader() = delete;

  // Quest rows (with GoalProgress and DescriptionTemplate). Null text (a missing
  // resource) logs and gives no rows.
  template <typename Row>
  static std::vector<Row> ReadRows(const std::optional<std::string>& text, const std::string& catalog) {
    return ReadRows<Row>(text, catalog, [](const Row& row) { return Check(row.GoalProgress, row.DescriptionTemplate); });
  }

  // Rows of any kind; `check` answers why a row cannot be used (empty when it can).
  template <typename Row, typename CheckRow>
  static std::vector<Row> ReadRows(const std::optional<std::string>& text, const std::string& catalog,
                                   CheckRow check) {
    std::vector<Row> rows;
    if (!text) {
      engine::Debug::LogError("Quest catalogue " + catalog + " is missing");
      return rows;
    }
    std::string error;
    auto doc = engine::JsonReader::Parse(*text, &error);
    if (!doc || !doc->is_object() || !doc->contains("Configs") || !(*doc)["Configs"].is_array()) {
      engine::Debug::LogError("Quest catalogue " + catalog + " is unreadable" + (error.empty() ? "" : ": " + error));
      return rows;
    }
    const auto& configs = (*doc)["Configs"];
    if (configs.size() > kMaxRows) {
      engine::Debug::LogError(engine::Str("Quest catalogue ", catalog, " has ", configs.size(), " rows; the first ",
                                          kMaxRows, " are read"));
    }
    std::size_t index = 0;
    for (const auto& element : configs) {
      if (index >= kMaxRows) break;
      const std::size_t at = index++;
      Row row{};
      const long long refusedBefore = engine::JsonReader::RefusedFields();
      try {
        row = element.template get<Row>();
      } catch (const std::exception& e) {
        Drop(catalog, at, std::string("does not read: ") + e.what());
        continue;
      }
      if (engine::JsonReader::RefusedFields() != refusedBefore) {
        Drop(catalog, at, "has a field that does not read");
        continue;
      }
      if (std::string why = check(row); !why.empty()) {
        Drop(catalog, at, engine::Str("(ID ", row.ID, ") ", why));
        continue;
      }
      rows.push_back(std::move(row));
    }
    return rows;
  }

  // Why a row cannot make a quest; empty when it can.
  static std::string Check(int goal, const std::string& descriptionTemplate) {
    if (goal < 0) return engine::Str("has the goal ", goal, ", below 0");
    if (descriptionTemplate.size() > kMaxTemplateBytes) return "has a template longer than 512 bytes";
    if (!QuestDescriptionFormat::IsValid(descriptionTemplate)) {
      return "has the template '" + descriptionTemplate + "', which may hold only {0}";
    }
    return {};
  }

 private:
  static void Drop(const std::string& catalog, std::size_t index, const std::string& why) {
    engine::Debug::LogError(engine::Str("Quest catalogue ", catalog, ": row ", index, " ", why, "; dropped"));
  }
};

}  // namespace quests
