#include "modules/sharepoint_risks/risk_list_reader.h"

#include <charconv>

#include "modules/sharepoint_risks/list_texts.h"
#include "platform/http/http_request.h"
#include "platform/http/soap_answer.h"
#include "platform/http/soap_envelope.h"
#include "platform/xml/xml_document_wrapper.h"
#include "platform/xml/xml_node_list_wrapper.h"
#include "platform/xml/xml_node_wrapper.h"

namespace quel::sharepoint {
namespace {

constexpr const char* kViewFields[] = {"Title",  "ID",     "Created",     "AssignedTo",  "Status",
                                       "Probability", "Cost", "Exposure", "Category", "DueDate",
                                       "Owner",  "Impact", "Description", "Mitigation_x0020_plan",
                                       "Contingency_x0020_plan"};

std::int32_t WebObjectNumber(const RiskLinkCollection& links, const std::string& id) {
  const auto found = links.find(id);
  if (found == links.end()) return 0;
  std::int32_t number = 0;
  const std::string& text = found->second;
  const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), number);
  return ec == std::errc() && ptr == text.data() + text.size() ? number : 0;
}

}  // namespace

std::string BuildGetListItemsEnvelope(std::string_view listName) {
  SoapEnvelopeBuilder body;
  body.Raw("<?xml version=\"1.0\" encoding=\"UTF-8\"?>")
      .Raw("<soap:Envelope xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
           "xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\" xmlns:soap=\"")
      .Raw(kSoapEnvelopeNamespace)
      .Raw("\">")
      .Raw("<soap:Body><GetListItems xmlns=\"")
      .Raw(kListsNamespace)
      .Raw("\">")
      .Element("listName", listName)
      .Raw("<queryOptions><QueryOptions><ViewAttributes Scope=\"Recursive\" /></QueryOptions></queryOptions>"
           "<rowLimit></rowLimit>")
      .Raw("<query><Query><Where>")
      .Raw("<Eq><FieldRef Name=\"IsCurrent\" /><Value Type=\"Boolean\">1</Value></Eq>")
      .Raw("<OrderBy><FieldRef Name=\"ID\"/></OrderBy></Where></Query></query>")
      .Raw("<viewFields><ViewFields>");
  for (const char* field : kViewFields) body.Raw("<FieldRef Name=\"").Raw(field).Raw("\" />");
  body.Raw("</ViewFields></viewFields>").Raw("</GetListItems>").Raw("</soap:Body>").Raw("</soap:Envelope>");
  return body.Text();
}

std::vector<SharepointRisk> ReadRiskRows(const CXmlDocumentWrapper& answer, const RiskLinkCollection& links) {
  std::vector<SharepointRisk> risks;
  const CXmlNodeListWrapper rows = answer.AsNode().SelectNodesAsWritten("//z:row");
  if (!rows.IsValid()) return risks;
  risks.reserve(static_cast<std::size_t>(rows.GetCount()));
  for (int i = 0; i < rows.GetCount(); ++i) {
    const CXmlNodeWrapper row = rows.GetItem(i);
    SharepointRisk& risk = risks.emplace_back();
    risk.id = row.GetAttribute("ows_ID");
    risk.webObject = WebObjectNumber(links, risk.id);
    risk.title = row.GetAttribute("ows_Title");
    risk.status = row.GetAttribute("ows_Status");
    risk.cost = LocaleNumber(row.GetAttribute("ows_Cost"));
    risk.probability = LocaleNumber(row.GetAttribute("ows_Probability"));
    risk.impact = LocaleNumber(row.GetAttribute("ows_Impact"));
    risk.dueDate = row.GetAttribute("ows_DueDate");
    risk.owner = row.GetAttribute("ows_Owner");
    risk.description = StripHtmlTags(row.GetAttribute("ows_Description"));
    risk.mitigationPlan = StripHtmlTags(row.GetAttribute("ows_Mitigation_x0020_plan"));
    risk.contingencyPlan = StripHtmlTags(row.GetAttribute("ows_Contingency_x0020_plan"));
  }
  return risks;
}

bool GetProjectRisks(HttpRequest& request, const std::string& listAddress, const std::string& listName,
                     const RiskLinkCollection& links, std::vector<SharepointRisk>& risks, ListReadFailure& failure,
                     std::string& sent, std::string& received) {
  sent = BuildGetListItemsEnvelope(listName);
  std::string action(kListsNamespace);
  action += "GetListItems";
  const HttpError& error = PostSoapEnvelope(request, listAddress, "text/xml; charset=utf-8", action, sent);
  if (error.Failed()) {
    failure = {error.description, "GetListItems Sharepoint Soap Request"};
    return false;
  }
  received = request.responseText();
  CXmlDocumentWrapper answer;
  if (!LoadSoapAnswer(request.responseBody(), answer)) {
    failure = {answer.GetParseError().reason, "GetListItems Sharepoint Soap Request"};
    return false;
  }
  SoapFault fault;
  if (ReadSoapFault(answer, fault)) {
    failure = {fault.faultstring + "\r\n" + fault.errorstring + "\r\nSoap Error Code: " + fault.errorcode,
               "GetListItems Sharepoint Soap Request"};
    return false;
  }
  // A page that parses (an XHTML error page) is no list either.
  if (request.status() >= 400) {
    failure = {"The server answered with HTTP status " + std::to_string(request.status()) + ".",
               "GetListItems Sharepoint Soap Request"};
    return false;
  }
  risks = ReadRiskRows(answer, links);
  return true;
}

}  // namespace quel::sharepoint
