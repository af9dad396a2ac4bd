/*
 * Records each review request as one event carrying the application identifier, appended to a file
 * under the persistent data folder, and reads that file back.
 */
#include "platform/store/StoreReview.h"

#include "engine/core/Application.h"

namespace platform {

void StoreReview::RateAndReview() {
  EventLog::Append(RequestFile(), "rate_and_review", {EventParameter::Text("application", engine::Application::Identifier())});
}

std::filesystem::path StoreReview::RequestFile() { return engine::Application::PersistentDataPath() / "store" / "review-requests.jsonl"; }
std::vector<EventRecord> StoreReview::ReadRequests() { return EventLog::Read(RequestFile()); }

}  // namespace platform
