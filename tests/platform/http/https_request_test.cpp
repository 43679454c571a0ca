// HTTPS against `openssl s_server`: the certificate is always verified,
// against the extra authority file where the options name one.
#include <gtest/gtest.h>

#include <string>

#include "platform/http/http_error.h"
#include "platform/http/http_request.h"
#include "tests/platform/http/http_test_support.h"
#include "tests/support/web/openssl_test_server.h"

namespace quel {
namespace {

constexpr const char* kHttpsAnswerName = "answer.xml";
constexpr const char* kHttpsAnswer = "<answer>over TLS</answer>\r\n";

struct HttpsCase {
  const char* name;
  // The host name the server's certificate is made for.
  const char* certificateHost;
  // Whether the options name the server's certificate as extra authority.
  bool trustCertificate;
  int status;
  // A piece of the verification failure's text; empty: no failure.
  const char* reason;
};

class HttpsRequest : public ::testing::TestWithParam<HttpsCase> {};

TEST_P(HttpsRequest, VerifiesThePeerAndItsHostName) {
  const HttpsCase& httpsCase = GetParam();
  const NoProxyScope noProxy;
  const TempDir folder;
  OpensslTestServer server(folder.path(), httpsCase.certificateHost, 2);
  server.ServeFile(kHttpsAnswerName, kHttpsAnswer);
  std::string problem;
  ASSERT_TRUE(server.Start(problem)) << problem;

  HttpOptions options;
  options.connectTimeout = std::chrono::milliseconds(3000);
  options.requestTimeout = std::chrono::milliseconds(5000);
  if (httpsCase.trustCertificate) options.extraCaFile = server.CertificateFile().string();
  HttpRequest request(options);
  ASSERT_TRUE(request.open("GET", server.Url(kHttpsAnswerName)));
  const HttpError& error = request.send();

  EXPECT_EQ(request.status(), httpsCase.status);
  if (httpsCase.reason[0] == '\0') {
    EXPECT_FALSE(error.Failed()) << error.description;
    EXPECT_EQ(request.responseBody(), kHttpsAnswer);
  } else {
    EXPECT_EQ(error.number, kInetInvalidCertificate);
    EXPECT_TRUE(error.description.starts_with("The server's certificate could not be verified: "))
        << error.description;
    EXPECT_NE(error.description.find(httpsCase.reason), std::string::npos) << error.description;
    EXPECT_TRUE(request.responseBody().empty());
  }
}

INSTANTIATE_TEST_SUITE_P(
    Certificates, HttpsRequest,
    ::testing::Values(HttpsCase{"SelfSignedIsRefused", "127.0.0.1", false, 0, "self-signed"},
                      HttpsCase{"SelfSignedAsExtraAuthorityIsTrusted", "127.0.0.1", true, 200, ""},
                      HttpsCase{"OtherHostNameIsRefused", "service.example", true, 0, "127.0.0.1"}),
    [](const ::testing::TestParamInfo<HttpsCase>& caseInfo) { return std::string(caseInfo.param.name); });

}  // namespace
}  // namespace quel
