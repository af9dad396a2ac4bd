#pragma once
// WebClient: the game's one HTTP client, on libcurl. Plain "http://" and "https://"
// only; an HTTPS answer is accepted only with a certificate chain that leads to a
// trusted root and names the host contacted (its IP address for an address-only host).
// Redirects are followed up to five times, never from HTTPS to plain HTTP.
//
// Asynchronous requests (WebRequest) run on one worker thread that the client starts
// on first use after Engine::Init and stops at Engine::Shutdown, dropping unfinished
// transfers without calling them back. Their results reach the main thread through a
// frame hook at the start of each frame. Perform runs one transfer on the calling
// thread, for services that already have a worker of their own.

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <memory>

#include "platform/web/WebResponse.h"

namespace platform {

class WebRequest;

class WebClient {
 public:
  // One transfer, on the calling thread; `cancel` (optional) aborts it when set.
  static WebResponse Perform(const WebRequestOptions& options, const std::atomic<bool>* cancel = nullptr);

  // One more trusted CA certificate (a PEM file), on top of the system's roots, for
  // every later transfer; an empty path removes it. Tests use it, and the program's
  // --content-ca for the local content host. It adds trust and never weakens a check.
  static void SetTestTrustedCaFile(const std::filesystem::path& pemFile);

  // Transfers the worker runs at this moment (sent, not yet handed back).
  static int ActiveRequests();

 private:
  friend class WebRequest;
  struct Worker;
  static void Start(const std::shared_ptr<WebRequest>& request);
  static void Publish(WebRequest& request, std::int64_t received, std::int64_t total);
  static void Complete(WebRequest& request, WebResponse response);
};

}  // namespace platform
