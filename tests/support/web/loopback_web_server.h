#pragma once
// A scripted HTTP server on 127.0.0.1 for tests: it answers by path and
// SOAPAction from its script, records every request (method, path, headers,
// body), and stops itself once it has answered a number of requests or
// after a time, whichever comes first, so that no test can hang on it.
#include <chrono>
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace quel {

struct ScriptedWebAnswer {
  int status = 200;
  std::string contentType = "text/xml; charset=utf-8";
  std::string body;
  std::vector<std::pair<std::string, std::string>> headers;
  // Waited before answering (cut short when the server stops).
  std::chrono::milliseconds delay{0};
  // The connection is closed without a byte of answer.
  bool closeWithoutAnswer = false;
  // More than 0: instead of the body, that many bytes are streamed, with
  // their length announced first or (chunked) not.
  std::size_t streamedBytes = 0;
  bool announceLength = false;
};

ScriptedWebAnswer XmlWebAnswer(std::string body);
// 500 with a SOAP fault whose detail is namespaced (SoapFaultAnswerText).
ScriptedWebAnswer SoapFaultWebAnswer();
ScriptedWebAnswer HtmlPageWebAnswer();
// 404 with a page holding "The resource cannot be found.".
ScriptedWebAnswer NotFoundPageWebAnswer();
ScriptedWebAnswer DelayedWebAnswer(std::chrono::milliseconds delay, std::string body);
ScriptedWebAnswer ClosedConnectionWebAnswer();
// 401 asking for Basic authentication.
ScriptedWebAnswer BasicChallengeWebAnswer();
ScriptedWebAnswer StreamedWebAnswer(std::size_t bytes, bool announceLength);

struct RecordedWebRequest {
  std::string method;
  std::string path;
  std::vector<std::pair<std::string, std::string>> headers;
  std::string body;
  // The client's port: requests sent over one connection share it.
  int remotePort = -1;

  // The header's value (name compared without regard to case); empty when
  // the request had none.
  std::string Header(std::string_view name) const;
  bool HasHeader(std::string_view name) const;
};

class LoopbackWebServer {
 public:
  LoopbackWebServer(int maxRequests, std::chrono::milliseconds lifetime);
  ~LoopbackWebServer();
  LoopbackWebServer(const LoopbackWebServer&) = delete;
  LoopbackWebServer& operator=(const LoopbackWebServer&) = delete;

  // The answer to requests for the path with that SOAPAction header (empty:
  // any); set before Start. Requests nothing in the script answers get 404.
  void Script(std::string path, std::string soapAction, ScriptedWebAnswer answer);
  // Binds 127.0.0.1 on a port the system picks and serves; false when it
  // could not bind.
  bool Start();
  void Stop();

  int Port() const;
  // "http://127.0.0.1:<port><path>".
  std::string Url(std::string_view path) const;
  std::vector<RecordedWebRequest> Requests() const;

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace quel
