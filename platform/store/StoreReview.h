#pragma once
// StoreReview: the store's own in-app review flow (rate and review). Here each request
// is recorded in "store/review-requests.jsonl" of the data folder (the format of
// EventLog). Main thread only.

#include <filesystem>
#include <vector>

#include "platform/EventLog.h"

namespace platform {

class StoreReview {
 public:
  static void RateAndReview();
  static std::filesystem::path RequestFile();
  static std::vector<EventRecord> ReadRequests();
};

}  // namespace platform
