#pragma once
// The handle on one node of an XML document through which every XML reader
// and writer of the system works. Values are kept as text in child elements
// and attributes in fixed forms (see xml_value_forms.h; numbers "%f" with the
// point, colours "#RRGGBB") and read back with defaults.
//
// In every operation that takes a child `name`, the name is a plain child
// element name or an XPath expression relative to the node. Reading
// operations never throw: an empty wrapper, a missing node or a failing
// expression gives the default. Writing operations on an empty wrapper, and
// any failure to create or insert a node (an invalid name, a node of another
// document, a node into its own subtree, a second root), throw XmlError.
// Writing child values on the document node itself does nothing.
//
// A wrapper keeps its document alive; copies share the node.
#include <memory>
#include <string>
#include <string_view>

#include "core/colour_ref.h"
#include "core/dates/ole_date_time.h"

struct _xmlNode;

namespace quel {

class CAnyDate;
class PlanDates;

class ActivePlan;
class CXmlDocumentWrapper;
class CXmlNodeListWrapper;
class XmlDocumentState;

// What GetChildColour gives for a missing or empty element (-1).
inline constexpr ColourRef kNoColour = 0xFFFFFFFF;

class CXmlNodeWrapper {
 public:
  CXmlNodeWrapper() = default;
  // Holds the node (null: empty); the node must belong to a document of
  // this layer.
  explicit CXmlNodeWrapper(_xmlNode* node);
  CXmlNodeWrapper(const CXmlNodeWrapper&) = default;
  CXmlNodeWrapper& operator=(const CXmlNodeWrapper&) = default;
  virtual ~CXmlNodeWrapper();

  void SetNode(_xmlNode* node);
  bool IsValid() const { return node_ != nullptr; }
  _xmlNode* GetInterface() const { return node_; }
  // Hands the node over and leaves the wrapper empty.
  _xmlNode* Detach();

  // The owning document; empty for a document node or an empty wrapper.
  CXmlDocumentWrapper GetOwnerDocument() const;
  CXmlNodeWrapper GetParent() const;
  CXmlNodeWrapper GetPreviousSibling() const;
  CXmlNodeWrapper GetNextSibling() const;
  // All kinds of child nodes.
  int GetChildCount() const;
  CXmlNodeWrapper GetChildAt(int index) const;

  // The node's text (of an element: its text and its descendants' text,
  // comments left out); "" when empty.
  std::string GetText() const;
  // Replaces the node's whole content by the text.
  void SetText(std::string_view text);
  // The node as XML text; "" when empty.
  std::string GetXml() const;
  std::string GetBaseName() const;
  // "element", "attribute", "text", "cdatasection", "comment",
  // "processinginstruction", "document" ...
  std::string GetTypeString() const;

  CXmlNodeWrapper FindNode(std::string_view path) const;
  CXmlNodeWrapper SelectNode(std::string_view path) const { return FindNode(path); }
  // Empty (not valid) when the expression fails.
  CXmlNodeListWrapper SelectNodes(std::string_view path) const;
  // Elements by their names as written ("//z:row", "ItemSummary/ID"; see
  // xml_written_names.h); empty (not valid) when the path is not such a path.
  CXmlNodeListWrapper SelectNodesAsWritten(std::string_view path) const;
  // The first of them; empty when none.
  CXmlNodeWrapper SelectNodeAsWritten(std::string_view path) const;
  // Takes every selected node out of its parent.
  void RemoveNodes(std::string_view path);

  // Child values.
  std::string GetChildText(std::string_view name, std::string_view defaultText = {}) const;
  std::string GetChildMultilineText(std::string_view name, std::string_view defaultText = {}) const;
  int GetChildInt(std::string_view name, int defaultValue) const;
  // With a plan the text is read by the plan's number reader; without one,
  // the plan of the active view is used; with no plan at all a plain C
  // number. A missing child gives the default in every case.
  double GetChildDouble(std::string_view name, double defaultValue, const ActivePlan* plan = nullptr) const;
  bool GetChildBool(std::string_view name, bool defaultValue) const;
  ColourRef GetChildColour(std::string_view name) const;
  OleDateTime GetChildDateTime(std::string_view name, bool withTime) const;
  CAnyDate GetChildDate(std::string_view name, const PlanDates& document, bool finish) const;

  // Writers create the element at the end of the children and return it.
  CXmlNodeWrapper SetChildText(std::string_view name, std::string_view text, std::string_view comment = {},
                               bool reuse = false);
  CXmlNodeWrapper SetChildMultilineText(std::string_view name, std::string_view text);
  CXmlNodeWrapper SetChildInt(std::string_view name, int value, bool reuse = false);
  CXmlNodeWrapper SetChildShort(std::string_view name, short value);
  CXmlNodeWrapper SetChildDouble(std::string_view name, double value);
  CXmlNodeWrapper SetChildBool(std::string_view name, bool value, bool reuse = false);
  CXmlNodeWrapper SetChildColour(std::string_view name, ColourRef colour, bool reuse = false);
  // A blank date is written as the zero date, 30 December 1899.
  CXmlNodeWrapper SetChildDate(std::string_view name, const CAnyDate& date);
  // "YYYY-MM-DD" with INTVAL "YYYYMMDD"; an empty element when not valid.
  CXmlNodeWrapper SetChildDateTime(std::string_view name, const OleDateTime& date);
  CXmlNodeWrapper AppendCDataElement(std::string_view name, std::string_view text);
  CXmlNodeWrapper AppendText(std::string_view text);

  // Attributes (plain names).
  std::string GetAttribute(std::string_view name, std::string_view defaultText = {}) const;
  int GetAttributeInt(std::string_view name, int defaultValue) const;
  bool GetAttributeBool(std::string_view name, bool defaultValue) const;
  int GetAttributeCount() const;
  std::string GetAttributeName(int index) const;
  std::string GetAttributeValue(int index) const;
  void SetAttribute(std::string_view name, std::string_view text);
  void SetAttributeInt(std::string_view name, int value);
  void SetAttributeShort(std::string_view name, short value);
  void SetAttributeDouble(std::string_view name, double value);
  void SetAttributeBool(std::string_view name, bool value);
  void SetAttributeDate(std::string_view name, const CAnyDate& date);
  void SetAttributeDateTime(std::string_view name, const OleDateTime& date);
  void AddAttribute(std::string_view name, std::string_view value);

  // Structure. Nodes given are moved, not copied (except by InsertCopy).
  CXmlNodeWrapper AppendChild(const CXmlNodeWrapper& child);
  // A new empty element at the end of the children: what CreateElement and
  // AppendChild give, without the document keeping the element aside
  // while it is not yet placed (writers of large trees call it millions of
  // times).
  CXmlNodeWrapper AppendChildElement(std::string_view name);
  // A new comment at the end of the children, the characters XML cannot
  // carry left out; "--" and a closing "-" are the caller's to avoid. For
  // the few fixed comments a writer repeats: each text is kept once for
  // the document's life.
  CXmlNodeWrapper AppendComment(std::string_view text);
  CXmlNodeWrapper InsertChildElement(int index, std::string_view name);
  CXmlNodeWrapper InsertElementBefore(const CXmlNodeWrapper& reference, std::string_view name);
  CXmlNodeWrapper InsertElementAfter(const CXmlNodeWrapper& reference, std::string_view name);
  CXmlNodeWrapper InsertAfter(const CXmlNodeWrapper& reference, const CXmlNodeWrapper& node);
  CXmlNodeWrapper InsertCopy(int index, const CXmlNodeWrapper& node);
  CXmlNodeWrapper RemoveChild(const CXmlNodeWrapper& child);
  CXmlNodeWrapper ReplaceChild(const CXmlNodeWrapper& oldChild, const CXmlNodeWrapper& newChild);

 private:
  friend class CXmlDocumentWrapper;
  friend class CXmlNodeListWrapper;
  CXmlNodeWrapper(std::shared_ptr<XmlDocumentState> state, _xmlNode* node);

  // The first node matching the name; null when none.
  _xmlNode* Find(std::string_view name) const;
  // Null for a document node; throws on an empty wrapper.
  _xmlNode* WritableElement() const;
  _xmlNode* NewElement(std::string_view name) const;
  CXmlNodeWrapper Wrap(_xmlNode* node) const;

  std::shared_ptr<XmlDocumentState> state_;
  _xmlNode* node_ = nullptr;
};

}  // namespace quel
