/*
 * Keeps raw node pointers next to a shared hold on the document state, which is what keeps those
 * nodes alive even after they leave the tree or the document is loaded anew. The list is fixed
 * when it is made, and a copy of it has its own iteration position.
 */
#include "platform/xml/xml_node_list_wrapper.h"

#include <libxml/tree.h>

#include <utility>

#include "platform/xml/xml_document_state.h"
#include "platform/xml/xml_document_wrapper.h"
#include "platform/xml/xml_node_wrapper.h"

namespace quel {

CXmlNodeListWrapper::CXmlNodeListWrapper() = default;
CXmlNodeListWrapper::CXmlNodeListWrapper(const CXmlNodeListWrapper&) = default;
CXmlNodeListWrapper& CXmlNodeListWrapper::operator=(const CXmlNodeListWrapper&) = default;
CXmlNodeListWrapper::~CXmlNodeListWrapper() = default;

CXmlNodeListWrapper::CXmlNodeListWrapper(std::shared_ptr<XmlDocumentState> state, std::vector<_xmlNode*> nodes)
    : state_(std::move(state)), nodes_(std::move(nodes)) {}

CXmlNodeWrapper CXmlNodeListWrapper::GetItem(int index) const {
  if (index < 0 || static_cast<std::size_t>(index) >= nodes_.size()) return {};
  return CXmlNodeWrapper(state_, nodes_[static_cast<std::size_t>(index)]);
}

CXmlNodeWrapper CXmlNodeListWrapper::First() {
  Reset();
  return Next();
}

CXmlNodeWrapper CXmlNodeListWrapper::Next() {
  if (position_ >= nodes_.size()) return {};
  // With two nodes, First gives index 0, Next gives index 1, and further calls give an empty
  // wrapper until Reset.
  return CXmlNodeWrapper(state_, nodes_[position_++]);
}

CXmlDocumentWrapper CXmlNodeListWrapper::AsDocument() const {
  if (!state_) return CXmlDocumentWrapper(std::shared_ptr<XmlDocumentState>());
  CXmlDocumentWrapper document(state_->context);
  document.LoadXml("<NodeList></NodeList>");
  CXmlNodeWrapper root = document.GetRoot();
  // Inserting at index i, which equals the number of copies made so far, keeps the list order.
  for (std::size_t i = 0; i < nodes_.size(); ++i) root.InsertCopy(static_cast<int>(i), CXmlNodeWrapper(state_, nodes_[i]));
  return document;
}

}  // namespace quel
