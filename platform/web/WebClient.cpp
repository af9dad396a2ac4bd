/*
 * Runs HTTP and HTTPS requests through libcurl, either blocking on the calling thread or on one
 * worker thread per engine run. Both ways set up a Transfer with Configure, let the callbacks fill
 * it, and close it with Finish, which sorts the outcome. An asynchronous request passes through a
 * mutex-guarded queue to the worker, and its ended Transfer comes back through a second queue that
 * the main thread empties once a frame. Cancelling is an atomic flag that the worker and libcurl's
 * progress callback look at.
 */
#include "platform/web/WebClient.h"

#include <curl/curl.h>
#include <openssl/err.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>

#include <algorithm>
#include <cctype>
#include <deque>
#include <fstream>
#include <iterator>
#include <map>
#include <mutex>
#include <thread>

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/MainThread.h"
#include "engine/core/RunState.h"
#include "platform/web/WebRequest.h"

namespace platform {
namespace {

constexpr const char* Prefix = "WebClient: ";

// ---- process-wide settings ----

std::mutex& TestCaMutex() {
  static std::mutex mutex;
  return mutex;
}
std::string& TestCaPem() {
  static std::string pem;
  return pem;
}

void GlobalInit() {
  static std::once_flag ready;
  // libcurl's global set-up must happen once before the first handle; call_once also makes a
  // second thread wait until it has finished.
  std::call_once(ready, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// The size test keeps std::equal inside text, and the casts are needed because std::tolower is
// undefined for negative char values.
bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() && std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
           return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
         });
}

std::string Trim(std::string_view text) {
  auto space = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  while (!text.empty() && space(text.front())) text.remove_prefix(1);
  while (!text.empty() && space(text.back())) text.remove_suffix(1);
  return std::string(text);
}

WebResponse Failure(WebResult result, std::string error) {
  WebResponse response;
  response.result = result;
  response.error = std::move(error);
  return response;
}

// ---- one transfer ----

// Figures the worker writes while a transfer runs and the main thread reads each frame.
struct LiveFigures {
  std::atomic<std::int64_t> received{0};
  std::atomic<std::int64_t> total{0};
};

// Everything one request needs from set-up to result. libcurl holds raw pointers to this object
// and to its error buffer, so it can be neither copied nor moved and changes threads only inside a
// unique_ptr. One thread works on it at a time; just the cancel flag and the live figures are
// shared.
struct Transfer {
  WebRequestOptions options;
  const std::atomic<bool>* cancel = nullptr;
  std::shared_ptr<std::atomic<bool>> cancelOwner;  // keeps an asynchronous request's flag alive
  std::shared_ptr<LiveFigures> figures = std::make_shared<LiveFigures>();
  long long id = 0;

  CURL* easy = nullptr;
  curl_slist* headerList = nullptr;
  char errorBuffer[CURL_ERROR_SIZE] = {};
  // The transfer's own copy, since libcurl reads it through a pointer later, when another thread
  // may be replacing the shared text.
  std::string testCaPem;
  std::string statusLine;
  bool tooLarge = false;
  WebResponse response;

  Transfer() = default;
  Transfer(const Transfer&) = delete;
  Transfer& operator=(const Transfer&) = delete;
  ~Transfer() {
    if (easy) curl_easy_cleanup(easy);
    if (headerList) curl_slist_free_all(headerList);
  }

  bool Cancelled() const { return cancel && cancel->load(); }
};

size_t OnBody(char* data, size_t size, size_t count, void* user) {
  auto* t = static_cast<Transfer*>(user);
  size_t bytes = size * count;
  // Checked before appending, so the body never exceeds the cap: with maxBytes 100 and 90 bytes
  // held, a chunk of 10 is taken and one of 11 ends the transfer.
  if (static_cast<std::int64_t>(t->response.body.size() + bytes) > t->options.maxBytes) {
    t->tooLarge = true;
    return 0;  // ends the transfer with a write error
  }
  t->response.body.append(data, bytes);
  t->figures->received.store(static_cast<std::int64_t>(t->response.body.size()));
  return bytes;
}

size_t OnHeader(char* data, size_t size, size_t count, void* user) {
  auto* t = static_cast<Transfer*>(user);
  size_t bytes = size * count;
  std::string_view line(data, bytes);
  if (line.starts_with("HTTP/")) {  // a new response (after a redirect or a 100 Continue)
    t->statusLine = Trim(line);
    // Headers of a redirect must not mix with those of the final answer, which GetHeader searches.
    t->response.headers.clear();
  } else if (auto colon = line.find(':'); colon != std::string_view::npos) {
    // The first colon splits name from value, so a URL in the value keeps its own colons.
    t->response.headers.emplace_back(Trim(line.substr(0, colon)), Trim(line.substr(colon + 1)));
  }
  return bytes;
}

// libcurl calls this even while no data arrives, which lets a cancelled request stop while the
// server is silent. A non-zero answer ends the transfer with CURLE_ABORTED_BY_CALLBACK.
int OnProgress(void* user, curl_off_t dltotal, curl_off_t, curl_off_t, curl_off_t) {
  auto* t = static_cast<Transfer*>(user);
  if (dltotal > 0) t->figures->total.store(static_cast<std::int64_t>(dltotal));
  return t->Cancelled() ? 1 : 0;
}

// Adds the certificates of the PEM text to the roots already in this SSL context. One added
// certificate is enough to go on; with none the connection fails.
CURLcode AddTestCa(CURL*, void* sslContext, void* user) {
  const auto* pem = static_cast<const std::string*>(user);
  X509_STORE* store = SSL_CTX_get_cert_store(static_cast<SSL_CTX*>(sslContext));
  BIO* bio = BIO_new_mem_buf(pem->data(), static_cast<int>(pem->size()));
  if (!bio || !store) {
    if (bio) BIO_free(bio);
    return CURLE_SSL_CERTPROBLEM;
  }
  int added = 0;
  while (X509* cert = PEM_read_bio_X509(bio, nullptr, nullptr, nullptr)) {
    added += X509_STORE_add_cert(store, cert) == 1;
    X509_free(cert);
  }
  ERR_clear_error();  // the end of the PEM text reads as an error
  BIO_free(bio);
  return added > 0 ? CURLE_OK : CURLE_SSL_CERTPROBLEM;
}

// Makes the transfer's handle; false (with the response filled) when the address is refused.
bool Configure(Transfer& t) {
  const std::string& url = t.options.url;
  bool https = StartsWithNoCase(url, "https://");
  if (!https && !StartsWithNoCase(url, "http://")) {
    t.response.result = WebResult::ConnectionError;
    t.response.error = "only http:// and https:// addresses are supported";
    return false;
  }
  t.easy = curl_easy_init();
  if (!t.easy) {
    t.response.result = WebResult::ConnectionError;
    t.response.error = "cannot start an HTTP request";
    return false;
  }
  CURL* e = t.easy;
  curl_easy_setopt(e, CURLOPT_URL, url.c_str());
  curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
  // A request that began on https cannot be redirected down to plain http.
  curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, https ? "https" : "http,https");
  curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(e, CURLOPT_MAXREDIRS, 5L);
  curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
  curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t.errorBuffer);
  if (t.options.timeoutSeconds > 0) {
    // libcurl takes whole milliseconds: 2.5 seconds become 2500. Zero or less leaves its default,
    // which is no limit on the whole transfer.
    curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, static_cast<long>(t.options.timeoutSeconds * 1000.0));
  }
  if (t.options.connectTimeoutSeconds > 0) {
    curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(t.options.connectTimeoutSeconds * 1000.0));
  }
  // This refuses a response whose announced length is over the cap; OnBody catches the ones that
  // announce none.
  curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(t.options.maxBytes));
  curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, OnBody);
  curl_easy_setopt(e, CURLOPT_WRITEDATA, &t);
  curl_easy_setopt(e, CURLOPT_HEADERFUNCTION, OnHeader);
  curl_easy_setopt(e, CURLOPT_HEADERDATA, &t);
  curl_easy_setopt(e, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(e, CURLOPT_XFERINFOFUNCTION, OnProgress);
  curl_easy_setopt(e, CURLOPT_XFERINFODATA, &t);
  curl_easy_setopt(e, CURLOPT_PRIVATE, &t);
  curl_easy_setopt(e, CURLOPT_USERAGENT, engine::Application::ProductName().c_str());
  for (const auto& [name, value] : t.options.headers) {
    t.headerList = curl_slist_append(t.headerList, (name + ": " + value).c_str());
  }
  if (t.headerList) curl_easy_setopt(e, CURLOPT_HTTPHEADER, t.headerList);
  {
    std::lock_guard lock(TestCaMutex());
    t.testCaPem = TestCaPem();
  }
  if (https && !t.testCaPem.empty()) {
    // A store of roots shared between handles must not learn the test CA for good.
    curl_easy_setopt(e, CURLOPT_CA_CACHE_TIMEOUT, 0L);
    curl_easy_setopt(e, CURLOPT_SSL_CTX_DATA, &t.testCaPem);
    if (curl_easy_setopt(e, CURLOPT_SSL_CTX_FUNCTION, AddTestCa) != CURLE_OK) {
      engine::Debug::LogWarning(engine::Str(Prefix, "this libcurl cannot add the test CA"));
    }
  }
  return true;
}

// Fills the response once the transfer has ended with `code`.
void Finish(Transfer& t, CURLcode code) {
  WebResponse& r = t.response;
  curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &r.responseCode);
  curl_off_t length = -1;
  curl_easy_getinfo(t.easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
  r.contentLength = length;
  // Taken before a failure clears the body, so a broken transfer still reports how far it came.
  r.downloadedBytes = static_cast<std::int64_t>(r.body.size());
  if (code == CURLE_OK) {
    // libcurl counts a complete HTTP answer as success whatever its status, so statuses from 400
    // up are sorted out here. Their body is kept, unlike that of a broken transfer.
    if (r.responseCode >= 400) {
      r.result = WebResult::ProtocolError;
      r.error = t.statusLine.empty() ? engine::Str("HTTP ", r.responseCode) : t.statusLine;
    } else {
      r.result = WebResult::Success;
    }
    return;
  }
  // Tested first, because OnBody's refusal arrives here as an ordinary write error.
  if (t.tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
    r.result = WebResult::TooLarge;
    r.error = engine::Str("the response is larger than ", t.options.maxBytes, " bytes");
  } else if (code == CURLE_ABORTED_BY_CALLBACK && t.Cancelled()) {
    r.result = WebResult::Aborted;
    r.error = "Request aborted";
  } else {
    r.result = WebResult::ConnectionError;
    std::string detail = t.errorBuffer;
    r.error = detail.empty() ? curl_easy_strerror(code) : engine::Str(curl_easy_strerror(code), ": ", detail);
  }
  r.body.clear();  // part of a body is no body
}

// ---- the worker of asynchronous requests ----

struct Shared {
  std::mutex mutex;
  std::deque<std::unique_ptr<Transfer>> incoming;
  std::vector<std::unique_ptr<Transfer>> finished;
  std::atomic<bool> stopping{false};
  std::atomic<int> active{0};
  // Made before the thread starts and cleaned up after it is joined. In between the worker alone
  // drives it; curl_multi_wakeup is the one multi call meant for other threads.
  CURLM* multi = nullptr;

  void Wake() {
    if (multi) curl_multi_wakeup(multi);
  }

  // The worker's loop: take in new transfers, drop cancelled ones, let libcurl move data, collect
  // what ended, then sleep. Transfers still running when it stops are destroyed without a result.
  void Run() {
    std::map<CURL*, std::unique_ptr<Transfer>> running;
    auto done = [&](std::unique_ptr<Transfer> t) {
      std::lock_guard lock(mutex);
      finished.push_back(std::move(t));
    };
    while (!stopping) {
      std::deque<std::unique_ptr<Transfer>> fresh;
      {
        std::lock_guard lock(mutex);
        fresh.swap(incoming);
      }
      for (auto& t : fresh) {
        if (!Configure(*t) || t->Cancelled()) {
          if (t->Cancelled()) t->response = Failure(WebResult::Aborted, "Request aborted");
          done(std::move(t));
          continue;
        }
        curl_multi_add_handle(multi, t->easy);
        CURL* easy = t->easy;
        running.emplace(easy, std::move(t));
      }
      for (auto it = running.begin(); it != running.end();) {
        if (!it->second->Cancelled()) {
          ++it;
          continue;
        }
        curl_multi_remove_handle(multi, it->first);
        // The code the progress callback would have led to, so that Finish reports Aborted.
        Finish(*it->second, CURLE_ABORTED_BY_CALLBACK);
        done(std::move(it->second));
        it = running.erase(it);
      }
      active = static_cast<int>(running.size());
      int still = 0;
      curl_multi_perform(multi, &still);
      int queued = 0;
      while (CURLMsg* msg = curl_multi_info_read(multi, &queued)) {
        if (msg->msg != CURLMSG_DONE) continue;
        auto it = running.find(msg->easy_handle);
        if (it == running.end()) continue;
        // Copied first, because removing the handle invalidates the message.
        CURLcode code = msg->data.result;
        curl_multi_remove_handle(multi, it->first);
        Finish(*it->second, code);
        done(std::move(it->second));
        running.erase(it);
      }
      active = static_cast<int>(running.size());
      // Sleeps until a socket is ready, a Wake arrives or 100 ms pass.
      curl_multi_poll(multi, nullptr, 0, 100, nullptr);
    }
    // A handle must leave the multi before it is cleaned up, which happens when the map is
    // destroyed.
    for (auto& [easy, t] : running) curl_multi_remove_handle(multi, easy);
    active = 0;
  }
};

}  // namespace

// The main thread's side, for one engine run.
struct WebClient::Worker {
  struct Pending {
    std::shared_ptr<WebRequest> request;
    std::shared_ptr<LiveFigures> figures;
  };

  std::shared_ptr<Shared> shared = std::make_shared<Shared>();
  std::thread worker;
  std::map<long long, Pending> pending;
  long long nextId = 1;

  Worker() {
    GlobalInit();
    shared->multi = curl_multi_init();
    worker = std::thread([s = shared] { s->Run(); });
    engine::Engine::AddFrameHook(engine::FramePhase::Input, [] { engine::RunState<Worker>().HandBack(); });
  }
  // The order matters: the flag is set before the wake, the join ends the worker's use of the
  // multi, and only then are the leftover transfers and the multi freed. Requests still pending
  // get no callback from here.
  ~Worker() {
    shared->stopping = true;
    shared->Wake();
    if (worker.joinable()) worker.join();
    {
      std::lock_guard lock(shared->mutex);
      shared->incoming.clear();
      shared->finished.clear();
    }
    curl_multi_cleanup(shared->multi);
    shared->multi = nullptr;
  }
  Worker(const Worker&) = delete;
  Worker& operator=(const Worker&) = delete;

  // Once a frame: live figures of the running requests, then the ended ones.
  void HandBack() {
    if (pending.empty()) return;
    for (auto& [id, p] : pending) Publish(*p.request, p.figures->received.load(), p.figures->total.load());
    std::vector<std::unique_ptr<Transfer>> ended;
    {
      std::lock_guard lock(shared->mutex);
      // Taken out under the lock and completed after it, because a callback that sends another
      // request needs the same mutex in Start.
      ended.swap(shared->finished);
    }
    for (auto& t : ended) {
      auto it = pending.find(t->id);
      if (it == pending.end()) continue;
      std::shared_ptr<WebRequest> request = std::move(it->second.request);
      // Erased before the callback, which can add to pending; the local pointer keeps the request
      // alive through the call.
      pending.erase(it);
      Complete(*request, std::move(t->response));
    }
  }
};

WebResponse WebClient::Perform(const WebRequestOptions& options, const std::atomic<bool>* cancel) {
  GlobalInit();
  Transfer t;
  t.options = options;
  t.cancel = cancel;
  if (!Configure(t)) return std::move(t.response);
  CURLcode code = curl_easy_perform(t.easy);
  Finish(t, code);
  return std::move(t.response);
}

// An empty path clears the CA; an unreadable file clears it too and logs an error. Transfers copy
// the text when they are configured, so the running ones keep what they had.
void WebClient::SetTestTrustedCaFile(const std::filesystem::path& pemFile) {
  std::string pem;
  if (!pemFile.empty()) {
    std::ifstream in(pemFile, std::ios::binary);
    pem.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (pem.empty()) engine::Debug::LogError(engine::Str(Prefix, "cannot read the test CA file ", pemFile.string()));
  }
  std::lock_guard lock(TestCaMutex());
  TestCaPem() = std::move(pem);
}

// Counts from Start until the result is handed back, so a transfer that has already ended still
// counts until the main thread collects it.
int WebClient::ActiveRequests() {
  if (!engine::Engine::IsInitialized()) return 0;
  auto& run = engine::RunState<WebClient::Worker>();
  return static_cast<int>(run.pending.size());
}

void WebClient::Publish(WebRequest& request, std::int64_t received, std::int64_t total) {
  request.Publish(received, total);
}
void WebClient::Complete(WebRequest& request, WebResponse response) { request.Complete(std::move(response)); }

void WebClient::Start(const std::shared_ptr<WebRequest>& request) {
  auto& run = engine::RunState<WebClient::Worker>();
  auto t = std::make_unique<Transfer>();
  t->options = request->options_;
  t->cancelOwner = request->cancel_;
  t->cancel = request->cancel_.get();
  t->id = run.nextId++;
  // Must come before the move below empties the pointer; the figures stay shared with the worker.
  run.pending[t->id] = {request, t->figures};
  {
    std::lock_guard lock(run.shared->mutex);
    run.shared->incoming.push_back(std::move(t));
  }
  run.shared->Wake();
}

// ---- WebRequest ----

std::shared_ptr<WebRequest> WebRequest::Get(std::string url) { return std::make_shared<WebRequest>(std::move(url)); }

WebRequest::WebRequest(std::string url) { options_.url = std::move(url); }

WebRequest& WebRequest::SetRequestHeader(std::string name, std::string value) {
  options_.headers.emplace_back(std::move(name), std::move(value));
  return *this;
}
WebRequest& WebRequest::SetTimeout(double seconds) {
  options_.timeoutSeconds = seconds;
  return *this;
}
WebRequest& WebRequest::SetConnectTimeout(double seconds) {
  options_.connectTimeoutSeconds = seconds;
  return *this;
}
WebRequest& WebRequest::SetMaxBytes(std::int64_t bytes) {
  options_.maxBytes = bytes;
  return *this;
}

// Only the first call counts. A refused call still completes: the callback then runs inside Send,
// on the caller's thread, rather than in a later frame.
void WebRequest::Send(Completion onComplete) {
  if (sent_) return;
  sent_ = true;
  onComplete_ = std::move(onComplete);
  if (!engine::Engine::IsInitialized() || !engine::MainThread::IsMainThread()) {
    engine::Debug::LogError(engine::Str(Prefix, "requests are sent on the main thread of a running engine"));
    Complete(Failure(WebResult::ConnectionError, "the web client is not running"));
    return;
  }
  WebClient::Start(shared_from_this());
}

// Only raises the flag; the callback comes in a later frame, once the worker has handed the
// Transfer back. When called before Send, the request ends as Aborted as soon as the worker takes
// it up.
void WebRequest::Abort() {
  if (IsDone()) return;
  cancel_->store(true);
  if (sent_ && engine::Engine::IsInitialized()) engine::RunState<WebClient::Worker>().shared->Wake();
}

// With 300 of 1200 bytes the progress is 0.25; while the total is unknown it stays at 0.
void WebRequest::Publish(std::int64_t received, std::int64_t total) {
  downloadedBytes_ = received;
  downloadProgress_ =
      total > 0 ? std::clamp(static_cast<float>(received) / static_cast<float>(total), 0.0f, 1.0f) : 0.0f;
  SetProgress(downloadProgress_);
}

void WebRequest::Complete(WebResponse response) {
  response_ = std::move(response);
  downloadedBytes_ = response_.downloadedBytes;
  if (response_.result == WebResult::Success) {
    downloadProgress_ = 1.0f;
  } else if (response_.contentLength > 0) {
    // A failed request shows how far it came; without a known length the last published figure
    // stays.
    downloadProgress_ =
        std::clamp(static_cast<float>(downloadedBytes_) / static_cast<float>(response_.contentLength), 0.0f, 1.0f);
  }
  Finish();
  if (onComplete_) {
    Completion call = std::move(onComplete_);
    try {
      call(*this);
    } catch (...) {
      engine::Debug::LogException(std::current_exception());
    }
  }
}

// ---- WebResponse ----

std::string WebResponse::GetHeader(std::string_view name) const {
  for (const auto& [key, value] : headers) {
    // Equal sizes turn the prefix test into a full match, so "Content" does not find
    // "Content-Type". The first header of a name wins.
    if (key.size() == name.size() && StartsWithNoCase(key, name)) return value;
  }
  return {};
}

// Shortens text to a single line. With maxBytes 5, "abcdéf" would be cut inside the two-byte é, so
// the cut backs up to 4 and gives "abcd... (7 bytes)"; the note comes on top of the limit.
std::string WebResponse::Excerpt(std::string_view text, std::size_t maxBytes) {
  std::size_t cut = text.size();
  if (cut > maxBytes) {
    cut = maxBytes;
    // Back up to the first byte of a UTF-8 character.
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
  }
  std::string out(text.substr(0, cut));
  for (char& c : out) {
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = ' ';
  }
  if (cut < text.size()) out += engine::Str("... (", text.size(), " bytes)");
  return out;
}

}  // namespace platform
