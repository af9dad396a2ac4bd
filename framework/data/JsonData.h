#pragma once
// JsonData: records saved and loaded as JSON text, in the preference store or in
// files, and lists of typed custom parameters.
//
// A record type gives its fields with JSON_RECORD (framework/data/JsonRecord.h):
// keys are the field names as written (a leading m_ kept), in declaration order,
// and keys missing from stored text leave the fields at their defaults. Output is
// compact.
//
// Typed custom parameters store {"Key":"<type name>","Value":"<record JSON>"}; the
// type is resolved only through the names registered with RegisterType, never from
// the stored text alone.

#include <any>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <typeindex>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Debug.h"
#include "engine/core/JsonReader.h"
#include "engine/core/PlayerPrefs.h"
#include "framework/data/JsonRecord.h"

namespace framework {

class JsonData {
 public:
  struct KeyValuePair {
    std::string Key;    // the record type's registered name
    std::string Value;  // the record's JSON text
  };

  template <typename T>
  static T CreateEmptyInstance() {
    return T{};
  }

  // Records keep their declaration order.
  using Json = nlohmann::ordered_json;

  template <typename T>
  static std::string ToJson(const T& record) {
    return Json(record).dump();
  }

  // Writes the record under the key (the caller decides when the store is saved).
  template <typename T>
  static void Save(const std::string& prefsKey, const T& record) {
    engine::PlayerPrefs::SetString(prefsKey, ToJson(record));
  }

  // Suffix of the key under which a stored record that did not read whole is kept.
  static constexpr const char* CorruptSuffix = "_corrupt";

  // The record under the key; a missing key or empty text gives a fresh record, and
  // so does text that does not parse or is not of the record's shape. Stored text that
  // did not read whole (a fresh record, or fields left at their defaults) is logged as
  // an error and kept under the key plus "_corrupt" before anything replaces it.
  template <typename T>
  static T Load(const std::string& prefsKey) {
    std::string text = engine::PlayerPrefs::GetString(prefsKey);
    if (text.empty()) return CreateEmptyInstance<T>();
    T record{};
    const long long refusedBefore = engine::JsonReader::RefusedFields();
    const bool parsed = Parse(text, record);
    if (parsed && engine::JsonReader::RefusedFields() == refusedBefore) return record;
    KeepCorruptCopy(prefsKey, text, parsed);
    return parsed ? record : CreateEmptyInstance<T>();
  }

  // Appends ".json" unless the path contains it, creates the folder, replaces the file.
  template <typename T>
  static bool SaveToFile(const std::string& fullpath, const T& record) {
    return WriteFile(WithJsonExtension(fullpath), ToJson(record));
  }
  template <typename T>
  static bool SaveToFile(const std::string& path, const std::string& fileName, const T& record) {
    return SaveToFile(Join(path, fileName), record);
  }

  // A missing file logs "Cannot load game data! <path>" and gives a fresh record.
  template <typename T>
  static T LoadFile(const std::string& path, const std::string& fileName) {
    std::string full = Join(path, WithJsonExtension(fileName));
    std::string text;
    if (!ReadFile(full, text)) {
      engine::Debug::Log("Cannot load game data! " + full);
      return CreateEmptyInstance<T>();
    }
    return ParseFileText<T>(full, text);
  }
  template <typename T>
  static T LoadFileAtPath(const std::string& path) {
    std::string text;
    if (!ReadFile(path, text)) return CreateEmptyInstance<T>();
    return ParseFileText<T>(path, text);
  }

  // ---- typed records ----

  template <typename T>
  static void RegisterType(const std::string& name) {
    auto& r = Registry();
    r.names[std::type_index(typeid(T))] = name;
    r.parsers[name] = [](const std::string& json) -> std::any {
      return engine::JsonReader::ParseOrThrow<Json>(json).template get<T>();
    };
  }

  template <typename T>
  static std::string SerializeObjectWithType(const T& record) {
    return Json{{"Key", TypeName<T>()}, {"Value", ToJson(record)}}.dump();
  }

  // The record of a typed entry as its registered type. An unknown name throws
  // std::invalid_argument; malformed text throws nlohmann::json::exception.
  static std::any DeserializeObjectWithType(const std::string& json);

  // Replaces the first entry holding a T, or appends one; answers the same list.
  template <typename T>
  static std::vector<std::string>& AddOrUpdateCustomParam(std::vector<std::string>& customParams, const T& param) {
    std::string typed = SerializeObjectWithType(param);
    for (auto& entry : customParams) {
      if (IsOfType<T>(entry)) {
        entry = typed;
        return customParams;
      }
    }
    customParams.push_back(typed);
    return customParams;
  }

  // The first entry holding a T, else a fresh T. An entry that does not parse throws.
  template <typename T>
  static T TryGetCustomParam(const std::vector<std::string>& customParams) {
    for (auto& entry : customParams) {
      if (IsOfType<T>(entry)) return std::any_cast<T>(DeserializeObjectWithType(entry));
    }
    return CreateEmptyInstance<T>();
  }
  template <typename T>
  static T TryGetCustomParam(const std::string& customParam) {
    if (IsOfType<T>(customParam)) return std::any_cast<T>(DeserializeObjectWithType(customParam));
    return CreateEmptyInstance<T>();
  }
  // Plain JSON (not typed) into T: false and a default T on a syntax or mapping error.
  template <typename T>
  static bool TryGetCustomParam(const std::string& jsonString, T& result) {
    if (Parse(jsonString, result)) return true;
    result = T{};
    return false;
  }

  template <typename T>
  static const std::string& TypeName() {
    auto& names = Registry().names;
    auto it = names.find(std::type_index(typeid(T)));
    if (it == names.end()) throw std::invalid_argument(std::string("JsonData: record type not registered: ") + typeid(T).name());
    return it->second;
  }

 private:
  struct TypeRegistry {
    std::map<std::type_index, std::string> names;
    std::map<std::string, std::function<std::any(const std::string&)>> parsers;
  };
  static TypeRegistry& Registry();

  // False for text that is not JSON, nests too deep, or does not fit T (a mapping
  // error or a size past the record's bounds).
  template <typename T>
  static bool Parse(const std::string& text, T& out) {
    auto doc = engine::JsonReader::Parse<Json>(text);
    if (!doc) return false;
    try {
      out = doc->template get<T>();
      return true;
    } catch (const nlohmann::json::exception&) {
      return false;
    } catch (const std::length_error&) {
      return false;
    }
  }

  static void KeepCorruptCopy(const std::string& prefsKey, const std::string& text, bool partly);

  template <typename T>
  static T ParseFileText(const std::string& path, const std::string& text) {
    T record{};
    if (Parse(text, record)) return record;
    engine::Debug::LogError("JsonData: the file " + path + " is corrupt; using a fresh record");
    return CreateEmptyInstance<T>();
  }

  // True when the typed entry names T. Malformed entries throw.
  template <typename T>
  static bool IsOfType(const std::string& entry) {
    return ParsePair(entry).Key == TypeName<T>();
  }

  static KeyValuePair ParsePair(const std::string& json);
  static std::string WithJsonExtension(const std::string& path);
  static std::string Join(const std::string& folder, const std::string& file);
  static bool WriteFile(const std::string& path, const std::string& text);
  static bool ReadFile(const std::string& path, std::string& text);
};

// JsonHelper: a top-level list stored as {"data":[...]}.
class JsonHelper {
 public:
  template <typename T>
  static std::string ToJson(const std::vector<T>& items) {
    return JsonData::Json{{"data", items}}.dump();
  }
  // The list in the "data" field; empty (and logged) when the text does not hold one.
  template <typename T>
  static std::vector<T> FromJson(const std::string& json) {
    auto doc = engine::JsonReader::Parse<JsonData::Json>(json);
    try {
      if (doc && doc->contains("data")) return (*doc)["data"].template get<std::vector<T>>();
    } catch (const nlohmann::json::exception&) {
    } catch (const std::length_error&) {
    }
    engine::Debug::LogError("JsonHelper: no list in the given text");
    return {};
  }
};

}  // namespace framework
