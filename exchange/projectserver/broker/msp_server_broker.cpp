/*
 * Logs in to a Project Server over HTTP, then sends it XML requests through a SOAP client to list
 * projects and to announce access to them. Connect has to come first: it obtains the cookie that
 * accompanies each request, the database connection text, and the SPID and timestamp that later
 * access requests quote. Failures come back as text in the caller's error argument, where empty
 * means that none was found. The project list is fetched once and then handed out one entry per
 * call.
 */
#include "exchange/projectserver/broker/msp_server_broker.h"

#include <charconv>
#include <ctime>
#include <exception>

#include "core/text/percent_encode.h"
#include "exchange/msproject/database/connection_text.h"
#include "exchange/msproject/database/record_errors.h"
#include "exchange/msproject/database/record_source.h"
#include "platform/http/http_error.h"
#include "platform/http/http_request.h"

namespace quel {
namespace {

constexpr const char* kErrorPrefix = "Error - ";

// Removes spaces only, not tabs or line breaks. The result points into the caller's text and lives
// no longer than it.
std::string_view TrimmedBlanks(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return text;
}

// The leading number of a text; 0 when it has none.
long LeadingNumber(std::string_view text) {
  text = TrimmedBlanks(text);
  long value = 0;
  // from_chars leaves value untouched when it finds no number or one too large, so both give 0.
  // Text after the digits is ignored: "12 abc" gives 12.
  std::from_chars(text.data(), text.data() + text.size(), value);
  return value;
}

// Visits an element before its children, which gives document order, and tests the root too. The
// pointers refer into the tree and are valid only while it exists unchanged.
void CollectBrokerElements(const XmlElement& element, std::string_view name, std::vector<const XmlElement*>& out) {
  if (element.name == name) out.push_back(&element);
  for (const XmlElement& child : element.children) CollectBrokerElements(child, name, out);
}

// The text of the n-th element (from 1) of that name in document order, as
// "//name" selects; empty when there are fewer.
std::string NthElementText(const std::optional<XmlElement>& document, std::string_view name, std::size_t n) {
  if (!document) return {};
  std::vector<const XmlElement*> found;
  CollectBrokerElements(*document, name, found);
  return n >= 1 && n <= found.size() ? found[n - 1]->text : std::string();
}

std::string LocalTimestamp() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  // Fourteen digits and the terminating zero fit, for example "20240305133000".
  char text[16] = {};
  std::strftime(text, sizeof text, "%Y%m%d%H%M%S", &local);
  return text;
}

}  // namespace

// A single blank for both user and password selects the page that takes no credentials; empty
// texts do not. Otherwise both are percent-encoded, so that an '&' or '=' in a password cannot
// split the query.
std::string ProjectServerLoginAddress(std::string_view server, std::string_view user, std::string_view password) {
  std::string address(TrimmedBlanks(server));
  if (address.empty() || address.back() != '/') address += '/';
  if (user == " " && password == " ") return address + "LgnIntAu.asp";
  return address + "LgnPSAu.asp?un=" + PercentEncode(user) + "&pwd=" + PercentEncode(password);
}

// Looks at HRESULT before STATUS and reports the first that is above 0. Empty also results when
// the reply is not XML or has neither element, so a caller that needs content must check for it,
// as Connect does.
std::string CheckPdsReply(std::string_view reply) {
  const std::optional<XmlElement> document = ParseXmlDocument(reply);
  const std::string result = NthElementText(document, "HRESULT", 1);
  if (LeadingNumber(result) > 0) return "COM error: " + result;
  const std::string status = NthElementText(document, "STATUS", 1);
  if (LeadingNumber(status) > 0) return "Server error: " + status;
  return {};
}

std::string ProjectServerConnectionText(std::string_view server, std::string_view database, std::string_view user,
                                        std::string_view password) {
  return "Provider=SQLOLEDB; Data Source= " + QuoteConnectionValue(server) + ";Initial Catalog= " +
         QuoteConnectionValue(database) + ";User Id= " + QuoteConnectionValue(user) +
         ";Password = " + QuoteConnectionValue(password) + ";";
}

MSPServer::MSPServer(MspServerOptions options) : options_(std::move(options)) {}
MSPServer::~MSPServer() = default;

std::string MSPServer::FailureText(const std::string& description) const {
  std::string text = kErrorPrefix + description;
  // The fault lines are added only once Connect has created the SOAP client; earlier failures have
  // just the description.
  if (soap_) text += "\r\nFault code: " + soap_->FaultCode() + "\r\nFault description: " + soap_->FaultString();
  return text;
}

// Works in stages, each depending on the one before: login page, cookie, SOAP client, login
// information, connection text, SPID. The first failing stage sets error and ends the call.
void MSPServer::Connect(const std::string& serverUrl, const std::string& user, const std::string& password,
                        std::string& connectString, std::string& error) {
  error.clear();
  std::string server(TrimmedBlanks(serverUrl));
  if (server.empty() || server.back() != '/') server += '/';
  try {
    HttpOptions login = options_.http;
    login.requestTimeout = options_.loginTimeout;
    // Keeps the connect limit within the shorter login limit: a connect limit of 60 with a login
    // limit of 20 becomes 20.
    if (login.connectTimeout > login.requestTimeout) login.connectTimeout = login.requestTimeout;
    HttpRequest page(login);
    // The address is not named in any error: it holds the password.
    if (!page.open("GET", ProjectServerLoginAddress(server, user, password))) {
      error = kErrorPrefix + page.LastError().description;
      return;
    }
    const HttpError& sent = page.send();
    if (sent.number == kInetConnectionTimeout) {
      error = "Error - Timed out trying to connect to the MSP Server";
      return;
    }
    if (sent.Failed()) {
      error = kErrorPrefix + sent.description;
      return;
    }
    const std::optional<XmlElement> reply = ParseXmlDocument(page.responseText());
    if (!reply) {
      cookie_.clear();
      error = "Error - No reply from the MSP Server";
      return;
    }
    // The old cookie is dropped even if the new reply brings none. A reply without one is not an
    // error at this point; the login goes on with an empty cookie.
    cookie_.clear();
    if (reply->name == "Reply")
      if (const XmlElement* cookie = reply->FindChild("Cookie")) cookie_ = cookie->text;
    // Built from the general HTTP options, so the login timeout does not apply to later requests.
    soap_ = std::make_unique<PdsSoapClient>(options_.http);
    soap_->MSSoapInit(server + "pds.wsdl");
    std::string information;
    error = SendChecked("<Request><GetLoginInformation/></Request>", information);
    if (!error.empty()) return;
    if (TrimmedBlanks(information).empty()) {
      error = "Error - Login information was not returned from the MS Project server.";
      return;
    }
    const std::optional<XmlElement> loginInformation = ParseXmlDocument(information);
    // The user name is taken from the second UserName element in document order; with fewer than
    // two it is empty.
    connectString_ = ProjectServerConnectionText(
        NthElementText(loginInformation, "SVR", 1), NthElementText(loginInformation, "DB", 1),
        NthElementText(loginInformation, "UserName", 2), NthElementText(loginInformation, "Password", 1));
    // Handed over before the database is opened, so the caller has the text even when a later step
    // reports an error.
    connectString = connectString_;
    std::unique_ptr<RecordConnection> database = RecordConnection::Open(connectString_);
    Recordset spid = database->OpenRecordset("select @@spid");
    if (!spid.MoveFirst()) {
      error = "Error - No SPID returned from the server.";
      return;
    }
    // The selected expression has no column name, hence the empty field name.
    spid_ = std::to_string(spid.GetField("").IntValue());
    timestamp_ = LocalTimestamp();
  } catch (const RecordSourceError& failure) {
    error = FailureText(failure.Description());
  } catch (const std::exception& failure) {
    error = FailureText(failure.what());
  }
}

// The reply is filled in even when the check finds an error. Exceptions from the SOAP client pass
// through, and the calling methods turn them into error text.
std::string MSPServer::SendChecked(const std::string& request, std::string& reply) {
  if (!soap_) return "Error - The MSP Server was not connected.";
  reply = soap_->SoapXMLRequest(cookie_, request);
  return CheckPdsReply(reply);
}

// Call with first set to fetch the list, then without it for each further project. The end is a
// blank project with an empty error: after three projects, the fourth call returns that.
void MSPServer::GetNextProject(bool first, MspServerProject& project, std::string& error) {
  project = MspServerProject{};
  error.clear();
  if (first) {
    try {
      std::string reply;
      error = SendChecked(
          "<Request><ProjectsStatus><ProjectType>0</ProjectType><ReturnGUID>1</ReturnGUID></ProjectsStatus></Request>",
          reply);
      if (!error.empty()) return;
      // Reached only after a reply without an error, so a refused refresh leaves the earlier list
      // and position as they were.
      projects_.emplace();
      position_ = 0;
      const std::optional<XmlElement> document = ParseXmlDocument(reply);
      std::vector<const XmlElement*> found;
      if (document) CollectBrokerElements(*document, "Project", found);
      // Copies the elements, because found points into document, which ends with this block.
      for (const XmlElement* element : found) projects_->push_back(*element);
    } catch (const std::exception& failure) {
      error = FailureText(failure.what());
      return;
    }
  }
  if (!projects_ || position_ >= projects_->size()) return;
  const XmlElement& element = (*projects_)[position_++];
  const auto text = [&](std::string_view name) { return element.GetChildText(name); };
  project.name = text("ProjectName");
  project.id = LeadingNumber(text("ProjectID"));
  project.type = LeadingNumber(text("ProjectType"));
  project.prefix = text("ProjectPrefix");
  // Strips a leading "<>\", three characters, so "<>\ABC" becomes "ABC".
  if (project.prefix.rfind("<>\\", 0) == 0) project.prefix.erase(0, 3);
  project.version = text("ProjectVersion");
  // This and the two access flags below are true only for the exact text "1".
  project.checkedOut = text("ProjectCheckedout") == "1";
  project.checkedOutUser = text("ProjectCheckedoutUser");
  project.guid = text("ProjectGUID");
  project.allowedAccess = text("Access") == "1";
  project.allowedCheckout = text("ProjectUserWrite") == "1";
  project.lastModified = text("LastModified");
}

// Quotes the SPID and timestamp that Connect stored, so it needs a completed Connect. The reply's
// content is not passed on; only its error check matters.
void MSPServer::AccessProject(long projectId, long mode, std::string& error) {
  error.clear();
  try {
    std::string reply;
    error = SendChecked("<Request><ProjectsAccess><Mode>" + std::to_string(mode) + "</Mode><SPID>" + spid_ +
                            "</SPID><SPIDTimestamp>" + timestamp_ + "</SPIDTimestamp><Project><ProjectID>" +
                            std::to_string(projectId) + "</ProjectID></Project></ProjectsAccess></Request>",
                        reply);
  } catch (const std::exception& failure) {
    error = FailureText(failure.what());
  }
}

// Sends the mode, SPID and project as AccessProject does, but without the timestamp.
void MSPServer::AccessProjectComplete(long projectId, long mode, std::string& error) {
  error.clear();
  try {
    std::string reply;
    error = SendChecked("<Request><ProjectsAccessCompleted><Mode>" + std::to_string(mode) + "</Mode><SPID>" + spid_ +
                            "</SPID><Project><ProjectID>" + std::to_string(projectId) +
                            "</ProjectID></Project></ProjectsAccessCompleted></Request>",
                        reply);
  } catch (const std::exception& failure) {
    error = FailureText(failure.what());
  }
}

}  // namespace quel
