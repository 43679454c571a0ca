#include "platform/xml/xml_document_state.h"

#include <libxml/dict.h>

#include <algorithm>

#include "platform/xml/xml_chars.h"
#include "platform/xml/xml_library.h"

namespace quel {

XmlDocumentState::XmlDocumentState(ApplicationContext* applicationContext) : context(applicationContext) {
  InitialiseXmlLibrary();
  xmlDoc* doc = xmlNewDoc(XmlChars("1.0"));
  if (doc == nullptr) throw XmlError("Out of memory.");
  // Element and attribute names are kept once in the dictionary, as in a
  // parsed document, not copied into every node: a large written tree is
  // mostly repeated names.
  doc->dict = xmlDictCreate();
  if (doc->dict == nullptr) {
    xmlFreeDoc(doc);
    throw XmlError("Out of memory.");
  }
  Adopt(doc);
}

XmlDocumentState::~XmlDocumentState() {
  // Free only the roots of detached trees: a node kept here may since have
  // been placed below another kept node or back into a tree.
  std::sort(detached_.begin(), detached_.end());
  detached_.erase(std::unique(detached_.begin(), detached_.end()), detached_.end());
  std::vector<xmlNode*> roots;
  for (xmlNode* node : detached_)
    if (node->parent == nullptr) roots.push_back(node);
  for (xmlNode* node : roots) {
    if (node->type == XML_ATTRIBUTE_NODE)
      xmlFreeProp(reinterpret_cast<xmlAttr*>(node));
    else
      xmlFreeNode(node);
  }
  for (xmlDoc* doc : retired_) xmlFreeDoc(doc);
  if (doc_ != nullptr) xmlFreeDoc(doc_);
}

std::shared_ptr<XmlDocumentState> XmlDocumentState::Of(const xmlNode* node) {
  if (node == nullptr || node->doc == nullptr || node->doc->_private == nullptr) return nullptr;
  return static_cast<XmlDocumentState*>(node->doc->_private)->shared_from_this();
}

void XmlDocumentState::Adopt(xmlDoc* doc) {
  doc->_private = this;
  doc_ = doc;
}

void XmlDocumentState::Replace(xmlDoc* doc) {
  if (doc_ != nullptr) retired_.push_back(doc_);
  Adopt(doc);
}

void XmlDocumentState::KeepDetached(xmlNode* node) {
  if (node != nullptr) detached_.push_back(node);
}

}  // namespace quel
