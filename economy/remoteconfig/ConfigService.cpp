/*
 * Brings remote configuration up to date once and gives typed access to its values. The
 * constructor activates what is there, then fetches and activates again, and State::Complete tells
 * the subscribers. Completion may arrive on another thread, so the flag and the callback list sit
 * in a shared state behind a mutex, and callbacks are posted to the main thread. The getters go
 * through Value, which throws for a missing key.
 */
#include "economy/remoteconfig/ConfigService.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

#include "engine/core/JsonReader.h"
#include "engine/core/MainThread.h"
#include "framework/utils/Utils.h"

namespace economy {
namespace {

// Runs the callbacks on the main thread next frame, each guarded.
void PostToMainThread(std::vector<engine::Action<>> callbacks) {
  if (callbacks.empty()) return;
  engine::MainThread::Post([callbacks = std::move(callbacks)] {
    for (const auto& callback : callbacks) {
      try {
        // Guarded one by one, so a callback that throws is logged and the ones after it still run.
        callback();
      } catch (...) {
        framework::Utils::LogException(std::current_exception(), "RemoteConfig");
      }
    }
  });
}

FieldValue ToFieldValue(const nlohmann::json& value) {
  if (value.is_string()) return value.get<std::string>();
  if (value.is_number_integer()) {
    // An unsigned number above the signed 64-bit range, such as 9223372036854775808, is kept as
    // text instead of wrapping to a negative value.
    if (value.is_number_unsigned() && value.get<std::uint64_t>() > std::uint64_t(std::numeric_limits<std::int64_t>::max())) {
      return value.dump();
    }
    return value.get<std::int64_t>();
  }
  if (value.is_number_float()) return value.get<double>();
  if (value.is_null()) return std::monostate{};
  // Booleans, arrays and objects end up as their JSON text, so true becomes the string "true".
  return value.dump();
}

}  // namespace

void ConfigService::State::Complete() {
  std::vector<engine::Action<>> callbacks;
  {
    std::lock_guard lock(mutex);
    done = true;
    // The flag and the swap share one lock with AddOnUpdated, so a callback is either in this
    // batch or sees done and is posted on its own.
    callbacks.swap(onUpdated);
  }
  PostToMainThread(std::move(callbacks));
}

ConfigService::ConfigService() : remote(platform::RemoteConfigService::DefaultInstance()) {
  // The requests hold the state weakly, so they do not keep it alive and do nothing once it is
  // gone.
  std::weak_ptr<State> weak = state_;
  remote.ActivateAsync([weak](bool) {
    // On the worker thread: requests are made on the main thread.
    engine::MainThread::Post([weak] {
      if (!weak.lock()) return;
      platform::RemoteConfigService::DefaultInstance().FetchAndActivateAsync([weak](bool) {
        // The fetch's outcome is ignored: done means the attempt has ended, and subscribers are
        // told after a failure as well.
        if (auto state = weak.lock()) state->Complete();
      });
    });
  });
}

void ConfigService::AddOnUpdated(engine::Action<> callback) {
  if (!callback) return;
  std::unique_lock lock(state_->mutex);
  if (state_->done) {
    lock.unlock();
    // A late subscriber is still called, but through the main thread's queue and not from inside
    // this call.
    PostToMainThread({std::move(callback)});
    return;
  }
  state_->onUpdated.push_back(std::move(callback));
}

void ConfigService::RemoveOnUpdated(const engine::Action<>& callback) {
  std::lock_guard lock(state_->mutex);
  auto& list = state_->onUpdated;
  // Removes one match, so a callback added twice needs two removals.
  if (auto it = std::find(list.begin(), list.end(), callback); it != list.end()) list.erase(it);
}

bool ConfigService::isDone() const {
  std::lock_guard lock(state_->mutex);
  return state_->done;
}

platform::RemoteConfigValue ConfigService::Value(const std::string& key) {
  auto value = remote.GetValue(key);
  if (!value) throw std::out_of_range("remote configuration has no key " + key);
  return *value;
}

std::string ConfigService::GetString(const std::string& key) { return Value(key).AsString(); }

bool ConfigService::GetBool(const std::string& key) { return Value(key).AsBool(); }

int ConfigService::GetInt(const std::string& key) {
  std::int64_t value = Value(key).AsLong();
  // A value such as 3000000000 throws here instead of being cut to a wrong int.
  if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) {
    throw std::out_of_range("remote value of " + key + " does not fit 32 bits");
  }
  return static_cast<int>(value);
}

FieldTable ConfigService::GetDictionary(const std::string& key) {
  auto doc = engine::JsonReader::ParseOrThrow(Value(key).AsString());  // throws on malformed text
  if (!doc.is_object()) throw std::invalid_argument("remote value of " + key + " is not a JSON object");
  FieldTable fields;
  // Only the top level is split into fields; a nested object stays as JSON text under its name.
  for (const auto& [name, value] : doc.items()) fields.Set(name, ToFieldValue(value));
  return fields;
}

}  // namespace economy
