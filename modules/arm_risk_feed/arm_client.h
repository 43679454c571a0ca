#pragma once
// The retrieval of the ARM web-service module: the two SOAP requests
// (which ARM item the project is, and that item's impacts), their posting
// with the client's timeouts and a cancel from the dialog, the request
// copies kept when asked, and the answer stored in the response file. Every
// file goes to the user's own folder (mode 0700), written through a
// temporary file and a rename.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "modules/arm_risk_feed/arm_settings.h"
#include "platform/http/http_options.h"

namespace quel {
class HttpRequest;
}

namespace quel::arm {

class FrmGetArmRisks;

inline constexpr std::string_view kArmNamespace = "http://webservices.arm.example/ARMService";
inline constexpr const char* kArmClientTitle = "ARMWebServiceClient";
inline constexpr const char* kGetImportedProjectItem = "/GetImportedProjectItem";
inline constexpr const char* kGetImpactsForItem = "/GetImpactsForItem";

// The run's state: what Load hands the retrieval and what it gives back.
struct ArmRunState {
  std::string keyName;
  std::filesystem::path responseFile;
  std::string ownerId;
  bool succeeded = false;
  ArmSettings settings;
  HttpOptions http;
};

// The user's folder of the module's files ("<temporary>/ARM"), made private;
// empty when it cannot be made.
std::filesystem::path ArmFilesFolder();

// The envelope of the operation ("/GetImportedProjectItem" or
// "/GetImpactsForItem") with its values, each escaped.
std::string BuildSoapRequest(std::string_view operation, const std::vector<std::string>& values,
                             const ArmSettings& settings);

// The answer's text, or "ERROR" when no answer came (told to the user,
// unless the user cancelled). With storing on, the request's bytes are kept
// as "<operation>Request.xml" beside the response file.
std::string PostSoapRequest(HttpRequest& request, std::string_view operation, const std::string& body,
                            const ArmRunState& state);

// Start in the retrieval dialog: true when the impacts are in the response
// file. A failure has been told; the dialog stays open for another Start.
bool RetrieveArmRisks(ArmRunState& state, FrmGetArmRisks& dialog);

}  // namespace quel::arm
