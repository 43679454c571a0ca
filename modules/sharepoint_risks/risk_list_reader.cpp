/*
 * Asks a SharePoint list for its items over SOAP and turns the answer into risk records.
 * GetProjectRisks builds the envelope, posts it and hands the body with its HTTP status to
 * ReadListAnswer, which scans the bytes directly first and goes through a document tree when that
 * scan declines. Both routes fill a record through FillRisk, so they read the same attributes in
 * the same way. A caller may use the records only after true; after false they may still be those
 * from before the call.
 */
#include "modules/sharepoint_risks/risk_list_reader.h"

#include <charconv>

#include "modules/sharepoint_risks/list_answer_markup.h"
#include "modules/sharepoint_risks/list_texts.h"
#include "platform/http/http_request.h"
#include "platform/http/soap_answer.h"
#include "platform/http/soap_envelope.h"
#include "platform/xml/xml_document_wrapper.h"
#include "platform/xml/xml_node_list_wrapper.h"
#include "platform/xml/xml_node_wrapper.h"

namespace quel::sharepoint {
namespace {

// The columns asked for by their internal names, where _x0020_ stands for a space. The answer
// gives them back as attributes with ows_ in front, so a column FillRisk is to read must be listed
// here too. Created, AssignedTo, Exposure and Category are requested without being read.
constexpr const char* kViewFields[] = {"Title",  "ID",     "Created",     "AssignedTo",  "Status",
                                       "Probability", "Cost", "Exposure", "Category", "DueDate",
                                       "Owner",  "Impact", "Description", "Mitigation_x0020_plan",
                                       "Contingency_x0020_plan"};

// The whole text has to be a decimal number that fits 32 bits: "17" gives 17, while "17a", " 17",
// an empty text and an ID without a link all give 0.
std::int32_t WebObjectNumber(const RiskLinkCollection& links, const std::string& id) {
  const auto found = links.find(id);
  if (found == links.end()) return 0;
  std::int32_t number = 0;
  const std::string& text = found->second;
  const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), number);
  return ec == std::errc() && ptr == text.data() + text.size() ? number : 0;
}

// A row's record from its attributes, by name (`value(name)` gives the
// attribute's text, empty when it has none).
template <class ValueOf>
void FillRisk(SharepointRisk& risk, const ValueOf& value, const RiskLinkCollection& links) {
  risk.id = value("ows_ID");
  // Needs the ID set just above, since the links are keyed by the list item's ID.
  risk.webObject = WebObjectNumber(links, risk.id);
  risk.title = value("ows_Title");
  risk.status = value("ows_Status");
  risk.cost = LocaleNumber(value("ows_Cost"));
  risk.probability = LocaleNumber(value("ows_Probability"));
  risk.impact = LocaleNumber(value("ows_Impact"));
  risk.dueDate = value("ows_DueDate");
  risk.owner = value("ows_Owner");
  risk.description = StripHtmlTags(value("ows_Description"));
  risk.mitigationPlan = StripHtmlTags(value("ows_Mitigation_x0020_plan"));
  risk.contingencyPlan = StripHtmlTags(value("ows_Contingency_x0020_plan"));
}

constexpr const char* kRequestSource = "GetListItems Sharepoint Soap Request";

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
  // No usable node list counts as no rows, which the caller sees as an empty list and not as a
  // failure.
  if (!rows.IsValid()) return risks;
  risks.reserve(static_cast<std::size_t>(rows.GetCount()));
  for (int i = 0; i < rows.GetCount(); ++i) {
    const CXmlNodeWrapper row = rows.GetItem(i);
    FillRisk(risks.emplace_back(), [&row](std::string_view name) { return row.GetAttribute(name); }, links);
  }
  return risks;
}

bool ReadOwnListAnswer(std::string_view body, const RiskLinkCollection& links, std::vector<SharepointRisk>& risks) {
  risks.clear();
  std::size_t rows = 0;
  // Counts the row tags only to size the vector; 6 is the length of the searched text, so the
  // search resumes behind each match.
  for (std::size_t at = body.find("<z:row"); at != std::string_view::npos; at = body.find("<z:row", at + 6)) ++rows;
  risks.reserve(rows);
  const bool read = ReadListAnswerMarkup(body, [&](const ListRowAttributes& row) {
    FillRisk(risks.emplace_back(), [&row](std::string_view name) { return std::string(row.Get(name)); }, links);
  });
  // Rows handed on before the scan gave up are dropped, so false comes with an empty list.
  if (!read) risks.clear();
  return read;
}

bool ReadListAnswer(std::string_view body, int status, const RiskLinkCollection& links,
                    std::vector<SharepointRisk>& risks, ListReadFailure& failure) {
  // A plain answer is read without a document tree; anything else, faults
  // and error pages included, through the general parser.
  if (status < 400 && ReadOwnListAnswer(body, links, risks)) return true;
  CXmlDocumentWrapper answer;
  if (!LoadSoapAnswer(body, answer)) {
    failure = {answer.GetParseError().reason, kRequestSource};
    return false;
  }
  SoapFault fault;
  // Looked for before the status, because SOAP faults usually come with HTTP 500 and the fault's
  // own texts say more than the bare number.
  if (ReadSoapFault(answer, fault)) {
    failure = {fault.faultstring + "\r\n" + fault.errorstring + "\r\nSoap Error Code: " + fault.errorcode,
               kRequestSource};
    return false;
  }
  // A page that parses (an XHTML error page) is no list either.
  if (status >= 400) {
    failure = {"The server answered with HTTP status " + std::to_string(status) + ".", kRequestSource};
    return false;
  }
  risks = ReadRiskRows(answer, links);
  return true;
}

bool GetProjectRisks(HttpRequest& request, const std::string& listAddress, const std::string& listName,
                     const RiskLinkCollection& links, std::vector<SharepointRisk>& risks, ListReadFailure& failure,
                     std::string& sent, std::string& received) {
  // Written before the post, so the caller has the request for its log even when no answer comes;
  // `received` then keeps its old value.
  sent = BuildGetListItemsEnvelope(listName);
  // The SOAP action is the namespace, which already ends in a slash, with the method name straight
  // behind it.
  std::string action(kListsNamespace);
  action += "GetListItems";
  const HttpError& error = PostSoapEnvelope(request, listAddress, "text/xml; charset=utf-8", action, sent);
  if (error.Failed()) {
    failure = {error.description, kRequestSource};
    return false;
  }
  received = request.responseText();
  return ReadListAnswer(request.responseBody(), request.status(), links, risks, failure);
}

}  // namespace quel::sharepoint
