#pragma once
// A small XML element tree with attributes and text, and its text form: the
// cash-flow settings, the custom period list, filter definitions and the
// cash-flow data file are documents of this kind. Element and attribute
// names carry no namespace. Mixed content is kept as the element's text (the
// character data of the element itself, concatenated) followed by its
// children, which is all these documents hold.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace quel {

struct XmlElement {
  std::string name;
  std::vector<std::pair<std::string, std::string>> attributes;
  std::string text;
  std::vector<XmlElement> children;

  XmlElement() = default;
  explicit XmlElement(std::string elementName, std::string elementText = {})
      : name(std::move(elementName)), text(std::move(elementText)) {}

  // The attribute's value; null (or the default text) when missing.
  const std::string* FindAttribute(std::string_view attribute) const;
  std::string GetAttribute(std::string_view attribute, std::string_view defaultText = {}) const;
  // Creates or replaces the attribute.
  void SetAttribute(std::string_view attribute, std::string_view value);

  // The first child of that name; null when there is none.
  const XmlElement* FindChild(std::string_view childName) const;
  XmlElement* FindChild(std::string_view childName);
  // The text of the first child of that name, or the default.
  std::string GetChildText(std::string_view childName, std::string_view defaultText = {}) const;
  // Every child of that name, in order.
  std::vector<const XmlElement*> ChildrenNamed(std::string_view childName) const;
  // The first element of that name at any depth below this one, in document
  // order (as "//name" selects); null when there is none.
  const XmlElement* FindDescendant(std::string_view descendantName) const;
  // Every element of that name at any depth below this one, in document order.
  void CollectDescendants(std::string_view descendantName, std::vector<const XmlElement*>& out) const;

  // Appends a child and returns it.
  XmlElement& AppendChild(std::string childName, std::string childText = {});
  // Inserts a child before the child at that position (appends when there
  // is none) and returns it.
  XmlElement& InsertChild(std::size_t position, std::string childName, std::string childText = {});
  // Removes every child of that name; the number removed.
  int RemoveChildren(std::string_view childName);
};

// The element as XML text (no declaration, no added white space).
std::string WriteXmlElement(const XmlElement& element);
void AppendXmlElement(std::string& out, const XmlElement& element);
// A whole document: the declaration (version 1.0, UTF-8), then the root.
std::string WriteXmlDocument(const XmlElement& root);
// Escaped character data (&, <, >, CR) and attribute values (also ", LF,
// TAB), as libxml2 saves a tree with UTF-8 output.
void AppendEscapedXmlText(std::string& out, std::string_view text);
// The reference a character of a text becomes ("&amp;"), or null when it
// stands as itself.
const char* XmlTextReference(char c);
void AppendEscapedXmlAttribute(std::string& out, std::string_view value);

// The root element of an XML text; nothing when the text is empty or not
// well-formed.
std::optional<XmlElement> ParseXmlDocument(std::string_view text);

}  // namespace quel
