/*
 * Turns the text of one language file into a table of entries and answers lookups on it. TryParse
 * picks the reader for the format and lets it append to a table of its own, which reaches the
 * caller only when the reader succeeds. A failed read therefore never shows a half-filled table.
 * Get and Contains scan the entries from the front, so of duplicate keys the first one counts and
 * a lookup costs more the longer the table is.
 */
#include "content/localization/LocalizationText.h"

#include <nlohmann/json.hpp>
#include <pugixml.hpp>

#include "content/localization/CSVReader.h"
#include "engine/core/JsonReader.h"
#include "framework/logging/WYNDebugExtensions.h"

namespace content {
namespace {

using framework::WYNDebug;
using framework::WYNDebugExtensions;

void Refuse(std::string_view why) {
  WYNDebugExtensions::Error(WYNDebug::Localization, "LocalizationText: " + std::string(why));
}

// A member that is absent and one that is not a string both give an empty string. The type test
// comes before get because get would throw on a number or null, and that would end the reading of
// the whole file instead of one field.
std::string Member(const nlohmann::json& entry, const char* name) {
  auto it = entry.find(name);
  return it != entry.end() && it->is_string() ? it->get<std::string>() : std::string();
}

bool ParseJson(const std::string& content, LocalizationText& table) {
  std::string error;
  auto parsed = engine::JsonReader::Parse(content, &error);
  if (!parsed) {
    Refuse("the text is not valid JSON: " + error);
    return false;
  }
  const nlohmann::json& doc = *parsed;
  // The root's type decides first, so a root that is an array or a number is refused without data
  // being dereferenced. An empty array passes and gives an empty table.
  auto data = doc.is_object() ? doc.find("data") : doc.end();
  if (!doc.is_object() || data == doc.end() || !data->is_array()) {
    Refuse("the JSON text holds no \"data\" array");
    return false;
  }
  for (const auto& entry : *data) {
    // Elements that are not objects are passed over: [{"key":"a","text":"A"}, 7] gives one entry.
    if (!entry.is_object()) continue;
    table.data.push_back({Member(entry, "key"), Member(entry, "text")});
  }
  return true;
}

bool ParseXml(const std::string& content, LocalizationText& table) {
  // Declarations are read (not skipped) only so that a document type can be refused;
  // pugixml never expands entities of a document's own.
  pugi::xml_document doc;
  // Naming the encoding keeps pugixml from guessing it from the first bytes.
  pugi::xml_parse_result parsed =
      doc.load_buffer(content.data(), content.size(), pugi::parse_default | pugi::parse_doctype, pugi::encoding_utf8);
  if (!parsed) {
    Refuse(std::string("the text is not valid XML: ") + parsed.description());
    return false;
  }
  // A document type is a direct child of the document, so walking the top level is enough to find
  // one. This runs before any entry is taken into the table.
  for (pugi::xml_node node = doc.first_child(); node; node = node.next_sibling()) {
    if (node.type() == pugi::node_doctype) {
      Refuse("XML with a document type declaration is refused");
      return false;
    }
  }
  // document_element skips comments and declarations ahead of the root. pugixml's null nodes have
  // an empty name and no children, so a missing root and a missing data element both end in the
  // test below.
  pugi::xml_node root = doc.document_element();
  pugi::xml_node data = root.child("data");
  if (std::string_view(root.name()) != "LocalizationText" || !data) {
    Refuse("the XML text holds no LocalizationText/data element");
    return false;
  }
  for (pugi::xml_node entry : data.children("String")) {
    table.data.push_back({entry.attribute("key").value(), entry.attribute("text").value()});
  }
  return true;
}

bool ParseCsv(const std::string& content, LocalizationText& table, const std::string& lang_key) {
  std::vector<CSVReader::Row> rows = CSVReader::Read(content);
  // The emptiness test must come first, since front() needs a row. Only the first row has to hold
  // the language's column; a later row without it gets an empty text.
  if (rows.empty() || !rows.front().contains(lang_key)) return false;
  // Cuts white space at both ends and keeps it inside: " Play now \n" loses its tail first, then
  // first stops at 1, giving "Play now". A blank text is already empty after the first loop.
  auto trimmed = [](std::string text) {
    // The characters are compared one by one, so the bytes of multi-byte UTF-8 letters never
    // match, whatever the sign of char.
    auto space = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; };
    while (!text.empty() && space(text.back())) text.pop_back();
    std::size_t first = 0;
    while (first < text.size() && space(text[first])) ++first;
    return text.substr(first);
  };
  // A row without a key is kept as an entry with an empty key, so the table has as many entries as
  // there are rows.
  for (const auto& row : rows) {
    auto key = row.find("Keys");
    auto text = row.find(lang_key);
    table.data.push_back({key == row.end() ? std::string() : trimmed(CSVReader::ToText(key->second)),
                          text == row.end() ? std::string() : trimmed(CSVReader::ToText(text->second))});
  }
  return true;
}

}  // namespace

// An entry whose text is empty returns that empty text; defVal stands in only for a key that is
// absent.
std::string LocalizationText::Get(const std::string& key, const std::string& defVal) const {
  for (const LocalTextData& entry : data) {
    if (entry.key == key) return entry.text;
  }
  if (!defVal.empty()) return defVal;
  WYNDebugExtensions::Error(WYNDebug::Localization, "Text with key '" + key + "'  does not exist .");
  return empty;
}

bool LocalizationText::Contains(const std::string& key) const {
  for (const LocalTextData& entry : data) {
    if (entry.key == key) return true;
  }
  return false;
}

bool LocalizationText::TryParse(const std::string& content, TextFormat format,
                                std::shared_ptr<LocalizationText>& result, const std::string& lang_key) {
  // Cleared before reading, so a failure leaves the caller with no table rather than the one from
  // an earlier call.
  result.reset();
  auto table = std::make_shared<LocalizationText>();
  bool parsed = false;
  try {
    switch (format) {
      case TextFormat::JsonSingleRoot:
      case TextFormat::JsonSeveralRoot:
        parsed = ParseJson(content, *table);
        break;
      case TextFormat::XmlSingleRoot:
      case TextFormat::XmlSeveralRoot:
        parsed = ParseXml(content, *table);
        break;
      case TextFormat::Obsolete:
        parsed = ParseCsv(content, *table, lang_key);
        break;
      // Takes TextFormat::none and also numbers without an enumerator, which a stored setting can
      // hold.
      default:
        parsed = false;
        break;
    }
  } catch (const std::exception& e) {
    // Entries read before the exception go away with the local table, since parsed stays false.
    Refuse(std::string("the text cannot be read: ") + e.what());
    parsed = false;
  }
  if (parsed) result = std::move(table);
  return parsed;
}

}  // namespace content
