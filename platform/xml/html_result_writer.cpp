/*
 * Walks an HTML result tree, writes its simple nodes directly and hands the others to libxml2's
 * serialiser. Both ways end in one output: direct pieces gather in `pending_`, and BySerialiser
 * spills them before the serialiser writes and flushes it afterwards, which keeps the bytes in
 * document order. Document takes the top-level nodes in turn; Element walks one subtree with Open,
 * Text and Close. The tests for a simple node must stay narrow, since a node wrongly taken as
 * simple could come out differently from the serialiser's form.
 */
#include "platform/xml/html_result_writer.h"

#include <libxml/HTMLparser.h>
#include <libxml/HTMLtree.h>
#include <libxml/parserInternals.h>
#include <libxml/tree.h>
#include <libxml/xmlIO.h>

#include <string>
#include <unordered_map>

namespace quel {
namespace {

std::string_view Chars(const xmlChar* text) { return reinterpret_cast<const char*>(text); }

bool IsNamed(const xmlChar* name, const char* lowerCase) {
  return name != nullptr && xmlStrcasecmp(name, reinterpret_cast<const xmlChar*>(lowerCase)) == 0;
}

// Bytes the serialiser copies as they are into a value.
bool IsPlainValue(std::string_view text) {
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    // The bytes of UTF-8 sequences lie above 0x7E, so a value with any character beyond ASCII goes
    // to the serialiser.
    if (byte < 0x20 || byte > 0x7E || c == '"' || c == '&' || c == '<' || c == '>') return false;
  }
  return !text.empty();
}

// Bytes of a text the serialiser copies, or escapes as "&amp;", "&lt;" and
// "&gt;".
bool IsPlainText(std::string_view text) {
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if ((byte < 0x20 || byte > 0x7E) && c != '\n' && c != '\t') return false;
  }
  return true;
}

// What the serialiser looks up for an element's name.
struct ElementKind {
  const htmlElemDesc* description = nullptr;
  // Its text is written as it stands.
  bool rawText = false;
  bool anchor = false;
};

// Values the serialiser writes as addresses (escaped) or as a bare name;
// "name" is one on an anchor.
struct AttributeKind {
  bool special = false;
  bool name = false;
};

class HtmlWriter {
 public:
  HtmlWriter(xmlDoc* document, xmlOutputBuffer* serialiser, HtmlResultOutput& output)
      : document_(document), serialiser_(serialiser), output_(output) {
    // The extra 4096 bytes leave room for the piece that crosses the threshold, so that an
    // ordinary spill does not make the buffer grow first.
    pending_.reserve(kSpillAt + 4096);
  }

  void Document() {
    for (xmlNode* node = document_->children; node != nullptr; node = node->next) {
      if (node->type == XML_ELEMENT_NODE) {
        Element(node);
      } else {
        BySerialiser(node);
      }
    }
    if (document_->children != nullptr) Put("\n");
    Spill();
  }

 private:
  // The pieces gather here and go on in large parts: most are a few bytes.
  void Put(std::string_view bytes) {
    pending_.append(bytes);
    if (pending_.size() >= kSpillAt) Spill();
  }

  void Spill() {
    output_.Append(pending_);
    pending_.clear();
  }

  void BySerialiser(xmlNode* node) {
    Spill();
    htmlNodeDumpFormatOutput(serialiser_, document_, node, nullptr, 0);
    xmlOutputBufferFlush(serialiser_);
  }

  // Names are the result's dictionary strings: one look-up per name.
  const ElementKind& KindOfElement(const xmlChar* name) {
    const auto known = elements_.find(name);
    if (known != elements_.end()) return known->second;
    ElementKind kind;
    kind.description = htmlTagLookup(name);
    kind.rawText = IsNamed(name, "script") || IsNamed(name, "style");
    kind.anchor = IsNamed(name, "a");
    return elements_.emplace(name, kind).first->second;
  }

  const AttributeKind& KindOfAttribute(const xmlChar* name) {
    const auto known = attributes_.find(name);
    if (known != attributes_.end()) return known->second;
    AttributeKind kind;
    kind.special = htmlIsBooleanAttr(name) != 0 || IsNamed(name, "href") || IsNamed(name, "action") ||
                   IsNamed(name, "src");
    kind.name = IsNamed(name, "name");
    return attributes_.emplace(name, kind).first->second;
  }

  // A `name` attribute is special on an `a` and plain on an `input`, so the attribute's cached
  // kind cannot decide alone; the element's kind is asked as well.
  bool IsSpecial(const xmlAttr* attribute, const xmlNode* element) {
    const AttributeKind& kind = KindOfAttribute(attribute->name);
    return kind.special || (kind.name && KindOfElement(element->name).anchor);
  }

  void WriteAttribute(xmlAttr* attribute, const xmlNode* element) {
    const xmlNode* value = attribute->children;
    // A value split over several nodes or holding an entity reference is not a single text node,
    // so it goes to the serialiser, as does an empty one.
    if (attribute->ns == nullptr && element->ns == nullptr && value != nullptr && value->next == nullptr &&
        value->type == XML_TEXT_NODE && value->content != nullptr && IsPlainValue(Chars(value->content)) &&
        !IsSpecial(attribute, element)) {
      Put(" ");
      Put(Chars(attribute->name));
      Put("=\"");
      Put(Chars(value->content));
      Put("\"");
    } else {
      BySerialiser(reinterpret_cast<xmlNode*>(attribute));
    }
  }

  void Text(xmlNode* node, const xmlNode* parent) {
    if (node->content == nullptr) return;
    const std::string_view text = Chars(node->content);
    // The name is compared by address: libxml2 gives text nodes shared static names, and
    // xmlStringTextNoenc marks text to be output without escaping.
    const bool raw = node->name == xmlStringTextNoenc || KindOfElement(parent->name).rawText;
    if (raw) {
      Put(text);
      return;
    }
    if (!IsPlainText(text)) {
      BySerialiser(node);
      return;
    }
    std::size_t from = 0;
    for (std::size_t at = 0; at < text.size(); ++at) {
      const char* escape = text[at] == '&' ? "&amp;" : text[at] == '<' ? "&lt;" : text[at] == '>' ? "&gt;" : nullptr;
      if (escape == nullptr) continue;
      // Runs between escapes are copied whole. For "a<b" this writes "a", then the escape, and
      // `from` moves to "b", which the Put after the loop writes.
      Put(text.substr(from, at - from));
      Put(escape);
      from = at + 1;
    }
    Put(text.substr(from));
  }

  // Opens the element; true when its children follow.
  bool Open(xmlNode* element) {
    const htmlElemDesc* description = KindOfElement(element->name).description;
    Put("<");
    Put(Chars(element->name));
    for (xmlAttr* attribute = element->properties; attribute != nullptr; attribute = attribute->next)
      WriteAttribute(attribute, element);
    // An empty element's children are not written, nor its end tag.
    if (description != nullptr && description->empty) {
      Put(">");
      return false;
    }
    if (element->children == nullptr) {
      // Without children the end tag is left out only when the description has saveEndTag set and
      // the name is neither html nor body. A name libxml2 does not know, such as x, gets both
      // tags.
      const bool endTagKept = description == nullptr || description->saveEndTag == 0 ||
                              Chars(reinterpret_cast<const xmlChar*>(description->name)) == "html" ||
                              Chars(reinterpret_cast<const xmlChar*>(description->name)) == "body";
      Put(endTagKept ? "></" : ">");
      if (endTagKept) {
        Put(Chars(element->name));
        Put(">");
      }
      return false;
    }
    Put(">");
    return true;
  }

  void Close(const xmlNode* element) {
    Put("</");
    Put(Chars(element->name));
    Put(">");
  }

  // The element and what it holds, without recursion: a report's tree may
  // be as deep as its sheet makes it.
  void Element(xmlNode* top) {
    // The serialiser writes the whole subtree with its end tag, so nothing below is visited here.
    // The same holds for such elements met further down.
    if (top->ns != nullptr || top->nsDef != nullptr) {
      BySerialiser(top);
      return;
    }
    if (!Open(top)) return;
    xmlNode* node = top->children;
    while (node != top) {
      bool descended = false;
      if (node->type == XML_ELEMENT_NODE && node->ns == nullptr && node->nsDef == nullptr) {
        descended = Open(node);
      } else if (node->type == XML_TEXT_NODE) {
        Text(node, node->parent);
      } else {
        BySerialiser(node);
      }
      if (descended) {
        // Open returned true, so there is at least one child and `node` cannot become null.
        node = node->children;
        continue;
      }
      // After a last sibling the walk climbs, closing each parent it reaches, as that parent was
      // opened on the way down. For a ul holding one li with text, the text is followed by the end
      // of li, then of ul; ul is `top`, so the walk stops before top's own siblings.
      while (node->next == nullptr) {
        node = node->parent;
        Close(node);
        if (node == top) return;
      }
      node = node->next;
    }
  }

  // Borrowed from the caller; the writer frees none of them.
  xmlDoc* document_;
  xmlOutputBuffer* serialiser_;
  HtmlResultOutput& output_;
  static constexpr std::size_t kSpillAt = std::size_t{1} << 16;
  std::string pending_;
  // Keyed by the name's address, so a look-up compares no characters. The strings must stay in
  // place while the writer lives; equal names at two addresses just take two entries.
  std::unordered_map<const xmlChar*, ElementKind> elements_;
  std::unordered_map<const xmlChar*, AttributeKind> attributes_;
};

}  // namespace

void WriteHtmlResult(xmlDoc* result, xmlOutputBuffer* serialiser, HtmlResultOutput& output) {
  HtmlWriter(result, serialiser, output).Document();
}

}  // namespace quel
