/*
 * Searches and edits an element tree, and turns it into XML text and back. Look-ups scan the
 * vectors in stored order and compare names exactly; the pointers they return aim into those
 * vectors. Writing recurses through AppendXmlElement, which appends to one string and escapes
 * texts and values through a shared helper. Parsing runs on XmlStreamReader and yields a tree only
 * when the text reads to its end without error.
 */
#include "core/xml/xml_element.h"

#include "core/xml/xml_stream_reader.h"

namespace quel {

const std::string* XmlElement::FindAttribute(std::string_view attribute) const {
  for (const auto& [key, value] : attributes)
    if (key == attribute) return &value;
  return nullptr;
}

std::string XmlElement::GetAttribute(std::string_view attribute, std::string_view defaultText) const {
  const std::string* value = FindAttribute(attribute);
  return value != nullptr ? *value : std::string(defaultText);
}

void XmlElement::SetAttribute(std::string_view attribute, std::string_view value) {
  for (auto& [key, existing] : attributes) {
    if (key == attribute) {
      // Replacing keeps the attribute's place, so attributes are written in the order in which
      // they were first set.
      existing = value;
      return;
    }
  }
  attributes.emplace_back(std::string(attribute), std::string(value));
}

const XmlElement* XmlElement::FindChild(std::string_view childName) const {
  for (const XmlElement& child : children)
    if (child.name == childName) return &child;
  return nullptr;
}

XmlElement* XmlElement::FindChild(std::string_view childName) {
  for (XmlElement& child : children)
    if (child.name == childName) return &child;
  return nullptr;
}

std::string XmlElement::GetChildText(std::string_view childName, std::string_view defaultText) const {
  const XmlElement* child = FindChild(childName);
  return child != nullptr ? child->text : std::string(defaultText);
}

std::vector<const XmlElement*> XmlElement::ChildrenNamed(std::string_view childName) const {
  std::vector<const XmlElement*> out;
  for (const XmlElement& child : children)
    if (child.name == childName) out.push_back(&child);
  return out;
}

const XmlElement* XmlElement::FindDescendant(std::string_view descendantName) const {
  for (const XmlElement& child : children) {
    // Testing the child before going below it gives document order: in <a><b><x/></b><x/></a> a
    // search for "x" from a returns the one inside b.
    if (child.name == descendantName) return &child;
    if (const XmlElement* found = child.FindDescendant(descendantName)) return found;
  }
  return nullptr;
}

void XmlElement::CollectDescendants(std::string_view descendantName, std::vector<const XmlElement*>& out) const {
  for (const XmlElement& child : children) {
    if (child.name == descendantName) out.push_back(&child);
    // A match is searched too, so elements of the same name nested in it follow it in the list.
    child.CollectDescendants(descendantName, out);
  }
}

XmlElement& XmlElement::AppendChild(std::string childName, std::string childText) {
  // Growing the vector may move all the children, so a reference from an earlier call must not be
  // used after this one.
  return children.emplace_back(std::move(childName), std::move(childText));
}

XmlElement& XmlElement::InsertChild(std::size_t position, std::string childName, std::string childText) {
  // Keeps the iterator below in range: with two children, position 1 inserts between them and
  // position 2 or more appends.
  if (position >= children.size()) return AppendChild(std::move(childName), std::move(childText));
  const auto at = children.begin() + static_cast<std::ptrdiff_t>(position);
  return *children.emplace(at, std::move(childName), std::move(childText));
}

int XmlElement::RemoveChildren(std::string_view childName) {
  const auto removed = std::erase_if(children, [&](const XmlElement& child) { return child.name == childName; });
  return static_cast<int>(removed);
}

namespace {

// The reference written for a character that cannot stand as itself, or
// null. A parser turns a bare CR (and CR LF) into LF, so only the reference
// keeps a CR; in attribute values the quote is escaped too, and LF and TAB,
// which attribute normalisation would turn into blanks.
const char* XmlReference(char c, bool inAttribute) {
  switch (c) {
    case '&':
      return "&amp;";
    case '<':
      return "&lt;";
    case '>':
      return "&gt;";
    case '\r':
      return "&#13;";
    case '"':
      return inAttribute ? "&quot;" : nullptr;
    case '\n':
      return inAttribute ? "&#10;" : nullptr;
    case '\t':
      return inAttribute ? "&#9;" : nullptr;
    default:
      return nullptr;
  }
}

// Runs of characters that stand as themselves go in at once: the plan
// file's writer passes every value of a large plan through here.
void AppendEscaped(std::string& out, std::string_view text, bool inAttribute) {
  // Start of the run not yet copied. For "a<b" the run "a" goes in at index 1, then "&lt;", and
  // `plain` becomes 2; the append after the loop adds "b".
  std::size_t plain = 0;
  for (std::size_t at = 0; at < text.size(); ++at) {
    const char* reference = XmlReference(text[at], inAttribute);
    if (reference == nullptr) continue;
    out.append(text.substr(plain, at - plain));
    out += reference;
    plain = at + 1;
  }
  out.append(text.substr(plain));
}

}  // namespace

void AppendEscapedXmlText(std::string& out, std::string_view text) { AppendEscaped(out, text, false); }

const char* XmlTextReference(char c) { return XmlReference(c, false); }

void AppendEscapedXmlAttribute(std::string& out, std::string_view value) { AppendEscaped(out, value, true); }

void AppendXmlElement(std::string& out, const XmlElement& element) {
  out += '<';
  // Names are written as they stand, unescaped, so they must already be valid XML names.
  out += element.name;
  for (const auto& [key, value] : element.attributes) {
    out += ' ';
    out += key;
    out += "=\"";
    AppendEscapedXmlAttribute(out, value);
    out += '"';
  }
  // An element with neither text nor children takes the short form, "<a/>".
  if (element.text.empty() && element.children.empty()) {
    out += "/>";
    return;
  }
  out += '>';
  AppendEscapedXmlText(out, element.text);
  for (const XmlElement& child : element.children) AppendXmlElement(out, child);
  out += "</";
  out += element.name;
  out += '>';
}

std::string WriteXmlElement(const XmlElement& element) {
  std::string out;
  AppendXmlElement(out, element);
  return out;
}

std::string WriteXmlDocument(const XmlElement& root) {
  std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
  AppendXmlElement(out, root);
  out += '\n';
  return out;
}

std::optional<XmlElement> ParseXmlDocument(std::string_view text) {
  if (text.empty()) return std::nullopt;
  XmlStreamReader reader = XmlStreamReader::FromText(text);
  for (;;) {
    const XmlNodeKind kind = reader.Next();
    if (kind == XmlNodeKind::StartElement) {
      XmlElement root;
      if (!reader.ReadElement(root)) return std::nullopt;
      // Whatever follows the root must still be well-formed.
      for (;;) {
        const XmlNodeKind after = reader.Next();
        if (after == XmlNodeKind::End) return root;
        // A second start tag means a second root: "<a/><b/>" gives nothing, although its first
        // element was read in full.
        if (after == XmlNodeKind::Error || after == XmlNodeKind::StartElement) return std::nullopt;
      }
    }
    // Other kinds of node before the root are passed over by the outer loop; reaching the end here
    // means that there was no root.
    if (kind == XmlNodeKind::End || kind == XmlNodeKind::Error) return std::nullopt;
  }
}

}  // namespace quel
