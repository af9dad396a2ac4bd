#pragma once
// LocalHttpsServer: an HTTPS server on 127.0.0.1 for tests and local tools. It listens
// on a free port of the loopback address only, presents the certificate it is given
// (one made by TestCertificateAuthority; a certificate of another authority, or for
// other names, makes the "wrong certificate" server) and answers GET requests by path:
//
//   tools::TestCertificateAuthority ca;
//   tools::LocalHttpsServer server(ca.Issue({"localhost"}, {"127.0.0.1"}));
//   server.Serve("/texts/english.json", R"({"data":[]})", "application/json");
//   server.Stall("/slow");                 // holds the answer until ReleaseStalled
//   server.Truncate("/cut", body, 10);      // announces body.size(), sends 10 bytes, closes
//   fetch(server.Url("/texts/english.json"));
//
// A path with no answer set gets 404. The server stops when it is destroyed, or by
// itself once its lifetime is over, and a stalled answer is let go when it stops.

#include <chrono>
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "tools/testserver/TestCertificates.h"

namespace tools {

class LocalHttpsServer {
 public:
  // `port` 0 takes a free port.
  explicit LocalHttpsServer(const ServerIdentity& identity, std::chrono::seconds lifetime = std::chrono::seconds(300),
                            int port = 0);
  ~LocalHttpsServer();
  LocalHttpsServer(const LocalHttpsServer&) = delete;
  LocalHttpsServer& operator=(const LocalHttpsServer&) = delete;

  bool IsRunning() const;
  int Port() const { return port_; }
  // "https://127.0.0.1:<port>" followed by the path.
  std::string Url(std::string_view path) const;
  // The same with another host name for the loopback address ("localhost").
  std::string UrlForHost(std::string_view host, std::string_view path) const;

  // What a path answers from now on.
  void Serve(const std::string& path, std::string body, std::string contentType = "application/octet-stream");
  void Fail(const std::string& path, int status);
  // Announces the whole body's length, sends its first sentBytes and closes the connection.
  void Truncate(const std::string& path, std::string body, std::size_t sentBytes);
  // Holds requests for the path until ReleaseStalled or the server stops; they then get
  // the path's other answer (404 when there is none).
  void Stall(const std::string& path);
  void ReleaseStalled();

  // GET requests received for a path so far, and requests held by Stall at this moment.
  int Requests(const std::string& path) const;
  int StalledNow() const;
  // Blocks until the server has stopped (its lifetime is over, or Stop was called).
  void Wait() const;
  void Stop();

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
  int port_ = 0;
};

}  // namespace tools
