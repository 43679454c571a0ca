// The web-service request against a loopback server: what goes out, what
// comes back, and each transport failure with its number and text.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

#include "platform/http/http_error.h"
#include "platform/http/http_request.h"
#include "platform/http/soap_envelope.h"
#include "tests/platform/http/http_test_support.h"
#include "tests/support/soap_answer_texts.h"
#include "tests/support/web/loopback_web_server.h"

namespace quel {
namespace {

constexpr std::chrono::milliseconds kLoopbackLifetime{10000};
constexpr const char* kListsPath = "/_vti_bin/lists.asmx";
constexpr const char* kListsAction = "urn:xGetListItems";

HttpOptions ShortHttpOptions() {
  HttpOptions options;
  options.connectTimeout = std::chrono::milliseconds(2000);
  options.requestTimeout = std::chrono::milliseconds(5000);
  return options;
}

// A port nothing listens on: one the system gave a server that then closed.
int ClosedLoopbackPort() {
  LoopbackWebServer server(1, std::chrono::milliseconds(1000));
  if (!server.Start()) return -1;
  const int port = server.Port();
  server.Stop();
  return port;
}

TEST(HttpRequestExchange, PostsTheEnvelopeByteForByteAndGivesTheAnswersBytesUnchanged) {
  const NoProxyScope noProxy;
  LoopbackWebServer server(2, kLoopbackLifetime);
  server.Script(kListsPath, kListsAction, XmlWebAnswer(ListItemsAnswerText()));
  ASSERT_TRUE(server.Start());
  const std::string envelope =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?><soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\">"
      "<soap:Body><GetListItems xmlns=\"urn:x\"><listName>R&amp;D \xC3\xA9</listName></GetListItems></soap:Body>"
      "</soap:Envelope>";

  HttpRequest request(ShortHttpOptions());
  const HttpError& error =
      PostSoapEnvelope(request, server.Url(kListsPath), "text/xml; charset=utf-8", kListsAction, envelope);

  ASSERT_FALSE(error.Failed()) << error.description;
  EXPECT_EQ(request.status(), 200);
  EXPECT_EQ(request.responseBody(), ListItemsAnswerText());
  EXPECT_EQ(request.responseText(), ListItemsAnswerText().substr(3));
  EXPECT_EQ(request.getResponseHeader("content-type"), "text/xml; charset=utf-8");
  const auto requests = server.Requests();
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].method, "POST");
  EXPECT_EQ(requests[0].path, kListsPath);
  EXPECT_EQ(requests[0].body, envelope);
  EXPECT_EQ(requests[0].Header("Content-Type"), "text/xml; charset=utf-8");
  EXPECT_EQ(requests[0].Header("SOAPAction"), kListsAction);
  EXPECT_FALSE(requests[0].HasHeader("Authorization"));
}

TEST(HttpRequestExchange, OneRequestObjectReusesItsConnection) {
  const NoProxyScope noProxy;
  LoopbackWebServer server(3, kLoopbackLifetime);
  server.Script("/lists.asmx", "", XmlWebAnswer(EmptyListItemsAnswerText()));
  ASSERT_TRUE(server.Start());
  HttpRequest request(ShortHttpOptions());
  for (int i = 0; i < 3; ++i) {
    ASSERT_FALSE(PostSoapEnvelope(request, server.Url("/lists.asmx"), "text/xml", "urn:xGetListItems", "<x/>").Failed());
    EXPECT_EQ(request.responseBody(), EmptyListItemsAnswerText());
  }
  const auto requests = server.Requests();
  ASSERT_EQ(requests.size(), 3u);
  EXPECT_EQ(requests[1].remotePort, requests[0].remotePort);
  EXPECT_EQ(requests[2].remotePort, requests[0].remotePort);
}

TEST(HttpRequestExchange, ErrorPagesAreAnswersWithTheirStatusAndText) {
  const NoProxyScope noProxy;
  LoopbackWebServer server(2, kLoopbackLifetime);
  server.Script("/missing", "", NotFoundPageWebAnswer());
  server.Script("/fault", "", SoapFaultWebAnswer());
  ASSERT_TRUE(server.Start());

  HttpRequest request(ShortHttpOptions());
  ASSERT_TRUE(request.open("POST", server.Url("/missing")));
  EXPECT_FALSE(request.send("<x/>").Failed());
  EXPECT_EQ(request.status(), 404);
  EXPECT_NE(request.responseText().find("The resource cannot be found."), std::string::npos);

  ASSERT_TRUE(request.open("POST", server.Url("/fault")));
  EXPECT_FALSE(request.send("<x/>").Failed());
  EXPECT_EQ(request.status(), 500);
  EXPECT_EQ(request.responseText(), SoapFaultAnswerText());
}

TEST(HttpRequestExchange, RedirectsAreNotFollowed) {
  const NoProxyScope noProxy;
  LoopbackWebServer server(2, kLoopbackLifetime);
  ScriptedWebAnswer moved = HtmlPageWebAnswer();
  moved.status = 302;
  moved.headers.emplace_back("Location", "/elsewhere");
  server.Script("/moved", "", moved);
  server.Script("/elsewhere", "", XmlWebAnswer("<elsewhere/>"));
  ASSERT_TRUE(server.Start());

  HttpRequest request(ShortHttpOptions());
  ASSERT_TRUE(request.open("POST", server.Url("/moved")));
  EXPECT_FALSE(request.send("<x/>").Failed());
  EXPECT_EQ(request.status(), 302);
  EXPECT_EQ(server.Requests().size(), 1u);
}

struct HttpChallengeCase {
  const char* name;
  const char* challenge;
};

class HttpRequestChallenge : public ::testing::TestWithParam<HttpChallengeCase> {};

// Basic and NTLM are never answered, not even with a name and password in
// the address; Negotiate is tried, and without a ticket of the user (as
// here) nothing goes out either.
TEST_P(HttpRequestChallenge, GetsNoCredentialsWithoutATicket) {
  const NoProxyScope noProxy;
  LoopbackWebServer server(3, kLoopbackLifetime);
  ScriptedWebAnswer challenge = BasicChallengeWebAnswer();
  challenge.headers = {{"WWW-Authenticate", GetParam().challenge}};
  server.Script("/secured", "", challenge);
  ASSERT_TRUE(server.Start());

  HttpRequest request(ShortHttpOptions());
  ASSERT_TRUE(request.open("POST", "http://user:secret@127.0.0.1:" + std::to_string(server.Port()) + "/secured"));
  EXPECT_FALSE(request.send("<x/>").Failed());
  EXPECT_EQ(request.status(), 401);
  const auto requests = server.Requests();
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_FALSE(requests[0].HasHeader("Authorization"));
}

INSTANTIATE_TEST_SUITE_P(Challenges, HttpRequestChallenge,
                         ::testing::Values(HttpChallengeCase{"Basic", "Basic realm=\"loopback\""},
                                           HttpChallengeCase{"Ntlm", "NTLM"},
                                           HttpChallengeCase{"NegotiateWithoutTicket", "Negotiate"}),
                         [](const ::testing::TestParamInfo<HttpChallengeCase>& caseInfo) {
                           return std::string(caseInfo.param.name);
                         });

TEST(HttpRequestExchange, RefusesWhatWouldBreakTheRequest) {
  HttpRequest request(ShortHttpOptions());
  EXPECT_FALSE(request.open("POST", "ftp://127.0.0.1/x"));
  EXPECT_EQ(request.LastError().number, kInetInvalidUrl);
  EXPECT_FALSE(request.open("POST", "file:///etc/passwd"));
  EXPECT_FALSE(request.open("POST", "http://127.0.0.1/x", true));
  EXPECT_EQ(request.send("<x/>").number, kInetInvalidUrl);
  ASSERT_TRUE(request.open("POST", "http://127.0.0.1/x"));
  EXPECT_FALSE(request.setRequestHeader("SOAPAction", "a\r\nInjected: yes"));
  EXPECT_FALSE(request.setRequestHeader("Bad Name", "v"));
  EXPECT_FALSE(request.setRequestHeader("", "v"));
  EXPECT_TRUE(request.setRequestHeader("SOAPAction", "urn:x/Get"));
}

struct HttpNotFoundCase {
  const char* name;
  bool closedPort;
};

class HttpRequestNotFound : public ::testing::TestWithParam<HttpNotFoundCase> {};

TEST_P(HttpRequestNotFound, IsTheResourceNotFoundError) {
  const NoProxyScope noProxy;
  const std::string url = GetParam().closedPort
                              ? "http://127.0.0.1:" + std::to_string(ClosedLoopbackPort()) + "/service.asmx"
                              : std::string("http://nosuchhost.invalid/service.asmx");
  HttpRequest request(ShortHttpOptions());
  ASSERT_TRUE(request.open("POST", url));
  const HttpError& error = request.send("<x/>");
  EXPECT_EQ(error.number, kInetResourceNotFound);
  EXPECT_EQ(error.description, "The web resource could not be found.");
  EXPECT_EQ(request.status(), 0);
  EXPECT_TRUE(request.responseBody().empty());
}

INSTANTIATE_TEST_SUITE_P(Addresses, HttpRequestNotFound,
                         ::testing::Values(HttpNotFoundCase{"ClosedPort", true},
                                           HttpNotFoundCase{"UnknownHost", false}),
                         [](const ::testing::TestParamInfo<HttpNotFoundCase>& caseInfo) {
                           return std::string(caseInfo.param.name);
                         });

TEST(HttpRequestFailures, ASlowServerTimesOutAndLeavesNoThreadOrSocket) {
  const NoProxyScope noProxy;
  const int threadsBefore = CountProcessThreads();
  const int socketsBefore = CountProcessSockets();
  {
    LoopbackWebServer server(1, kLoopbackLifetime);
    server.Script("/slow", "", DelayedWebAnswer(std::chrono::milliseconds(3000), "<late/>"));
    ASSERT_TRUE(server.Start());
    HttpOptions options = ShortHttpOptions();
    options.requestTimeout = std::chrono::milliseconds(1000);
    HttpRequest request(options);
    ASSERT_TRUE(request.open("POST", server.Url("/slow")));
    const auto start = std::chrono::steady_clock::now();
    const HttpError& error = request.send("<x/>");
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(2000));
    EXPECT_EQ(error.number, kInetConnectionTimeout);
    EXPECT_EQ(error.description, "The web service did not answer within 1 seconds.");
    EXPECT_TRUE(request.responseBody().empty());
  }
  EXPECT_EQ(CountProcessThreads(), threadsBefore);
  EXPECT_EQ(CountProcessSockets(), socketsBefore);
}

TEST(HttpRequestFailures, ACancelEndsASlowRequestAtOnceAndClosesItsConnection) {
  const NoProxyScope noProxy;
  const int socketsBefore = CountProcessSockets();
  {
    LoopbackWebServer server(1, kLoopbackLifetime);
    server.Script("/slow", "", DelayedWebAnswer(std::chrono::milliseconds(4000), "<late/>"));
    ASSERT_TRUE(server.Start());
    HttpRequest request(ShortHttpOptions());
    std::atomic<bool> cancel{false};
    request.SetCancelCheck([&cancel] { return cancel.load(); });
    ASSERT_TRUE(request.open("POST", server.Url("/slow")));
    const int socketsBeforeSend = CountProcessSockets();
    std::thread user([&cancel] {
      std::this_thread::sleep_for(std::chrono::milliseconds(300));
      cancel = true;
    });
    const auto start = std::chrono::steady_clock::now();
    const HttpError& error = request.send("<x/>");
    const auto took = std::chrono::steady_clock::now() - start;
    user.join();
    EXPECT_LT(took, std::chrono::milliseconds(300 + 500));
    EXPECT_EQ(error.number, kHttpRequestCancelled);
    EXPECT_EQ(error.description, "The web service request was cancelled.");
    EXPECT_TRUE(request.responseBody().empty());
    // The server's end stays open while its answer waits; the client's end
    // is closed at once, not when the request object goes.
    EXPECT_EQ(CountProcessSockets(), socketsBeforeSend + 1);
  }
  EXPECT_EQ(CountProcessSockets(), socketsBefore);
}

TEST(HttpRequestFailures, AConnectionClosedWithoutAnAnswerIsATransportError) {
  const NoProxyScope noProxy;
  LoopbackWebServer server(1, kLoopbackLifetime);
  server.Script("/closing", "", ClosedConnectionWebAnswer());
  ASSERT_TRUE(server.Start());
  HttpRequest request(ShortHttpOptions());
  ASSERT_TRUE(request.open("POST", server.Url("/closing")));
  const HttpError& error = request.send("<x/>");
  EXPECT_EQ(error.number, kInetDownloadFailure);
  EXPECT_TRUE(error.description.starts_with("The web service could not be reached: ")) << error.description;
  EXPECT_EQ(request.status(), 0);
}

TEST(HttpRequestFailures, AnAnnouncedAnswerOverTheLimitIsRefusedBeforeItIsRead) {
  const NoProxyScope noProxy;
  LoopbackWebServer server(1, kLoopbackLifetime);
  server.Script("/huge", "", StreamedWebAnswer(kHttpMaxAnswerBytes + 1, true));
  ASSERT_TRUE(server.Start());
  HttpRequest request(ShortHttpOptions());
  ASSERT_TRUE(request.open("POST", server.Url("/huge")));
  const HttpError& error = request.send("<x/>");
  EXPECT_EQ(error.number, kInetDownloadFailure);
  EXPECT_EQ(error.description, "The web service's answer is larger than 256 MB and was refused.");
  EXPECT_TRUE(request.responseBody().empty());
  EXPECT_LT(request.responseBody().capacity(), std::size_t{1024 * 1024});
}

TEST(HttpRequestFailures, AStreamedAnswerIsCutAtTheLimitAndNothingOfItKept) {
  const NoProxyScope noProxy;
  LoopbackWebServer server(1, kLoopbackLifetime);
  server.Script("/stream", "", StreamedWebAnswer(3 * 1024 * 1024, false));
  ASSERT_TRUE(server.Start());
  HttpOptions options = ShortHttpOptions();
  options.maxAnswerBytes = 1024 * 1024;
  HttpRequest request(options);
  ASSERT_TRUE(request.open("POST", server.Url("/stream")));
  const HttpError& error = request.send("<x/>");
  EXPECT_EQ(error.number, kInetDownloadFailure);
  EXPECT_EQ(error.description, "The web service's answer is larger than 1 MB and was refused.");
  EXPECT_TRUE(request.responseBody().empty());
}

}  // namespace
}  // namespace quel
