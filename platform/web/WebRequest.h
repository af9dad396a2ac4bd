#pragma once
// WebRequest: one HTTP(S) GET of the game's web client. Made and sent on the main
// thread; the transfer runs on the client's worker thread, and everything the game can
// see of it (done, response code, headers, body, error) changes on the main thread
// only, at the start of a frame, where the completion callback is called too. A
// routine can co_await the request (it is an engine::AsyncOperation).
//
// Certificates of HTTPS servers are always checked against the trusted roots and the
// host name (or the IP address of an address-only host); nothing turns that off.
//
//   auto request = platform::WebRequest::Get("https://host/texts/english.json");
//   request->SetTimeout(20).SetMaxBytes(1 << 20).Send([](platform::WebRequest& r) {
//     if (r.Result() == platform::WebResult::Success) Use(r.Text());
//   });

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/AsyncOperation.h"
#include "platform/web/WebResponse.h"

namespace platform {

class WebRequest : public engine::AsyncOperation, public std::enable_shared_from_this<WebRequest> {
 public:
  using Completion = std::function<void(WebRequest&)>;

  static std::shared_ptr<WebRequest> Get(std::string url);

  // Options, before Send.
  WebRequest& SetRequestHeader(std::string name, std::string value);
  // Seconds for the whole transfer (0: no limit) and for connecting.
  WebRequest& SetTimeout(double seconds);
  WebRequest& SetConnectTimeout(double seconds);
  // The largest body accepted; a longer one fails the request.
  WebRequest& SetMaxBytes(std::int64_t bytes);

  // Starts the transfer; `onComplete` is called once on the main thread when it ends,
  // also when it fails or is aborted. A request is sent once; later calls are ignored.
  // Main thread only, while the engine runs.
  void Send(Completion onComplete = {});
  // Stops the transfer; the request completes as Aborted in the next frame.
  void Abort();

  const std::string& Url() const { return options_.url; }
  const WebRequestOptions& Options() const { return options_; }
  bool IsSent() const { return sent_; }

  // Share of the body received (0..1; 0 while the length is unknown), and its bytes,
  // updated each frame while the transfer runs.
  float DownloadProgress() const { return downloadProgress_; }
  std::int64_t DownloadedBytes() const { return downloadedBytes_; }

  // The outcome, once done (InProgress before).
  WebResult Result() const { return response_.result; }
  long ResponseCode() const { return response_.responseCode; }
  // Empty on success; otherwise what went wrong, in words.
  const std::string& Error() const { return response_.error; }
  const std::string& Text() const { return response_.body; }
  std::string GetResponseHeader(std::string_view name) const { return response_.GetHeader(name); }
  const WebResponse& Response() const { return response_; }
  // The body cut to a length fit for a log line.
  std::string TextForLog(std::size_t maxBytes = WebResponse::kLogExcerptBytes) const {
    return WebResponse::Excerpt(response_.body, maxBytes);
  }

  explicit WebRequest(std::string url);

 private:
  friend class WebClient;
  // Main thread: the worker's live figures and the end of the transfer.
  void Publish(std::int64_t received, std::int64_t total);
  void Complete(WebResponse response);

  WebRequestOptions options_;
  WebResponse response_;
  Completion onComplete_;
  bool sent_ = false;
  float downloadProgress_ = 0.0f;
  std::int64_t downloadedBytes_ = 0;
  std::shared_ptr<std::atomic<bool>> cancel_ = std::make_shared<std::atomic<bool>>(false);
};

}  // namespace platform
