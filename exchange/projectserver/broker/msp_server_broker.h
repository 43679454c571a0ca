#pragma once
// The Project Server broker's one class, MSPServer: it logs in to the
// server's login page, talks to the Project Data Service through its SOAP
// client, learns from the login information how to reach the server's
// database (the connection text) and the database's process id, lists the
// server's projects and tells the server when a project is accessed and
// finished with. No method throws: every outcome is in its out values, and
// the error text is empty exactly when the method succeeded.
//
// The login address carries the user's password: it is never logged nor
// put into an error text.
#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/xml/xml_element.h"
#include "exchange/projectserver/broker/pds_soap_client.h"
#include "platform/http/http_options.h"

namespace quel {

// enmAccessMode
inline constexpr long kAccessReadOnly = 0;
inline constexpr long kAccessReadWrite = 1;
inline constexpr long kAccessReadAndCheckOut = 2;
inline constexpr long kAccessReadWriteAndCheckOut = 3;
inline constexpr long kAccessNewReadWriteAndCheckOut = 4;
// enmAccessCompleteMode
inline constexpr long kAccessCompleteReadOnly = 0;
inline constexpr long kAccessCompleteReadWrite = 1;
inline constexpr long kAccessCompleteReadAndCheckIn = 5;
inline constexpr long kAccessCompleteReadWriteAndCheckIn = 6;

// One project of the server's list.
struct MspServerProject {
  std::string name;
  long id = 0;
  long type = 0;
  std::string prefix;
  std::string version;
  bool checkedOut = false;
  std::string checkedOutUser;
  std::string guid;
  bool allowedAccess = false;
  bool allowedCheckout = false;
  std::string lastModified;
};

struct MspServerOptions {
  // How long the login page may take.
  std::chrono::milliseconds loginTimeout{45000};
  HttpOptions http;
};

// The login page of a server address: trimmed, with a final "/", then
// "LgnIntAu.asp" when user and password are each one blank (the Windows
// account), else "LgnPSAu.asp?un=<user>&pwd=<password>", both
// percent-encoded.
std::string ProjectServerLoginAddress(std::string_view server, std::string_view user, std::string_view password);
// "COM error: <h>" for an HRESULT above 0, "Server error: <s>" for a STATUS
// above 0, else empty.
std::string CheckPdsReply(std::string_view reply);
// The server database's connection text, every value quoted as the
// connection-text rules need.
std::string ProjectServerConnectionText(std::string_view server, std::string_view database, std::string_view user,
                                        std::string_view password);

class MSPServer {
 public:
  explicit MSPServer(MspServerOptions options = {});
  ~MSPServer();
  MSPServer(const MSPServer&) = delete;
  MSPServer& operator=(const MSPServer&) = delete;

  void Connect(const std::string& serverUrl, const std::string& user, const std::string& password,
               std::string& connectString, std::string& error);
  // With `first` the server's list is fetched and its first project
  // returned; otherwise the next one. An empty name ends the list.
  void GetNextProject(bool first, MspServerProject& project, std::string& error);
  void AccessProject(long projectId, long mode, std::string& error);
  void AccessProjectComplete(long projectId, long mode, std::string& error);

  const std::string& DatabaseProcessId() const { return spid_; }
  const std::string& LoginTimestamp() const { return timestamp_; }

 private:
  // The request's reply checked; an error text.
  std::string SendChecked(const std::string& request, std::string& reply);
  // "Error - <description>" with the SOAP client's fault, when it exists.
  std::string FailureText(const std::string& description) const;

  MspServerOptions options_;
  std::string cookie_;
  std::string connectString_;
  std::string spid_;
  std::string timestamp_;
  std::unique_ptr<PdsSoapClient> soap_;
  std::optional<std::vector<XmlElement>> projects_;
  std::size_t position_ = 0;
};

}  // namespace quel
