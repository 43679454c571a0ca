/*
 * Writes an element as XML without added white space, and loads XML text so that carriage returns
 * in its content survive parsing. Writing goes down the libxml2 tree, WriteElement calling itself
 * for child elements. Loading scans the text once before the parser sees it: MarkupEnd finds the
 * end of each piece of markup, which is copied unchanged, and only the characters between such
 * pieces are examined.
 */
#include "platform/xml/xml_compact_text.h"

#include <libxml/tree.h>

#include <string_view>

#include "platform/xml/xml_document_wrapper.h"
#include "platform/xml/xml_node_wrapper.h"

namespace quel {
namespace {

void AppendEscaped(std::string& out, std::string_view text, bool attribute) {
  for (const char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"':
        if (attribute) {
          out += "&quot;";
          break;
        }
        // In element text a double quote needs no escape and is copied as it is.
        [[fallthrough]];
      default: out += c; break;
    }
  }
}

std::string_view Text(const xmlChar* text) {
  return text != nullptr ? std::string_view(reinterpret_cast<const char*>(text)) : std::string_view();
}

// Comments, processing instructions and empty text do not count, so an element holding nothing
// else is written as an empty tag. WriteElement leaves out comments and instructions too.
bool HasContent(const xmlNode* element) {
  for (const xmlNode* child = element->children; child != nullptr; child = child->next) {
    if (child->type == XML_ELEMENT_NODE) return true;
    if ((child->type == XML_TEXT_NODE || child->type == XML_CDATA_SECTION_NODE) && !Text(child->content).empty())
      return true;
  }
  return false;
}

void WriteElement(std::string& out, const xmlNode* element) {
  out += '<';
  out += Text(element->name);
  for (const xmlAttr* attribute = element->properties; attribute != nullptr; attribute = attribute->next) {
    out += ' ';
    out += Text(attribute->name);
    out += "=\"";
    // libxml2 may hold one value in several nodes; their texts are joined.
    for (const xmlNode* part = attribute->children; part != nullptr; part = part->next)
      AppendEscaped(out, Text(part->content), true);
    out += '"';
  }
  if (!HasContent(element)) {
    out += "/>";
    return;
  }
  out += '>';
  for (const xmlNode* child = element->children; child != nullptr; child = child->next) {
    if (child->type == XML_ELEMENT_NODE)
      WriteElement(out, child);
    else if (child->type == XML_TEXT_NODE || child->type == XML_CDATA_SECTION_NODE)
      AppendEscaped(out, Text(child->content), false);
  }
  out += "</";
  out += Text(element->name);
  out += '>';
}

// Where the markup that starts at `start` ('<') ends (one past it); npos
// when it does not end. Sets `startTag` for an element's start tag.
std::size_t MarkupEnd(std::string_view text, std::size_t start, bool& startTag) {
  startTag = false;
  const std::string_view rest = text.substr(start);
  const auto past = [&](std::string_view close) {
    // Searches `text` rather than `rest`, so that the position returned counts from the start of
    // the whole text.
    const std::size_t found = text.find(close, start + 1);
    return found == std::string_view::npos ? found : found + close.size();
  };
  if (rest.starts_with("<!--")) return past("-->");
  if (rest.starts_with("<![CDATA[")) return past("]]>");
  if (rest.starts_with("<?")) return past("?>");
  if (rest.starts_with("<!")) return past(">");
  startTag = !rest.starts_with("</");
  char quote = 0;
  for (std::size_t i = start + 1; i < text.size(); ++i) {
    const char c = text[i];
    // A '>' inside quotes does not end the tag: with t="x>y" the one after x is skipped. A quote
    // of the other kind inside the value does not close it either.
    if (quote != 0) {
      if (c == quote) quote = 0;
    } else if (c == '"' || c == '\'') {
      quote = c;
    } else if (c == '>') {
      return i + 1;
    }
  }
  return std::string_view::npos;
}

}  // namespace

bool LoadCompactXml(CXmlDocumentWrapper& document, std::string_view text) {
  std::string kept;
  kept.reserve(text.size());
  const std::size_t lastMarkup = text.rfind('<');
  bool inRoot = false;
  for (std::size_t i = 0; i < text.size();) {
    if (text[i] == '<') {
      bool startTag = false;
      const std::size_t end = MarkupEnd(text, i, startTag);
      if (end == std::string_view::npos) {
        // Markup that does not end is passed on as it stands, and the scan stops there.
        kept.append(text.substr(i));
        break;
      }
      inRoot = inRoot || startTag;
      kept.append(text.substr(i, end - i));
      i = end;
      continue;
    }
    // An XML parser turns a carriage return, alone or before a line feed, into a line feed; a
    // character reference keeps it. Both tests are needed because references are not allowed
    // outside the root element: nothing is replaced before the first start tag or after the last
    // '<'. Content of x, CR, LF, y becomes x, the reference, LF, y.
    if (text[i] == '\r' && inRoot && i < lastMarkup)
      kept += "&#13;";
    else
      kept += text[i];
    ++i;
  }
  return document.LoadXml(kept);
}

std::string WriteCompactXml(const CXmlNodeWrapper& element) {
  std::string out;
  const xmlNode* node = element.GetInterface();
  // A wrapper without a node, or with one that is not an element, gives an empty string.
  if (node != nullptr && node->type == XML_ELEMENT_NODE) WriteElement(out, node);
  return out;
}

}  // namespace quel
