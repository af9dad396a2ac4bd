#pragma once
// What a GET asks for and what it got: the plain records of the web client, shared by
// its asynchronous requests (WebRequest) and its blocking transfers (WebClient::Perform).

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {

enum class WebResult : int {
  InProgress = 0,
  Success = 1,
  ConnectionError = 2,  // no answer: address, connection, certificate, time-out, cut transfer
  ProtocolError = 3,    // the server answered with an HTTP error status
  Aborted = 4,
  TooLarge = 5,  // the body went past the request's byte limit
};

struct WebRequestOptions {
  static constexpr std::int64_t kDefaultMaxBytes = 32 * 1024 * 1024;

  std::string url;
  std::vector<std::pair<std::string, std::string>> headers;
  double timeoutSeconds = 30.0;  // the whole transfer; 0: no limit
  double connectTimeoutSeconds = 15.0;
  std::int64_t maxBytes = kDefaultMaxBytes;
};

struct WebResponse {
  // Bodies shown in log lines are cut to this many bytes.
  static constexpr std::size_t kLogExcerptBytes = 256;

  WebResult result = WebResult::InProgress;
  long responseCode = 0;
  std::string error;  // empty on success
  std::string body;
  std::vector<std::pair<std::string, std::string>> headers;  // of the last response, in order
  std::int64_t downloadedBytes = 0;
  std::int64_t contentLength = -1;  // as announced; -1 when unknown

  // The first header of that name, ignoring case; empty when there is none.
  std::string GetHeader(std::string_view name) const;

  // The text cut to at most maxBytes, on a whole UTF-8 character, with line breaks and
  // other control characters shown as blanks; a cut text ends with "... (N bytes)".
  static std::string Excerpt(std::string_view text, std::size_t maxBytes = kLogExcerptBytes);
};

}  // namespace platform
