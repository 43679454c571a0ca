/*
 * Navigates and edits a libxml2 tree through handles that pair a raw node pointer with a shared
 * document state. Reads turn whatever pointer they find into a new handle on the same state, and a
 * null pointer becomes an empty handle. Structural edits go through PlaceNode or PlaceNewNode,
 * which check the move before touching any links. Nodes taken out of the tree are unlinked first
 * and then passed to the state's KeepDetached instead of being freed here, because other handles
 * may still point at them.
 */
#include "platform/xml/xml_node_wrapper.h"

#include <libxml/tree.h>

#include <utility>
#include <vector>

#include "core/application_context.h"
#include "core/prompt.h"
#include "platform/xml/xml_document_state.h"
#include "platform/xml/xml_document_wrapper.h"
#include "platform/xml/xml_node_list_wrapper.h"
#include "platform/xml/xml_nodes.h"
#include "platform/xml/xml_select.h"
#include "platform/xml/xml_written_names.h"

namespace quel {
namespace {

// Null means no such child, and the inserting callers pass that on as "append". With three
// children, index 2 gives the last one, while 3 and -1 both give null.
xmlNode* ChildAt(const xmlNode* node, int index) {
  if (node == nullptr || index < 0) return nullptr;
  xmlNode* child = node->children;
  for (int i = 0; child != nullptr && i < index; ++i) child = child->next;
  return child;
}

const char* TypeString(xmlElementType type) {
  switch (type) {
    case XML_ELEMENT_NODE: return "element";
    case XML_ATTRIBUTE_NODE: return "attribute";
    case XML_TEXT_NODE: return "text";
    case XML_CDATA_SECTION_NODE: return "cdatasection";
    case XML_ENTITY_REF_NODE: return "entityreference";
    case XML_ENTITY_NODE:
    case XML_ENTITY_DECL: return "entity";
    case XML_PI_NODE: return "processinginstruction";
    case XML_COMMENT_NODE: return "comment";
    case XML_DOCUMENT_NODE:
    case XML_HTML_DOCUMENT_NODE: return "document";
    case XML_DOCUMENT_TYPE_NODE:
    case XML_DTD_NODE: return "documenttype";
    case XML_DOCUMENT_FRAG_NODE: return "documentfragment";
    case XML_NOTATION_NODE: return "notation";
    default: return "";
  }
}

// Null is a valid result: the reference is the last child, so the caller's insertion goes to the
// end. An empty or foreign reference throws instead, which keeps the two cases apart.
xmlNode* NextOf(xmlNode* parent, const CXmlNodeWrapper& reference) {
  xmlNode* node = reference.GetInterface();
  if (node == nullptr || node->parent != parent) throw XmlError("The reference node is not a child.");
  return node->next;
}

}  // namespace

CXmlNodeWrapper::CXmlNodeWrapper(_xmlNode* node) { SetNode(node); }

// A null node also drops the state, so an empty wrapper does not keep the document alive.
CXmlNodeWrapper::CXmlNodeWrapper(std::shared_ptr<XmlDocumentState> state, _xmlNode* node)
    : state_(node != nullptr ? std::move(state) : nullptr), node_(node) {}

CXmlNodeWrapper::~CXmlNodeWrapper() = default;

// Keeps the rule that a set node_ comes with a set state_. Other methods test only node_ before
// they dereference state_.
void CXmlNodeWrapper::SetNode(_xmlNode* node) {
  state_ = XmlDocumentState::Of(node);
  node_ = state_ ? node : nullptr;
}

// The node stays linked where it is in its tree. Only this wrapper's share in the document ends,
// so the caller needs some other holder to keep the pointer usable.
_xmlNode* CXmlNodeWrapper::Detach() {
  xmlNode* node = node_;
  node_ = nullptr;
  state_.reset();
  return node;
}

CXmlNodeWrapper CXmlNodeWrapper::Wrap(_xmlNode* node) const { return CXmlNodeWrapper(state_, node); }

CXmlDocumentWrapper CXmlNodeWrapper::GetOwnerDocument() const {
  if (node_ == nullptr || node_->type == XML_DOCUMENT_NODE) return CXmlDocumentWrapper(std::shared_ptr<XmlDocumentState>());
  return CXmlDocumentWrapper(state_);
}

CXmlNodeWrapper CXmlNodeWrapper::GetParent() const {
  // libxml2 links an attribute to its element and to neighbouring attributes through these same
  // fields. Attributes are excluded here and in the two sibling getters, so they appear to stand
  // outside the child tree.
  return Wrap(node_ != nullptr && node_->type != XML_ATTRIBUTE_NODE ? node_->parent : nullptr);
}

CXmlNodeWrapper CXmlNodeWrapper::GetPreviousSibling() const {
  return Wrap(node_ != nullptr && node_->type != XML_ATTRIBUTE_NODE ? node_->prev : nullptr);
}

CXmlNodeWrapper CXmlNodeWrapper::GetNextSibling() const {
  return Wrap(node_ != nullptr && node_->type != XML_ATTRIBUTE_NODE ? node_->next : nullptr);
}

int CXmlNodeWrapper::GetChildCount() const {
  int count = 0;
  if (node_ != nullptr)
    for (const xmlNode* child = node_->children; child != nullptr; child = child->next) ++count;
  return count;
}

CXmlNodeWrapper CXmlNodeWrapper::GetChildAt(int index) const { return Wrap(ChildAt(node_, index)); }

std::string CXmlNodeWrapper::GetText() const {
  // Most elements read hold one text or nothing: taken as it stands, without
  // the copy the general walk makes.
  if (node_ != nullptr && node_->type == XML_ELEMENT_NODE) {
    if (node_->children == nullptr) return {};
    // First equal to last means exactly one child. A lone CDATA section or comment fails the type
    // test and takes the general walk, which leaves comment text out.
    if (node_->children == node_->last && node_->children->type == XML_TEXT_NODE)
      return XmlString(node_->children->content);
  }
  return NodeText(node_);
}

void CXmlNodeWrapper::SetText(std::string_view text) {
  if (node_ != nullptr) ReplaceNodeText(*state_, node_, text);
}

std::string CXmlNodeWrapper::GetXml() const {
  if (node_ != nullptr && node_->type == XML_DOCUMENT_NODE) return CXmlDocumentWrapper(state_).GetXml();
  return NodeXml(node_);
}

std::string CXmlNodeWrapper::GetBaseName() const {
  // libxml2 gives text and comment nodes fixed internal names, which must not surface as if they
  // were written in the document.
  if (node_ == nullptr || node_->type == XML_DOCUMENT_NODE || node_->type == XML_TEXT_NODE ||
      node_->type == XML_CDATA_SECTION_NODE || node_->type == XML_COMMENT_NODE)
    return {};
  return XmlString(node_->name);
}

std::string CXmlNodeWrapper::GetTypeString() const { return node_ != nullptr ? TypeString(node_->type) : ""; }

_xmlNode* CXmlNodeWrapper::Find(std::string_view name) const {
  return node_ != nullptr ? SelectFirstNode(*state_, node_, name) : nullptr;
}

CXmlNodeWrapper CXmlNodeWrapper::FindNode(std::string_view path) const { return Wrap(Find(path)); }

CXmlNodeListWrapper CXmlNodeWrapper::SelectNodes(std::string_view path) const {
  std::vector<xmlNode*> nodes;
  // A failed expression gives a list without state, whereas a valid one that matches nothing gives
  // a list with state and no nodes.
  if (node_ == nullptr || !SelectAllNodes(*state_, node_, path, nodes)) return CXmlNodeListWrapper();
  return CXmlNodeListWrapper(state_, std::move(nodes));
}

CXmlNodeListWrapper CXmlNodeWrapper::SelectNodesAsWritten(std::string_view path) const {
  std::vector<xmlNode*> nodes;
  if (node_ == nullptr || !SelectByWrittenNames(node_, path, nodes)) return CXmlNodeListWrapper();
  return CXmlNodeListWrapper(state_, std::move(nodes));
}

CXmlNodeWrapper CXmlNodeWrapper::SelectNodeAsWritten(std::string_view path) const {
  return SelectNodesAsWritten(path).GetItem(0);
}

void CXmlNodeWrapper::RemoveNodes(std::string_view path) {
  std::vector<xmlNode*> nodes;
  // All matches are collected before the first unlink, so the loop never searches a changing tree.
  // If both an outer element and one inside it match, the outer leaves first and the inner is then
  // unlinked from it, so each ends up detached on its own.
  if (node_ == nullptr || !SelectAllNodes(*state_, node_, path, nodes)) return;
  for (xmlNode* node : nodes) {
    if (node->parent == nullptr || node->type == XML_DOCUMENT_NODE) {
      // The one node that has no parent to leave: say so and go on.
      if (ApplicationContext* context = state_->context) {
        PromptRequest request;
        request.text = "The node cannot be removed: it has no parent.";
        context->Prompt().Ask(request);
      }
      continue;
    }
    xmlUnlinkNode(node);
    state_->KeepDetached(node);
  }
}

CXmlNodeWrapper CXmlNodeWrapper::AppendChild(const CXmlNodeWrapper& child) {
  // An empty wrapper on either side gives an empty result here, while InsertAfter and InsertCopy
  // throw.
  if (node_ == nullptr || child.node_ == nullptr) return {};
  return Wrap(PlaceNode(node_, nullptr, child.node_));
}

CXmlNodeWrapper CXmlNodeWrapper::AppendChildElement(std::string_view name) {
  // Must come first: NewElement throws on an empty wrapper before node_ is used. If the placement
  // is refused, PlaceNewNode frees the element.
  xmlNode* element = NewElement(name);
  return Wrap(PlaceNewNode(node_, nullptr, element));
}

CXmlNodeWrapper CXmlNodeWrapper::AppendComment(std::string_view text) {
  if (node_ == nullptr) throw XmlError("The node wrapper is empty.");
  return Wrap(PlaceNewNode(node_, nullptr, CreateCommentNode(node_->doc, text)));
}

_xmlNode* CXmlNodeWrapper::NewElement(std::string_view name) const {
  if (node_ == nullptr) throw XmlError("The node wrapper is empty.");
  // Created for this node's own document, since CheckInsertable refuses a child from another one.
  // The caller owns the element until it is placed.
  return CreateElementNode(node_->doc, name);
}

CXmlNodeWrapper CXmlNodeWrapper::InsertChildElement(int index, std::string_view name) {
  xmlNode* element = NewElement(name);
  // With children A and B, index 1 puts the element between them and index 5 puts it at the end.
  // Text and comment nodes count as positions too.
  return Wrap(PlaceNewNode(node_, ChildAt(node_, index), element));
}

CXmlNodeWrapper CXmlNodeWrapper::InsertElementBefore(const CXmlNodeWrapper& reference, std::string_view name) {
  xmlNode* element = NewElement(name);
  // An empty reference passes null and so appends, unlike InsertElementAfter, which throws for it.
  return Wrap(PlaceNewNode(node_, reference.node_, element));
}

CXmlNodeWrapper CXmlNodeWrapper::InsertElementAfter(const CXmlNodeWrapper& reference, std::string_view name) {
  xmlNode* element = NewElement(name);
  xmlNode* next = nullptr;
  try {
    next = NextOf(node_, reference);
  } catch (const XmlError&) {
    // The element is not yet in any tree, so it is freed here. PlaceNewNode stays outside the try
    // because it frees the element itself on failure, and a second free would follow.
    xmlFreeNode(element);
    throw;
  }
  return Wrap(PlaceNewNode(node_, next, element));
}

CXmlNodeWrapper CXmlNodeWrapper::InsertAfter(const CXmlNodeWrapper& reference, const CXmlNodeWrapper& node) {
  if (node_ == nullptr || node.node_ == nullptr) throw XmlError("The node wrapper is empty.");
  // A refused move leaves the node where it was, because PlaceNode checks before it unlinks.
  return Wrap(PlaceNode(node_, NextOf(node_, reference), node.node_));
}

CXmlNodeWrapper CXmlNodeWrapper::InsertCopy(int index, const CXmlNodeWrapper& node) {
  if (node_ == nullptr || node.node_ == nullptr) throw XmlError("The node wrapper is empty.");
  // The 1 asks for a deep copy, with attributes and descendants. Copying into this node's document
  // lets the source come from another one.
  xmlNode* copy = xmlDocCopyNode(node.node_, node_->doc, 1);
  if (copy == nullptr) throw XmlError("The node could not be copied.");
  return Wrap(PlaceNewNode(node_, ChildAt(node_, index), copy));
}

CXmlNodeWrapper CXmlNodeWrapper::RemoveChild(const CXmlNodeWrapper& child) {
  if (node_ == nullptr || child.node_ == nullptr) return {};
  // An attribute's parent is its element, so the parent test alone would let attributes through.
  if (child.node_->parent != node_ || child.node_->type == XML_ATTRIBUTE_NODE)
    throw XmlError("The node is not a child of this node.");
  xmlUnlinkNode(child.node_);
  state_->KeepDetached(child.node_);
  return child;
}

CXmlNodeWrapper CXmlNodeWrapper::ReplaceChild(const CXmlNodeWrapper& oldChild, const CXmlNodeWrapper& newChild) {
  if (node_ == nullptr || oldChild.node_ == nullptr || newChild.node_ == nullptr) return {};
  if (oldChild.node_ == newChild.node_) return oldChild;
  xmlNode* next = NextOf(node_, oldChild);
  // The anchor must be a node that stays put. Replacing A by B in A, B, C first finds B as the
  // anchor and moves on to C, giving B, C.
  if (next == newChild.node_) next = newChild.node_->next;
  // The old child leaves before the new one is placed, otherwise replacing a document's root would
  // be refused as a second root. If placing fails, the old child goes back in front of the same
  // anchor.
  xmlUnlinkNode(oldChild.node_);
  try {
    PlaceNode(node_, next, newChild.node_);
  } catch (const XmlError&) {
    PlaceNode(node_, next, oldChild.node_);
    throw;
  }
  // Done only after success, since on failure the old child is back in the tree.
  state_->KeepDetached(oldChild.node_);
  return oldChild;
}

}  // namespace quel
