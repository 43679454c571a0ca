// Child values and attributes of CXmlNodeWrapper.
#include <libxml/tree.h>

#include <climits>

#include "core/app/active_plan.h"
#include "core/application_context.h"
#include "core/text/colour_text.h"
#include "core/dates/number_conversion.h"
#include "core/text_format.h"
#include "model/dates/any_date.h"
#include "platform/xml/xml_chars.h"
#include "platform/xml/xml_document_state.h"
#include "platform/xml/xml_node_wrapper.h"
#include "platform/xml/xml_nodes.h"
#include "platform/xml/xml_value_forms.h"

namespace quel {
namespace {

// Written next to the date text by SetChildDateTime; GetChildDateTime reads the element's text and
// not this attribute.
constexpr std::string_view kDateCompactAttribute = "INTVAL";

std::string IntText(int value) { return Format("%d", value); }

// The type is checked first because only elements have the properties field; a document node cast
// to xmlNode is laid out differently there. The walk starts at the first attribute on each call,
// and an index past the end gives null.
xmlAttr* AttributeAt(const xmlNode* node, int index) {
  if (node == nullptr || node->type != XML_ELEMENT_NODE || index < 0) return nullptr;
  xmlAttr* attribute = node->properties;
  for (int i = 0; attribute != nullptr && i < index; ++i) attribute = attribute->next;
  return attribute;
}

// A comment may not hold "--" nor end in "-"; a blank keeps them apart, so
// that the written file stays well-formed.
std::string CommentText(std::string_view comment) {
  std::string text;
  text.reserve(comment.size() + 1);
  for (const char c : XmlCharacterData(comment)) {
    // Compares with the text written so far, so runs of any length are split: "a--b" becomes "a-
    // -b" and "---" becomes "- - -", to which the step after the loop adds a final blank.
    if (c == '-' && !text.empty() && text.back() == '-') text += ' ';
    text += c;
  }
  if (!text.empty() && text.back() == '-') text += ' ';
  return text;
}

}  // namespace

// ---- reading child values

std::string CXmlNodeWrapper::GetChildText(std::string_view name, std::string_view defaultText) const {
  // The default stands in for a missing child only; a child that is present but empty is read as
  // it is. The other readers built on Find treat a missing child the same way.
  const xmlNode* found = Find(name);
  return found != nullptr ? NodeText(found) : std::string(defaultText);
}

std::string CXmlNodeWrapper::GetChildMultilineText(std::string_view name, std::string_view defaultText) const {
  // The default is decoded too, so it has to be given in the encoded form.
  return DecodeXmlLineBreaks(GetChildText(name, defaultText));
}

int CXmlNodeWrapper::GetChildInt(std::string_view name, int defaultValue) const {
  const xmlNode* found = Find(name);
  // Text that is not a number goes to ParseIntPrefix and does not bring back the default.
  return found != nullptr ? ParseIntPrefix(NodeText(found)) : defaultValue;
}

double CXmlNodeWrapper::GetChildDouble(std::string_view name, double defaultValue, const ActivePlan* plan) const {
  // A plan passed by the caller wins; otherwise the active plan of the document's context is used.
  // Without either, the number is read by ParseDoublePrefix.
  if (plan == nullptr && state_ && state_->context != nullptr) plan = state_->context->GetActivePlan();
  const xmlNode* found = Find(name);
  // The plan reads the default through its own text, as a value stored with
  // six decimals reads back.
  if (found == nullptr) return plan != nullptr ? plan->TextToDouble(FormatDouble(defaultValue)) : defaultValue;
  const std::string text = NodeText(found);
  return plan != nullptr ? plan->TextToDouble(text) : ParseDoublePrefix(text);
}

bool CXmlNodeWrapper::GetChildBool(std::string_view name, bool defaultValue) const {
  const xmlNode* found = Find(name);
  return found != nullptr ? ParseXmlBool(NodeText(found)) : defaultValue;
}

ColourRef CXmlNodeWrapper::GetChildColour(std::string_view name) const {
  const std::string text = GetChildText(name);
  // A missing child and an empty one both read as kNoColour, since GetChildText gives an empty
  // text for each.
  return text.empty() ? kNoColour : HexTextToColour(text);
}

OleDateTime CXmlNodeWrapper::GetChildDateTime(std::string_view name, bool withTime) const {
  const xmlNode* found = Find(name);
  if (found == nullptr) {
    // The status is set to Invalid so that a caller can tell a missing date from a real one.
    OleDateTime invalid;
    invalid.SetStatus(OleDateTime::Status::Invalid);
    return invalid;
  }
  return ParseXmlDateText(NodeText(found), withTime);
}

CAnyDate CXmlNodeWrapper::GetChildDate(std::string_view name, const PlanDates& document, bool finish) const {
  return CAnyDate(GetChildDateTime(name, false), finish, document);
}

// ---- writing child values

_xmlNode* CXmlNodeWrapper::WritableElement() const {
  if (node_ == nullptr) throw XmlError("The node wrapper is empty.");
  // Null stands for a document node, which the child setters answer with an empty wrapper and
  // AddAttribute with an exception. Nodes of other kinds are returned as they are, so a caller
  // that needs an element has to check the type itself.
  return node_->type == XML_DOCUMENT_NODE ? nullptr : node_;
}

CXmlNodeWrapper CXmlNodeWrapper::SetChildText(std::string_view name, std::string_view text, std::string_view comment,
                                              bool reuse) {
  xmlNode* parent = WritableElement();
  if (parent == nullptr) return {};
  // Without reuse the search is skipped and a new element is added even if one of that name
  // exists, which is how lists of equally named children are written.
  xmlNode* element = reuse ? Find(name) : nullptr;
  if (element != nullptr) {
    ReplaceNodeText(*state_, element, text);
  } else {
    element = PlaceNewNode(parent, nullptr, CreateElementNode(parent->doc, name));
    if (reuse)
      ReplaceNodeText(*state_, element, text);
    else
      xmlAddChild(element, CreateTextNode(parent->doc, text));
  }
  // Find can give a node that is not an element, and such a node gets its text but no comment.
  if (!comment.empty() && element->type == XML_ELEMENT_NODE) {
    xmlAddChild(element, xmlNewDocComment(parent->doc, XmlChars(CommentText(comment))));
  }
  return Wrap(element);
}

CXmlNodeWrapper CXmlNodeWrapper::SetChildMultilineText(std::string_view name, std::string_view text) {
  // Encoded here and decoded by GetChildMultilineText, so the two have to be used as a pair;
  // GetChildText would return the encoded form.
  return SetChildText(name, EncodeXmlLineBreaks(text));
}

CXmlNodeWrapper CXmlNodeWrapper::SetChildInt(std::string_view name, int value, bool reuse) {
  return SetChildText(name, IntText(value), {}, reuse);
}

CXmlNodeWrapper CXmlNodeWrapper::SetChildShort(std::string_view name, short value) {
  return SetChildText(name, IntText(value));
}

CXmlNodeWrapper CXmlNodeWrapper::SetChildDouble(std::string_view name, double value) {
  return SetChildText(name, FormatDouble(value));
}

CXmlNodeWrapper CXmlNodeWrapper::SetChildBool(std::string_view name, bool value, bool reuse) {
  return SetChildText(name, XmlBoolText(value), {}, reuse);
}

CXmlNodeWrapper CXmlNodeWrapper::SetChildColour(std::string_view name, ColourRef colour, bool reuse) {
  return SetChildText(name, ColourToHexText(colour), {}, reuse);
}

CXmlNodeWrapper CXmlNodeWrapper::SetChildDate(std::string_view name, const CAnyDate& date) {
  return SetChildDateTime(name, date.GetOleDate());
}

CXmlNodeWrapper CXmlNodeWrapper::SetChildDateTime(std::string_view name, const OleDateTime& date) {
  CXmlNodeWrapper element = SetChildText(name, XmlDateText(date));
  const std::string compact = XmlCompactDateText(date);
  // The wrapper is empty when this node is a document, because SetChildText then writes nothing. A
  // date without a compact form gets the text alone.
  if (element.IsValid() && !compact.empty()) element.SetAttribute(kDateCompactAttribute, compact);
  return element;
}

CXmlNodeWrapper CXmlNodeWrapper::AppendCDataElement(std::string_view name, std::string_view text) {
  xmlNode* parent = WritableElement();
  if (parent == nullptr) return {};
  xmlNode* element = PlaceNewNode(parent, nullptr, CreateElementNode(parent->doc, name));
  const std::string data = XmlCharacterData(text);
  // xmlNewCDataBlock takes its length as an int, so a longer text would turn into a wrong length
  // in the cast below.
  if (data.size() > static_cast<std::size_t>(INT_MAX)) throw XmlError("The text is too long for an XML node.");
  xmlAddChild(element, xmlNewCDataBlock(parent->doc, XmlChars(data.data()), static_cast<int>(data.size())));
  return Wrap(element);
}

CXmlNodeWrapper CXmlNodeWrapper::AppendText(std::string_view text) {
  if (node_ == nullptr) throw XmlError("The node wrapper is empty.");
  return Wrap(PlaceNewNode(node_, nullptr, CreateTextNode(node_->doc, text)));
}

// ---- attributes

std::string CXmlNodeWrapper::GetAttribute(std::string_view name, std::string_view defaultText) const {
  if (node_ == nullptr || node_->type != XML_ELEMENT_NODE) return std::string(defaultText);
  // A string_view need not end in a zero, which libxml2 expects, hence the copy.
  const std::string text(name);
  const xmlAttr* attribute = xmlHasProp(node_, XmlChars(text));
  // xmlHasProp can also return a default declared in a DTD, which has another node type and is
  // laid out differently, so it counts as missing.
  if (attribute == nullptr || attribute->type != XML_ATTRIBUTE_NODE) return std::string(defaultText);
  return NodeText(reinterpret_cast<const xmlNode*>(attribute));
}

int CXmlNodeWrapper::GetAttributeInt(std::string_view name, int defaultValue) const {
  // The default makes a round trip through text: 5 becomes "5" and is parsed back to 5. This keeps
  // one path for present and missing attributes.
  return ParseIntPrefix(GetAttribute(name, IntText(defaultValue)));
}

bool CXmlNodeWrapper::GetAttributeBool(std::string_view name, bool defaultValue) const {
  return ParseXmlBool(GetAttribute(name, XmlBoolText(defaultValue)));
}

// Namespace declarations are not counted, because libxml2 keeps them apart from the attributes.
// Nodes other than elements give 0.
int CXmlNodeWrapper::GetAttributeCount() const {
  int count = 0;
  for (const xmlAttr* attribute = AttributeAt(node_, 0); attribute != nullptr; attribute = attribute->next) ++count;
  return count;
}

std::string CXmlNodeWrapper::GetAttributeName(int index) const {
  const xmlAttr* attribute = AttributeAt(node_, index);
  if (attribute == nullptr) return {};
  std::string name = XmlString(attribute->name);
  // libxml2 stores the local name and the namespace separately, so the prefix is put back: "href"
  // with the prefix "xlink" gives "xlink:href".
  if (attribute->ns != nullptr && attribute->ns->prefix != nullptr) name = XmlString(attribute->ns->prefix) + ":" + name;
  return name;
}

std::string CXmlNodeWrapper::GetAttributeValue(int index) const {
  return NodeText(reinterpret_cast<const xmlNode*>(AttributeAt(node_, index)));
}

void CXmlNodeWrapper::SetAttribute(std::string_view name, std::string_view text) {
  xmlNode* element = WritableElement();
  // A document, text or comment node is passed over without an error, but an empty wrapper has
  // already thrown in WritableElement.
  if (element == nullptr || element->type != XML_ELEMENT_NODE) return;
  const std::string value = XmlCharacterData(text);
  // xmlSetProp overwrites an attribute of the same name, so setting one twice leaves one attribute
  // with the later value.
  xmlSetProp(element, XmlChars(CheckedXmlName(name, "attribute")), XmlChars(value));
}

void CXmlNodeWrapper::SetAttributeInt(std::string_view name, int value) { SetAttribute(name, IntText(value)); }

void CXmlNodeWrapper::SetAttributeShort(std::string_view name, short value) { SetAttribute(name, IntText(value)); }

void CXmlNodeWrapper::SetAttributeDouble(std::string_view name, double value) {
  SetAttribute(name, FormatDouble(value));
}

void CXmlNodeWrapper::SetAttributeBool(std::string_view name, bool value) { SetAttribute(name, XmlBoolText(value)); }

void CXmlNodeWrapper::SetAttributeDate(std::string_view name, const CAnyDate& date) {
  // Writes the date text alone, without the compact form that SetChildDateTime adds for elements.
  SetAttribute(name, XmlDateText(date.GetOleDate()));
}

void CXmlNodeWrapper::SetAttributeDateTime(std::string_view name, const OleDateTime& date) {
  SetAttribute(name, XmlDateText(date));
}

void CXmlNodeWrapper::AddAttribute(std::string_view name, std::string_view value) {
  // Stricter than SetAttribute, which ignores a document node without a word. Text and comment
  // nodes pass this check and are then ignored by SetAttribute.
  if (WritableElement() == nullptr) throw XmlError("A document node has no attributes.");
  SetAttribute(name, value);
}

}  // namespace quel
