/*
 * Creates an entry of the risk breakdown structure and moves its three texts to and from child
 * elements of an XML node.
 */
#include "register/risk_rbs.h"

#include <utility>

#include "core/guid.h"
#include "platform/xml/xml_node_wrapper.h"

namespace quel {

CRiskRBS::CRiskRBS() : guid(NewGuidText()) {}

// The description comes before the parent GUID here, unlike the member order; all three are
// strings, so swapped arguments still compile.
CRiskRBS::CRiskRBS(std::string guidText, std::string descriptionText, std::string parentGuidText)
    : guid(std::move(guidText)), parentGuid(std::move(parentGuidText)), description(std::move(descriptionText)) {}

// No fresh GUID is made here: an element without RBSGUID gives an empty one.
CRiskRBS::CRiskRBS(const CXmlNodeWrapper& element) { ReadXml(element); }

void CRiskRBS::WriteXml(CXmlNodeWrapper& element) const {
  element.SetChildText("RBSGUID", guid);
  element.SetChildText("RBSPARENTGUID", parentGuid);
  element.SetChildText("RBSDescription", description);
}

void CRiskRBS::ReadXml(const CXmlNodeWrapper& element) {
  guid = element.GetChildText("RBSGUID");
  parentGuid = element.GetChildText("RBSPARENTGUID");
  description = element.GetChildText("RBSDescription");
}

}  // namespace quel
