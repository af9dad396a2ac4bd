#pragma once
// The preference store: ints, floats and strings under string keys (UTF-8 text, any
// characters), kept in an SQLite database file.
//
// Each key holds one typed value. A getter asked for another type than the key holds
// answers its default, as it does for a missing key; a setter of another type replaces
// both value and type.
//
// Reads and writes go to an in-memory cache. Save writes every key set or deleted since
// the last save (and a DeleteAll, if any) in one transaction, so after a crash the file
// holds either the state of the previous save or that of the new one, never a mix.
//
// The engine opens the file at start-up. Without an open file the store works in
// memory only and Save logs a warning (once) and does nothing.
// Safe to call from any thread.

#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

class PlayerPrefs {
 public:
  static void SetInt(std::string_view key, int value);
  static int GetInt(std::string_view key, int defaultValue = 0);
  static void SetFloat(std::string_view key, float value);
  static float GetFloat(std::string_view key, float defaultValue = 0.0f);
  static void SetString(std::string_view key, std::string_view value);
  static std::string GetString(std::string_view key, std::string_view defaultValue = {});

  static bool HasKey(std::string_view key);
  static void DeleteKey(std::string_view key);
  static void DeleteAll();

  // Writes the changes since the last save in one transaction. Answers true when they
  // are on disk (or there was nothing to write); on failure logs an error and keeps the
  // changes for the next Save.
  static bool Save();

  // Opens (creating it and its folders if needed) the database file and replaces the
  // cache with its contents; unsaved changes made before are dropped. A file that
  // SQLite finds corrupt or not a database, or that is no preference file of ours, is
  // renamed with the suffix ".corrupt" (and a number if that name is taken) and the
  // store starts empty. Any other failure (no permission, a read-only file or folder,
  // no file descriptors left) leaves the file exactly where it is: Open answers false
  // with an error logged saying so, and the store works in memory (holding what a
  // read-only file held) without ever writing to it.
  static bool Open(const std::filesystem::path& file);
  // Closes the file WITHOUT saving (call Save first to keep changes) and empties the
  // cache; the store then works in memory until the next Open.
  static void Close();
  static bool IsOpen();
};

}  // namespace engine
