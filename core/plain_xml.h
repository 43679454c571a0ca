#pragma once
// A small tree of XML elements with text content, and its text form. Plan
// files carry a few such documents inside archive texts (the calendar
// exceptions); they hold only elements and text, so this is all they need:
// no attributes are kept, no namespaces, no mixed content beyond the text
// of an element.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quel {

struct PlainXmlElement {
  std::string name;
  // The element's text (its character data, entities resolved).
  std::string text;
  std::vector<PlainXmlElement> children;

  // Appends a child element holding a text and returns it.
  PlainXmlElement& AddTextChild(std::string name, std::string text);
  PlainXmlElement& AddChild(std::string name);
  // The first child of that name; null when there is none.
  const PlainXmlElement* FindChild(std::string_view name) const;
  // The text of the first child of that name; empty when there is none.
  std::string ChildText(std::string_view name) const;
};

// The element as XML text, without declaration or line breaks; text is
// escaped (&, <, >).
std::string WritePlainXml(const PlainXmlElement& root);

// Reads the root element of an XML text. A declaration, processing
// instructions, comments and a document type before or inside it are passed
// over, attributes are read and dropped, CDATA sections and character and
// the five named entity references are resolved. Nothing when the text is
// not well formed as far as this reader can tell (unbalanced tags, no root,
// an unknown entity).
std::optional<PlainXmlElement> ReadPlainXml(std::string_view text);

}  // namespace quel
