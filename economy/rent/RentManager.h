#pragma once
// RentManager: when each rent ends. One text per rented item in the preference store,
// key = item id + "_RentExpireDate" (RentHandler::GetExpireDateKey), with a cache in
// memory for the run.
//
// Expiry texts are written in one invariant form, ISO-8601 in universal time with
// seven decimals ("2025-03-01T18:30:00.0000000Z"), so a change of the device's
// language, region or time zone never loses or shifts a rent. Reading also takes the
// binary tick form of saves and, for texts from older versions, the device-culture
// forms "M/d/yyyy H:mm:ss" (with an optional AM/PM) and "d.M.yyyy H:mm:ss" in local time.
//
// Dates handed out are local times; a rent runs while its expiry is not earlier than
// now (the expiry second itself still counts). Main thread only.

#include <string>
#include <string_view>

#include "engine/core/DateTime.h"
#include "engine/core/TimeSpan.h"

namespace economy {

class RentManager {
 public:
  static constexpr int InitialCacheCapacity = 32;

  RentManager() = delete;

  // A cached expiry, else the stored one (then cached); false when there is none or it
  // cannot be read. Expired dates are answered as they are.
  static bool TryGetRentExpireDate(const std::string& key, engine::DateTime& expiry);
  // The rent runs now. An expired cached expiry is dropped from the cache; an expired
  // stored one is not cached. The stored record stays either way.
  static bool IsRented(const std::string& key);
  // Refuses an expiry earlier than now and a key whose cached rent still runs (a rent
  // that ended is dropped first); otherwise caches and writes it. The store is not saved.
  static bool AddRentExpireDate(const std::string& key, engine::DateTime expiry);
  // Deletes the stored record and the cached value; true when either existed.
  static bool RemoveRentExpireDate(const std::string& key);
  // The same, handing back the removed expiry; false without deleting anything when the
  // stored text cannot be read.
  static bool RemoveRentExpireDate(const std::string& key, engine::DateTime& expiry);
  // The time the rent still runs (expiry minus now); zero and false when there is no
  // running rent.
  static bool TryGetTimeLeft(const std::string& key, engine::TimeSpan& timeLeft);

  // The stored form of an expiry.
  static std::string FormatExpireDate(engine::DateTime expiry);
  // Any of the readable forms; the expiry in universal time.
  static bool ParseExpireDate(std::string_view text, engine::DateTime& expiryUtc);
};

}  // namespace economy
