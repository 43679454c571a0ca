/*
 * Answers a client's login, service description and SOAP calls with canned texts on a loopback
 * port. Handlers run on the HTTP library's threads while the test thread sets replies and reads
 * the record, so one mutex guards the replies, the login page, the fault and the recorded
 * requests. Start registers the handlers, binds the port and only then starts the listener thread;
 * the service address and ServerUrl are built from that port, so they are usable only afterwards.
 * The destructor stops the server and joins the thread before the state is freed.
 */
#include "tests/exchange/projectserver/pds_test_server.h"

#include <httplib.h>

#include <mutex>
#include <optional>
#include <thread>

#include "core/xml/xml_element.h"

namespace quel {
namespace {

// A reply is XML carried as text inside the SOAP envelope, so its markup has to be escaped:
// "<Reply>" travels as "&lt;Reply&gt;" and does not become a child element.
std::string PdsEscaped(const std::string& text) {
  std::string out;
  AppendEscapedXmlText(out, text);
  return out;
}

// Searches depth first, the element itself before its children, and compares names without their
// prefix: "SOAP-ENV:Body" matches "Body". The result points into the given tree and is valid only
// as long as that tree.
const XmlElement* FindPdsElement(const XmlElement& element, std::string_view name) {
  const std::size_t colon = element.name.find(':');
  if ((colon == std::string::npos ? element.name : element.name.substr(colon + 1)) == name) return &element;
  for (const XmlElement& child : element.children)
    if (const XmlElement* found = FindPdsElement(child, name)) return found;
  return nullptr;
}

}  // namespace

struct PdsTestServer::State {
  httplib::Server server;
  std::thread listener;
  // Written before the listener thread starts and not changed by the handlers, so Wsdl reads it
  // without the lock.
  int port = -1;
  mutable std::mutex mutex;
  std::vector<PdsTestRequest> requests;
  std::string loginPage = "<Reply><Cookie>c00k1e</Cookie></Reply>";
  std::chrono::milliseconds loginDelay{0};
  std::map<std::string, std::string> replies;
  // Empty means replies are served normally; otherwise the fault's code and text.
  std::optional<std::pair<std::string, std::string>> fault;

  // The advertised address must stay the path that Start routes POST requests to, or a client
  // following the description would miss Service.
  std::string Wsdl() const {
    const std::string service = "http://127.0.0.1:" + std::to_string(port) + "/pwa/pds.asp";
    return "<?xml version=\"1.0\"?><definitions xmlns=\"http://schemas.xmlsoap.org/wsdl/\" "
           "xmlns:soap=\"http://schemas.xmlsoap.org/wsdl/soap/\" targetNamespace=\"http://tempuri.org/pds\" "
           "name=\"PDS\"><message name=\"SoapXMLRequest\"><part name=\"sCookie\" type=\"xsd:string\"/>"
           "<part name=\"sXML\" type=\"xsd:string\"/></message><binding name=\"PDSSoapBinding\" type=\"PDSSoapPort\">"
           "<operation name=\"SoapXMLRequest\"><soap:operation soapAction=\"http://tempuri.org/pds/action/"
           "SoapXMLRequest\"/></operation></binding><service name=\"PDS\"><port name=\"PDSSoapPort\" "
           "binding=\"PDSSoapBinding\"><soap:address location=\"" +
           service + "\"/></port></service></definitions>";
  }

  void Login(const httplib::Request& request, httplib::Response& response) {
    PdsTestRequest record{request.path, {}, {}, {}};
    // A parameter given twice keeps its last value, as the map holds one per name.
    for (const auto& [name, value] : request.params) record.query[name] = value;
    std::chrono::milliseconds delay;
    std::string page;
    {
      // The request is recorded before the wait, so a test can see a login that is still
      // unanswered. Page and delay are copied so that the sleep below runs without the lock;
      // otherwise a slow login would block Service, Requests and the setters.
      std::lock_guard lock(mutex);
      requests.push_back(record);
      delay = loginDelay;
      page = loginPage;
    }
    if (delay.count() > 0) std::this_thread::sleep_for(delay);
    response.set_content(page, "text/xml");
  }

  void Service(const httplib::Request& request, httplib::Response& response) {
    PdsTestRequest record{request.path, {}, {}, {}};
    // Two parses are needed: the envelope yields the sXML text, and that text is a document of its
    // own. For "<Request><ProjectsStatus>..." the reply is looked up under "ProjectsStatus". A
    // body that cannot be parsed is still recorded, with empty fields, and is answered under the
    // empty name.
    const std::optional<XmlElement> envelope = ParseXmlDocument(request.body);
    if (envelope) {
      if (const XmlElement* xml = FindPdsElement(*envelope, "sXML")) record.request = xml->text;
      if (const XmlElement* cookie = FindPdsElement(*envelope, "sCookie")) record.cookie = cookie->text;
    }
    std::string name;
    if (const std::optional<XmlElement> inner = ParseXmlDocument(record.request); inner && !inner->children.empty())
      name = inner->children.front().name;
    // Held to the end, since both the fault and the found reply are read in place while the
    // response is built.
    std::lock_guard lock(mutex);
    requests.push_back(record);
    // A fault outranks the scripted replies. SOAP over HTTP sends faults with status 500.
    if (fault) {
      response.status = 500;
      response.set_content("<?xml version=\"1.0\"?><SOAP-ENV:Envelope xmlns:SOAP-ENV=\"http://schemas.xmlsoap.org/"
                           "soap/envelope/\"><SOAP-ENV:Body><SOAP-ENV:Fault><faultcode>" +
                               PdsEscaped(fault->first) + "</faultcode><faultstring>" + PdsEscaped(fault->second) +
                               "</faultstring></SOAP-ENV:Fault></SOAP-ENV:Body></SOAP-ENV:Envelope>",
                           "text/xml");
      return;
    }
    const auto reply = replies.find(name);
    const std::string text = reply == replies.end() ? std::string("<Reply><HRESULT>0</HRESULT></Reply>") : reply->second;
    response.set_content("<?xml version=\"1.0\"?><SOAP-ENV:Envelope xmlns:SOAP-ENV=\"http://schemas.xmlsoap.org/"
                         "soap/envelope/\"><SOAP-ENV:Body><SoapXMLRequestResponse><SoapXMLRequestResult>" +
                             PdsEscaped(text) +
                             "</SoapXMLRequestResult></SoapXMLRequestResponse></SOAP-ENV:Body></SOAP-ENV:Envelope>",
                         "text/xml");
  }
};

PdsTestServer::PdsTestServer() : state_(std::make_unique<State>()) {}

PdsTestServer::~PdsTestServer() {
  // stop() ends the listening call, so the join can return. Destroying a joinable thread would end
  // the process, and the handlers refer to the state. After a failed Start there is no thread to
  // join.
  state_->server.stop();
  if (state_->listener.joinable()) state_->listener.join();
}

void PdsTestServer::SetLoginPage(std::string body, std::chrono::milliseconds delay) {
  std::lock_guard lock(state_->mutex);
  state_->loginPage = std::move(body);
  state_->loginDelay = delay;
}

void PdsTestServer::SetReply(const std::string& name, std::string reply) {
  std::lock_guard lock(state_->mutex);
  state_->replies[name] = std::move(reply);
}

void PdsTestServer::SetFault(std::string code, std::string text) {
  std::lock_guard lock(state_->mutex);
  state_->fault = std::make_pair(std::move(code), std::move(text));
}

bool PdsTestServer::Start() {
  State& state = *state_;
  // The handlers hold the State itself, which lives on the heap until the destructor has joined
  // the listener.
  state.server.Get("/pwa/LgnPSAu.asp", [&state](const httplib::Request& q, httplib::Response& a) { state.Login(q, a); });
  state.server.Get("/pwa/LgnIntAu.asp", [&state](const httplib::Request& q, httplib::Response& a) { state.Login(q, a); });
  state.server.Get("/pwa/pds.wsdl", [&state](const httplib::Request&, httplib::Response& a) {
    a.set_content(state.Wsdl(), "text/xml");
  });
  state.server.Post("/pwa/pds.asp", [&state](const httplib::Request& q, httplib::Response& a) { state.Service(q, a); });
  // Bound on the caller's thread, so the port is known before Start returns.
  state.port = state.server.bind_to_any_port("127.0.0.1");
  if (state.port <= 0) return false;
  state.listener = std::thread([&state] { state.server.listen_after_bind(); });
  // Waits in steps of a millisecond, at most 2000 of them, until the listener accepts; a client
  // calling straight after Start could otherwise be refused.
  for (int i = 0; i < 2000 && !state.server.is_running(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  return state.server.is_running();
}

std::string PdsTestServer::ServerUrl() const { return "http://127.0.0.1:" + std::to_string(state_->port) + "/pwa"; }

std::vector<PdsTestRequest> PdsTestServer::Requests() const {
  // Returns a copy, as handlers may append to the list while the caller reads it.
  std::lock_guard lock(state_->mutex);
  return state_->requests;
}

}  // namespace quel
