#pragma once
// A Project Server on 127.0.0.1 for tests: the two login pages, the
// service description "pds.wsdl" and the Project Data Service, which
// answers each request by the name of its first element
// ("GetLoginInformation", "ProjectsStatus", ...). Every request is recorded:
// the login's query and the service's request texts.
#include <chrono>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace quel {

struct PdsTestRequest {
  std::string path;
  // The login page's query parameters, as the server decoded them.
  std::map<std::string, std::string> query;
  // The service's request text (the sXML parameter).
  std::string request;
  std::string cookie;
};

class PdsTestServer {
 public:
  PdsTestServer();
  ~PdsTestServer();
  PdsTestServer(const PdsTestServer&) = delete;
  PdsTestServer& operator=(const PdsTestServer&) = delete;

  // The login page's body (default "<Reply><Cookie>c00k1e</Cookie></Reply>")
  // and how long it waits before answering.
  void SetLoginPage(std::string body, std::chrono::milliseconds delay = {});
  // The service's reply text to requests whose first element is `name`.
  void SetReply(const std::string& name, std::string reply);
  // Answers every service request with a SOAP fault.
  void SetFault(std::string code, std::string text);

  bool Start();
  // "http://127.0.0.1:<port>/pwa" (no final "/").
  std::string ServerUrl() const;
  std::vector<PdsTestRequest> Requests() const;

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace quel
