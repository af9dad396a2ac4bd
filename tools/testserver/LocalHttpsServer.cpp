/*
 * Runs an HTTPS server on the loopback address with an answer set for each path. Serve, Fail and
 * Truncate write routes under one mutex; the handler copies a route under that mutex and answers
 * after letting go of it. Stalled requests, Wait and the watchdog all sleep on one condition
 * variable. Stopping is final and comes from Stop, the destructor or the watchdog when the
 * lifetime runs out.
 */
#include "tools/testserver/LocalHttpsServer.h"

#include <httplib.h>
#include <openssl/pem.h>

#include <algorithm>
#include <condition_variable>
#include <map>
#include <mutex>
#include <stdexcept>
#include <thread>

namespace tools {
namespace {

struct Route {
  enum class Kind { NotFound, Body, Status, Truncated };
  Kind kind = Kind::NotFound;
  int status = 404;
  std::string body;
  std::string contentType;
  std::size_t sentBytes = 0;
  // Independent of kind, so a path can be stalled first and given its answer while requests are
  // held.
  bool stall = false;
};

}  // namespace

struct LocalHttpsServer::Impl {
  std::unique_ptr<httplib::SSLServer> server;
  std::thread listener;
  std::thread watchdog;

  // Guards the routes, the counts, releases, stalledNow and stopping.
  mutable std::mutex mutex;
  std::condition_variable wake;
  std::map<std::string, Route> routes;
  std::map<std::string, int> counts;
  long long releases = 0;  // ReleaseStalled calls so far
  int stalledNow = 0;
  bool stopping = false;

  void Handle(const httplib::Request& req, httplib::Response& res) {
    Route route;
    {
      std::unique_lock lock(mutex);
      // Counted before any stall, so Requests includes those still held and those for unknown
      // paths.
      ++counts[req.path];
      auto it = routes.find(req.path);
      if (it != routes.end() && it->second.stall) {
        // The wait compares release counts, not the stall flag. A request that saw 2 goes on once
        // the count is 3, even if the path was stalled again before its thread woke.
        long long seen = releases;
        ++stalledNow;
        wake.wait(lock, [&] { return stopping || releases != seen; });
        --stalledNow;
        if (stopping) {
          res.status = 503;
          return;
        }
        // The wait gave up the lock, so the route is read as it stands now, with any answer set
        // meanwhile.
        it = routes.find(req.path);
      }
      if (it != routes.end()) route = it->second;
    }
    switch (route.kind) {
      case Route::Kind::NotFound:
        res.status = 404;
        res.set_content("not found", "text/plain");
        break;
      case Route::Kind::Status:
        res.status = route.status;
        res.set_content("error", "text/plain");
        break;
      case Route::Kind::Body:
        res.status = 200;
        res.set_content(route.body, route.contentType.c_str());
        break;
      case Route::Kind::Truncated: {
        res.status = 200;
        // The provider runs after Handle has returned and its route is gone, so it shares
        // ownership of the body.
        auto body = std::make_shared<std::string>(route.body);
        std::size_t sent = std::min(route.sentBytes, body->size());
        // Announces the full length but delivers only part. For a 1000-byte body with sentBytes
        // 400, the first call writes 400 bytes and the next, at offset 400, ends the connection.
        res.set_content_provider(body->size(), route.contentType.c_str(),
                                 [body, sent](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                                   if (offset >= sent) return false;  // cuts the connection
                                   sink.write(body->data() + offset, sent - offset);
                                   return true;
                                 });
        break;
      }
    }
  }

  void Stop() {
    {
      std::lock_guard lock(mutex);
      // Later callers return at once, so the watchdog, Stop and the destructor may all call this.
      if (stopping) return;
      stopping = true;
    }
    // Held handlers must wake and return, or the server's worker threads could not finish.
    wake.notify_all();
    server->stop();
  }
};

LocalHttpsServer::LocalHttpsServer(const ServerIdentity& identity, std::chrono::seconds lifetime, int port)
    : impl_(std::make_unique<Impl>()) {
  // Reads the caller's memory in place, so the identity is needed only during construction.
  BIO* certBio = BIO_new_mem_buf(identity.certificatePem.data(), static_cast<int>(identity.certificatePem.size()));
  X509* cert = PEM_read_bio_X509(certBio, nullptr, nullptr, nullptr);
  BIO_free(certBio);
  BIO* keyBio = BIO_new_mem_buf(identity.privateKeyPem.data(), static_cast<int>(identity.privateKeyPem.size()));
  EVP_PKEY* key = PEM_read_bio_PrivateKey(keyBio, nullptr, nullptr, nullptr);
  BIO_free(keyBio);
  if (!cert || !key) {
    // Both free functions accept null, so it does not matter which of the two failed.
    X509_free(cert);
    EVP_PKEY_free(key);
    throw std::runtime_error("LocalHttpsServer: unreadable certificate or key");
  }
  impl_->server = std::make_unique<httplib::SSLServer>(cert, key);
  // The TLS context holds its own references by now.
  X509_free(cert);
  EVP_PKEY_free(key);
  if (!impl_->server->is_valid()) throw std::runtime_error("LocalHttpsServer: the TLS set-up failed");

  Impl* impl = impl_.get();
  // One request per connection: an idle kept-alive connection would hold the stop back
  // for the whole keep-alive time.
  impl->server->set_keep_alive_max_count(1);
  impl->server->Get(".*", [impl](const httplib::Request& req, httplib::Response& res) { impl->Handle(req, res); });
  // Without a positive port the system picks a free one, and port_ keeps it for the URLs.
  if (port > 0) {
    port_ = impl->server->bind_to_port("127.0.0.1", port) ? port : -1;
  } else {
    port_ = impl->server->bind_to_any_port("127.0.0.1");
  }
  // The last check before the threads start; destroying a joinable std::thread while unwinding
  // would end the program.
  if (port_ <= 0) throw std::runtime_error("LocalHttpsServer: cannot listen on 127.0.0.1");
  // The port is already bound here. The constructor then waits until the server runs, so an early
  // Stop finds it listening.
  impl->listener = std::thread([impl] { impl->server->listen_after_bind(); });
  while (!impl->server->is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  impl->watchdog = std::thread([impl, lifetime] {
    std::unique_lock lock(impl->mutex);
    // False only when the lifetime passed without a stop.
    if (!impl->wake.wait_for(lock, lifetime, [impl] { return impl->stopping; })) {
      // Stop locks this same mutex, which is not recursive.
      lock.unlock();
      impl->Stop();
    }
  });
}

LocalHttpsServer::~LocalHttpsServer() {
  // Must come before the joins: the listener returns only once the server stops, and the watchdog
  // would otherwise sleep out its lifetime.
  impl_->Stop();
  if (impl_->listener.joinable()) impl_->listener.join();
  if (impl_->watchdog.joinable()) impl_->watchdog.join();
}

bool LocalHttpsServer::IsRunning() const { return impl_->server->is_running(); }

std::string LocalHttpsServer::Url(std::string_view path) const { return UrlForHost("127.0.0.1", path); }

std::string LocalHttpsServer::UrlForHost(std::string_view host, std::string_view path) const {
  return "https://" + std::string(host) + ":" + std::to_string(port_) + std::string(path);
}

void LocalHttpsServer::Serve(const std::string& path, std::string body, std::string contentType) {
  std::lock_guard lock(impl_->mutex);
  // Creates the route if needed and leaves its stall flag alone.
  Route& route = impl_->routes[path];
  route.kind = Route::Kind::Body;
  route.body = std::move(body);
  route.contentType = std::move(contentType);
}

void LocalHttpsServer::Fail(const std::string& path, int status) {
  std::lock_guard lock(impl_->mutex);
  Route& route = impl_->routes[path];
  route.kind = Route::Kind::Status;
  route.status = status;
}

void LocalHttpsServer::Truncate(const std::string& path, std::string body, std::size_t sentBytes) {
  std::lock_guard lock(impl_->mutex);
  Route& route = impl_->routes[path];
  route.kind = Route::Kind::Truncated;
  route.body = std::move(body);
  route.contentType = "application/octet-stream";
  route.sentBytes = sentBytes;
}

void LocalHttpsServer::Stall(const std::string& path) {
  std::lock_guard lock(impl_->mutex);
  // A path with no answer yet gets a NotFound route, so its requests end in a 404 unless one is
  // set before the release.
  impl_->routes[path].stall = true;
}

void LocalHttpsServer::ReleaseStalled() {
  {
    std::lock_guard lock(impl_->mutex);
    // The counter frees the requests already waiting; clearing the flags lets later ones straight
    // through.
    ++impl_->releases;
    for (auto& [path, route] : impl_->routes) route.stall = false;
  }
  impl_->wake.notify_all();
}

int LocalHttpsServer::Requests(const std::string& path) const {
  std::lock_guard lock(impl_->mutex);
  auto it = impl_->counts.find(path);
  return it == impl_->counts.end() ? 0 : it->second;
}

void LocalHttpsServer::Wait() const {
  std::unique_lock lock(impl_->mutex);
  // The flag is never reset, so a call after the stop returns at once.
  impl_->wake.wait(lock, [this] { return impl_->stopping; });
}

void LocalHttpsServer::Stop() { impl_->Stop(); }

int LocalHttpsServer::StalledNow() const {
  std::lock_guard lock(impl_->mutex);
  // Drops as each woken handler regains the lock, so it can still be above zero just after
  // ReleaseStalled.
  return impl_->stalledNow;
}

}  // namespace tools
