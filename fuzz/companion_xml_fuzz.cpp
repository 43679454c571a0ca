// Register documents as the companions' XML helper takes them: any text
// loads or gives the parse-error message, and the helper's edits of a
// loaded document (deep copies into a new one, a node replaced by another,
// a node removed) leave both documents whole, written out without a fault.
#include <string>
#include <string_view>
#include <vector>

#include "companions/common/xml_toolbox.h"
#include "fuzz/fuzz_targets.h"
#include "platform/xml/xml_document_wrapper.h"
#include "platform/xml/xml_node_list_wrapper.h"
#include "platform/xml/xml_node_wrapper.h"

namespace quel {

void FuzzCompanionXml(std::span<const std::uint8_t> input) {
  const std::string_view text(reinterpret_cast<const char*>(input.data()), input.size());
  CXmlDocumentWrapper document;
  if (!LoadXMLDoc(document, text, RiskRegisterSelectionNamespaces())) {
    if (XMLParseErrorText(document.GetParseError(), "XML").empty()) FuzzFailure("a parse error without its message");
    return;
  }
  CXmlDocumentWrapper copies = CreateXMLDoc("Copies", "urn:quellarion:riskregister");
  CXmlNodeWrapper root = document.GetRoot();
  for (const char* path : {"//qlrr:Risk", "//*[@ID]", "/*/*", "//text()"}) {
    CXmlNodeListWrapper found = SelectNodes(root, path);
    for (int i = 0; i < found.GetCount() && i < 64; ++i) (void)AppendToRoot(copies, found.GetItem(i));
    (void)GetNodeText(root, path);
  }
  if (root.IsValid() && root.GetChildCount() >= 2) {
    CXmlNodeWrapper first = root.GetChildAt(0);
    (void)ReplaceNode(first, CreateNode(document, "Replaced", "new text", "ID", "R1"));
    CXmlNodeWrapper last = root.GetChildAt(root.GetChildCount() - 1);
    (void)RemoveNode(root, last);
  }
  (void)document.GetXml();
  (void)copies.GetXml();
}

std::vector<std::string> CompanionXmlSeeds() {
  return {
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<RiskRegister xmlns=\"urn:quellarion:riskregister\">"
      "<Risk ID=\"R1\"><Title>Late steel</Title></Risk><Risk ID=\"R2\"><Title>Crane &amp; \xC3\xA9</Title></Risk>"
      "<Settings/></RiskRegister>",
      "<a xmlns:x=\"urn:x\"><x:b ID=\"1\">t<![CDATA[<c>]]></x:b><!-- note --><?pi data?><d/></a>",
      "<!DOCTYPE a [<!ENTITY e \"ee\">]><a><b>&e;</b><c/></a>",
  };
}

}  // namespace quel
