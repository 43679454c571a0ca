/*
 * Turns the bytes of a service's reply into a parsed document and then looks in that document for
 * a fault. LoadSoapAnswer has to succeed first, since ReadSoapFault works from the document's root
 * and gives false when there is none. A fault is recognised by its written name or by its
 * namespace, and its texts are then looked up by written name.
 */
#include "platform/http/soap_answer.h"

#include <libxml/tree.h>

#include <cstring>

#include "platform/http/soap_envelope.h"
#include "platform/xml/xml_document_wrapper.h"
#include "platform/xml/xml_node_list_wrapper.h"
#include "platform/xml/xml_node_wrapper.h"

namespace quel {
namespace {

bool IsSoapFaultElement(const xmlNode* element) {
  return element->ns != nullptr && element->ns->href != nullptr &&
         std::strcmp(reinterpret_cast<const char*>(element->name), "Fault") == 0 &&
         kSoapEnvelopeNamespace == reinterpret_cast<const char*>(element->ns->href);
}

// Walks depth first through the elements below the node, the node itself left out, and stops at
// the first match.
bool HoldsNamespacedFault(const xmlNode* node) {
  for (const xmlNode* child = node->children; child != nullptr; child = child->next) {
    if (child->type != XML_ELEMENT_NODE) continue;
    if (IsSoapFaultElement(child) || HoldsNamespacedFault(child)) return true;
  }
  return false;
}

std::string FirstText(const CXmlNodeWrapper& root, std::string_view name) {
  const CXmlNodeWrapper node = root.SelectNodeAsWritten(name);
  return node.IsValid() ? node.GetText() : std::string();
}

}  // namespace

bool LoadSoapAnswer(std::string_view bytes, CXmlDocumentWrapper& document) { return document.LoadXmlBytes(bytes); }

bool ReadSoapFault(const CXmlDocumentWrapper& answer, SoapFault& fault) {
  // Cleared before any return, so a false result leaves no texts of an earlier answer.
  fault = {};
  const CXmlNodeWrapper root = answer.GetRoot();
  if (!root.IsValid()) return false;
  // The tree is walked only when the written name finds nothing, as with a fault under the prefix
  // "env".
  const bool writtenFault = root.SelectNodesAsWritten("//soap:Fault").GetCount() > 0;
  if (!writtenFault && !HoldsNamespacedFault(answer.AsNode().GetInterface())) return false;
  fault.faultcode = FirstText(root, "//faultcode");
  fault.faultstring = FirstText(root, "//faultstring");
  fault.errorstring = FirstText(root, "//errorstring");
  fault.errorcode = FirstText(root, "//errorcode");
  return true;
}

}  // namespace quel
