/*
 * Builds and finds the frame of the register's XML and reads its dates. CreateRiskRegisterRoot
 * lays down the structure that FindRiskRegisterElement later looks up, so the two must agree on
 * the element's name and depth.
 */
#include "register/register_format.h"

#include <libxml/tree.h>

#include <string>

#include "document/brenmo_doc.h"
#include "model/dates/any_date.h"
#include "platform/xml/xml_chars.h"
#include "platform/xml/xml_document_wrapper.h"
#include "platform/xml/xml_error.h"
#include "platform/xml/xml_node_wrapper.h"

namespace quel {

CXmlNodeWrapper CreateRiskRegisterRoot(CXmlDocumentWrapper& document, std::string_view version) {
  CXmlNodeWrapper root;
  document.CreateRoot(kRiskRegisterRootName, root);
  // libxml2 copies both strings, so the temporaries may end with the statement; it returns null
  // when the root already declares the prefix.
  xmlNs* ns = xmlNewNs(root.GetInterface(), XmlChars(std::string(kRiskRegisterNamespace)),
                       XmlChars(std::string(kRiskRegisterRootPrefix)));
  if (ns == nullptr) throw XmlError("The namespace of the register's root element could not be declared.");
  // Declaring the namespace does not yet put the root in it; this call does.
  xmlSetNs(root.GetInterface(), ns);
  root.SetAttribute("Version", version);
  return root.AppendChildElement(kRiskRegisterElement);
}

CXmlNodeWrapper FindRiskRegisterElement(const CXmlDocumentWrapper& document) {
  const CXmlNodeWrapper root = document.GetRoot();
  return root.IsValid() ? root.FindNode(kRiskRegisterElement) : CXmlNodeWrapper();
}

CAnyDate ReadRegisterDate(const CXmlNodeWrapper& element, std::string_view name, bool finish,
                          const CBrenmoDoc& document) {
  if (element.GetChildText(name).empty()) return CAnyDate(&document.GetDates());
  return element.GetChildDate(name, document.GetDates(), finish);
}

}  // namespace quel
