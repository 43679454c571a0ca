#pragma once
// The project's risk list read through the SharePoint Lists web service
// (GetListItems): the request as the module writes it, and the answer's
// rows as risk records.
#include <string>
#include <string_view>
#include <vector>

#include "modules/sharepoint_risks/sharepoint_risk.h"

namespace quel {
class CXmlDocumentWrapper;
class HttpRequest;
}  // namespace quel

namespace quel::sharepoint {

inline constexpr std::string_view kListsNamespace = "http://schemas.microsoft.com/sharepoint/soap/";

// What a failed read says: the text of the report's description.
struct ListReadFailure {
  std::string description;
  std::string source;
};

std::string BuildGetListItemsEnvelope(std::string_view listName);

// The answer's rows ("z:row", in document order) as records; the web object
// of each from the link collection by its ID.
std::vector<SharepointRisk> ReadRiskRows(const CXmlDocumentWrapper& answer, const RiskLinkCollection& links);

// The rows of a plain answer read straight from its bytes; false (no rows)
// when it holds anything left to the general parser.
bool ReadOwnListAnswer(std::string_view body, const RiskLinkCollection& links, std::vector<SharepointRisk>& risks);

// The answer's rows, or false with the failure's texts when the answer is
// no XML, holds a SOAP fault or came with an HTTP error status.
bool ReadListAnswer(std::string_view body, int status, const RiskLinkCollection& links,
                    std::vector<SharepointRisk>& risks, ListReadFailure& failure);

// Posts the request and reads the answer. False with the failure's texts
// when no answer came, the answer is no XML or holds a SOAP fault.
// `sent`/`received` get the request and the answer for the log.
bool GetProjectRisks(HttpRequest& request, const std::string& listAddress, const std::string& listName,
                     const RiskLinkCollection& links, std::vector<SharepointRisk>& risks, ListReadFailure& failure,
                     std::string& sent, std::string& received);

}  // namespace quel::sharepoint
