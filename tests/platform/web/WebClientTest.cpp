/*
 * Runs web requests end to end against local HTTPS servers whose certificates come from an
 * authority made for the test. The fixture writes that authority's certificate into the engine's
 * data folder and names it to WebClient, so that verification can succeed. A request is sent, then
 * engine frames are stepped until it reports done, because its callback arrives on the main thread
 * during those frames. The trusted file is a static setting shared by the whole process, so
 * whoever sets it has to clear it again.
 */
#include <gtest/gtest.h>

#include <thread>

#include "engine/core/MainThread.h"
#include "engine/testing/TestEngine.h"
#include "platform/web/WebClient.h"
#include "platform/web/WebRequest.h"
#include "tools/testserver/LocalHttpsServer.h"

namespace platform {
namespace {

using tools::LocalHttpsServer;
using tools::TestCertificateAuthority;

class WebClientTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A failed write is fatal here and keeps the test body from running, where it would only show
    // up as puzzling certificate errors.
    ASSERT_TRUE(ca_.WriteCertificate(engine_.DataPath() / "test-ca.pem"));
    WebClient::SetTestTrustedCaFile(engine_.DataPath() / "test-ca.pem");
  }
  // The path points into this test's engine data, so leaving it set would carry a stale file into
  // the next test.
  void TearDown() override { WebClient::SetTestTrustedCaFile({}); }

  // Sends the request and steps frames until it completes (generously: sanitizers are slow).
  std::shared_ptr<WebRequest> Fetch(std::shared_ptr<WebRequest> request) {
    request->Send([this](WebRequest&) { ++completions_; });
    // The outcome of the wait is not passed on; a caller that needs a finished request checks
    // IsDone or the result itself.
    engine_.StepUntilWithin([&] { return request->IsDone(); });
    return request;
  }
  std::shared_ptr<WebRequest> Fetch(const std::string& url) { return Fetch(WebRequest::Get(url)); }

  engine::test::TestEngine engine_;
  TestCertificateAuthority ca_;
  // Members are built in declaration order, so ca_ has to stand above this line. The certificate
  // covers the name and the address, which lets both URL forms pass verification.
  LocalHttpsServer server_{ca_.Issue({"localhost"}, {"127.0.0.1"})};
  int completions_ = 0;
};

TEST_F(WebClientTest, GetsABodyOverVerifiedHttpsByAddressAndByName) {
  server_.Serve("/texts/english.json", R"({"data":[]})", "application/json");
  for (const std::string& url :
       {server_.Url("/texts/english.json"), server_.UrlForHost("localhost", "/texts/english.json")}) {
    SCOPED_TRACE(url);
    auto request = WebRequest::Get(url);
    bool onMainThread = false;
    // The callback records its thread rather than asserting there, so the check runs after the
    // wait.
    request->Send([&](WebRequest&) { onMainThread = engine::MainThread::IsMainThread(); });
    EXPECT_FALSE(request->IsDone()) << "a request never completes inside Send";
    ASSERT_TRUE(engine_.StepUntilWithin([&] { return request->IsDone(); }));
    EXPECT_TRUE(onMainThread);
    EXPECT_EQ(request->Result(), WebResult::Success);
    EXPECT_EQ(request->Error(), "");
    EXPECT_EQ(request->ResponseCode(), 200);
    EXPECT_EQ(request->Text(), R"({"data":[]})");
    EXPECT_EQ(request->GetResponseHeader("content-type"), "application/json");
    // The body {"data":[]} is 11 bytes long, and the header and the downloaded count must agree on
    // it.
    EXPECT_EQ(request->GetResponseHeader("Content-Length"), "11");
    EXPECT_EQ(request->DownloadedBytes(), 11);
    EXPECT_FLOAT_EQ(request->DownloadProgress(), 1.0f);
  }
  // One hit per pass of the loop: a silent retry or an answer from a cache would change the 2.
  EXPECT_EQ(server_.Requests("/texts/english.json"), 2);
}

TEST_F(WebClientTest, FailuresCarryTheirKindAndAClearError) {
  server_.Fail("/broken", 500);
  server_.Truncate("/cut", std::string(4000, 'x'), 1000);
  server_.Stall("/slow");
  server_.Serve("/big", std::string(5000, 'y'));
  struct Case {
    const char* name;
    std::shared_ptr<WebRequest> request;
    WebResult result;
    long code;
    const char* errorPart;
  };
  auto get = [&](const char* path) { return WebRequest::Get(server_.Url(path)); };
  auto slow = get("/slow");
  slow->SetTimeout(0.5);
  auto big = get("/big");
  big->SetMaxBytes(4096);
  // The code column holds what the server had answered before the failure: 200 for the cut body
  // (1000 of 4000 bytes) and the oversized one (5000 against 4096), 0 where no answer came, as
  // with the stalled path and the refused ftp scheme.
  Case cases[] = {
      {"unknown path", get("/missing"), WebResult::ProtocolError, 404, "404"},
      {"server error", get("/broken"), WebResult::ProtocolError, 500, "500"},
      {"cut transfer", get("/cut"), WebResult::ConnectionError, 200, "partial"},
      {"stalled answer", slow, WebResult::ConnectionError, 0, "Timeout"},
      {"body over the limit", big, WebResult::TooLarge, 200, "larger than 4096"},
      {"no such scheme", WebRequest::Get("ftp://127.0.0.1/x"), WebResult::ConnectionError, 0, "only http"},
  };
  for (Case& c : cases) {
    SCOPED_TRACE(c.name);
    Fetch(c.request);
    ASSERT_TRUE(c.request->IsDone());
    EXPECT_EQ(c.request->Result(), c.result);
    EXPECT_EQ(c.request->ResponseCode(), c.code);
    EXPECT_NE(c.request->Error().find(c.errorPart), std::string::npos) << c.request->Error();
    // A 404 or 500 is a complete answer that may bring its own body, so the empty text is demanded
    // of the other failures only.
    if (c.result != WebResult::ProtocolError) {
      EXPECT_EQ(c.request->Text(), "") << "part of a body is no body";
    }
  }
  // Each of the six requests calls back exactly once, the one refused for its scheme included.
  EXPECT_EQ(completions_, static_cast<int>(std::size(cases)));
  server_.ReleaseStalled();
}

TEST_F(WebClientTest, CertificatesOfAnotherAuthorityOrForAnotherNameAreRefused) {
  TestCertificateAuthority stranger("Someone Else CA");
  // The names are right and only the issuer is unknown, so this server tests the chain alone.
  LocalHttpsServer untrusted(stranger.Issue({"localhost"}, {"127.0.0.1"}));
  LocalHttpsServer misnamed(ca_.Issue({"content.example"}, {"10.9.8.7"}));
  untrusted.Serve("/a", "secret");
  misnamed.Serve("/a", "secret");
  server_.Serve("/a", "fine");

  auto fromStranger = Fetch(untrusted.Url("/a"));
  EXPECT_EQ(fromStranger->Result(), WebResult::ConnectionError);
  EXPECT_NE(fromStranger->Error().find("certificate"), std::string::npos) << fromStranger->Error();

  for (const std::string& url : {misnamed.Url("/a"), misnamed.UrlForHost("localhost", "/a")}) {
    auto request = Fetch(url);
    EXPECT_EQ(request->Result(), WebResult::ConnectionError) << url;
    EXPECT_NE(request->Error().find("certificate"), std::string::npos) << request->Error();
    EXPECT_EQ(request->Text(), "");
  }

  // Without the extra authority the system's roots alone do not know the test CA.
  WebClient::SetTestTrustedCaFile({});
  // The server and its certificate are the fixture's usual ones; only the setting changed, so it
  // must take effect for requests sent later.
  EXPECT_EQ(Fetch(server_.Url("/a"))->Result(), WebResult::ConnectionError);
}

TEST_F(WebClientTest, AbortEndsAStalledRequestOnce) {
  server_.Stall("/slow");
  auto request = WebRequest::Get(server_.Url("/slow"));
  // Keeps a time limit from ending the request before Abort does.
  request->SetTimeout(0);
  request->Send([this](WebRequest&) { ++completions_; });
  // Waits until the server holds the request, so that Abort meets a transfer under way and not one
  // still to be started.
  ASSERT_TRUE(engine_.StepUntilWithin([&] { return server_.StalledNow() == 1; }));
  request->Abort();
  ASSERT_TRUE(engine_.StepUntilWithin([&] { return request->IsDone(); }));
  EXPECT_EQ(request->Result(), WebResult::Aborted);
  request->Abort();
  // A few more frames give a wrong second callback the time to arrive before the count is read.
  engine_.Step(3);
  EXPECT_EQ(completions_, 1);
  server_.ReleaseStalled();
}

TEST_F(WebClientTest, PerformRunsOneTransferOnTheCallingThread) {
  server_.Serve("/config", R"({"a":1})");
  WebRequestOptions options;
  options.url = server_.Url("/config");
  WebResponse response;
  std::thread worker([&] { response = WebClient::Perform(options); });
  // The join puts the worker's write to response before the reads below.
  worker.join();
  EXPECT_EQ(response.result, WebResult::Success);
  EXPECT_EQ(response.body, R"({"a":1})");

  // The flag is already set when the call starts, so the URL that just succeeded now ends as
  // Aborted.
  std::atomic<bool> cancel{true};
  EXPECT_EQ(WebClient::Perform(options, &cancel).result, WebResult::Aborted);
}

// Uses no fixture, because the engine has to be destroyed in the middle of the test while the
// server and the counter live on.
TEST(WebClientShutdownTest, UnfinishedRequestsAreDroppedWithoutACall) {
  TestCertificateAuthority ca;
  LocalHttpsServer server(ca.Issue({"localhost"}, {"127.0.0.1"}));
  server.Stall("/slow");
  int calls = 0;
  {
    engine::test::TestEngine engine;
    ca.WriteCertificate(engine.DataPath() / "ca.pem");
    WebClient::SetTestTrustedCaFile(engine.DataPath() / "ca.pem");
    auto request = WebRequest::Get(server.Url("/slow"));
    request->SetTimeout(0);
    request->Send([&](WebRequest&) { ++calls; });
    // At the closing brace the local handle goes first and the engine after it, with the answer
    // still held back by the server.
    ASSERT_TRUE(engine.StepUntilWithin([&] { return server.StalledNow() == 1; }));
  }
  WebClient::SetTestTrustedCaFile({});
  EXPECT_EQ(calls, 0);
  server.ReleaseStalled();
}

TEST(WebResponseTest, LogExcerptsAreCappedOnWholeCharacters) {
  struct Case {
    std::string text;
    std::size_t max;
    std::string expected;
  };
  // Each line break character becomes one space, so \r\n gives two. In the last row a cap of 3
  // would fall inside the two-byte letter after "ab", so the cut moves back to 2, while the suffix
  // still gives the full 6 bytes.
  const Case cases[] = {
      {"short", 256, "short"},
      {"two\nlines\r\n", 256, "two lines  "},
      {std::string(300, 'a'), 10, "aaaaaaaaaa... (300 bytes)"},
      {"ab\xD0\xAF\xD0\xAF", 3, "ab... (6 bytes)"},  // never half of a Cyrillic letter
  };
  for (const Case& c : cases) EXPECT_EQ(WebResponse::Excerpt(c.text, c.max), c.expected);
  // The 20 leaves room for the suffix: "... (100000 bytes)" takes 18.
  EXPECT_LE(WebResponse::Excerpt(std::string(100000, 'z')).size(), WebResponse::kLogExcerptBytes + 20);
}

}  // namespace
}  // namespace platform
