// A web service's answer: parsed by the XML layer, its fault read, and its
// rows and item ids selected by their written names, as the web-service
// clients read them.
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/fuzz_targets.h"
#include "platform/http/soap_answer.h"
#include "platform/xml/xml_document_wrapper.h"
#include "platform/xml/xml_node_list_wrapper.h"
#include "platform/xml/xml_node_wrapper.h"
#include "tests/support/soap_answer_texts.h"

namespace quel {

void FuzzSoapResponse(std::span<const std::uint8_t> input) {
  const std::string_view bytes(reinterpret_cast<const char*>(input.data()), input.size());
  CXmlDocumentWrapper answer;
  SoapFault fault;
  if (!LoadSoapAnswer(bytes, answer)) {
    if (ReadSoapFault(answer, fault)) FuzzFailure("a refused answer reads as a fault");
    return;
  }
  (void)ReadSoapFault(answer, fault);
  const CXmlNodeWrapper root = answer.GetRoot();
  CXmlNodeListWrapper rows = root.SelectNodesAsWritten("//z:row");
  for (CXmlNodeWrapper row = rows.First(); row.IsValid(); row = rows.Next()) {
    (void)row.GetAttribute("ows_ID");
    (void)row.GetAttribute("ows_Title");
  }
  const CXmlNodeListWrapper ids = root.SelectNodesAsWritten("//ItemSummary/ID");
  for (int i = 0; i < ids.GetCount(); ++i) (void)ids.GetItem(i).GetText();
}

std::vector<std::string> SoapResponseSeeds() {
  return {ListItemsAnswerText(),    EmptyListItemsAnswerText(), SoapFaultAnswerText(), ItemSummaryAnswerText(0),
          ItemSummaryAnswerText(2), HtmlPageAnswerText(),       NotFoundPageAnswerText(), EntityAnswerText()};
}

}  // namespace quel
