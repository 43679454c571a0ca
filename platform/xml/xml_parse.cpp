#include "platform/xml/xml_parse.h"

#include <libxml/parser.h>
#include <libxml/SAX2.h>
#include <libxml/parserInternals.h>

#include <climits>
#include <array>
#include <cstdint>
#include <vector>

#include "core/text.h"
#include "core/xml/xml_light_tree.h"
#include "core/xml/xml_plain_markup_reader.h"
#include "platform/xml/xml_library.h"

namespace quel {
namespace {

constexpr std::string_view kEntityRefusal = "Entity declarations are not accepted.";

std::string TrimmedMessage(const char* message) {
  std::string text = message != nullptr ? message : "";
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' ')) text.pop_back();
  return text;
}

// What the handlers share through the parser: whether an entity
// declaration stopped the parse, and the capture when there is one.
struct CaptureState;
struct ParseState {
  bool entityRefused = false;
  CaptureState* capture = nullptr;
};

ParseState& StateOf(void* context) {
  return *static_cast<ParseState*>(static_cast<xmlParserCtxt*>(context)->_private);
}

// Stops the parse at the first entity declaration, so that no entity is
// ever expanded.
void RefuseEntityDeclaration(void* context, const xmlChar*, int, const xmlChar*, const xmlChar*, xmlChar*) {
  StateOf(context).entityRefused = true;
  xmlStopParser(static_cast<xmlParserCtxt*>(context));
}

// What has come inside a recorded element so far, as its node's children
// would show it: nothing, a text node first or last, or another node.
enum class ChildKind : unsigned char { None, Text, Other };

struct OpenRecord {
  const xmlChar* name = nullptr;
  ChildKind first = ChildKind::None;
  ChildKind last = ChildKind::None;
};

// The handlers of a capture. While a part is recorded the parser's current
// node is a stand-in showing the recorded element's name and its first and
// last child kinds, so that the parser tells blanks from text as it does
// over the tree.
constexpr std::size_t kKnownNames = 1024;

struct KnownName {
  const xmlChar* name = nullptr;
  XmlLightTree::NameId id = XmlLightTree::kNoName;
};

struct CaptureState {
  const XmlCapture* capture = nullptr;
  xmlSAXHandler tree{};
  xmlNode* treeNode = nullptr;
  xmlNode standIn{};
  xmlNode textChild{};
  xmlNode otherChild{};
  std::vector<OpenRecord> open;
  std::array<KnownName, kKnownNames> names{};
};

xmlNode* ChildOfKind(CaptureState& state, ChildKind kind) {
  if (kind == ChildKind::None) return nullptr;
  return kind == ChildKind::Text ? &state.textChild : &state.otherChild;
}

void ShowOpenRecord(xmlParserCtxt* parser, CaptureState& state) {
  const OpenRecord& top = state.open.back();
  state.standIn.type = XML_ELEMENT_NODE;
  state.standIn.name = top.name;
  state.standIn.doc = parser->myDoc;
  state.standIn.children = ChildOfKind(state, top.first);
  state.standIn.last = ChildOfKind(state, top.last);
  parser->node = &state.standIn;
}

void NoteChild(CaptureState& state, ChildKind kind) {
  OpenRecord& top = state.open.back();
  if (top.first == ChildKind::None) top.first = kind;
  top.last = kind;
}

XmlLightTree::NameId RecordName(CaptureState& state, const xmlChar* name, bool namespaced) {
  if (namespaced) return XmlLightTree::kNoName;
  // The parser gives each name from its dictionary, one address a name:
  // the address finds its number.
  const std::uint64_t address = reinterpret_cast<std::uintptr_t>(name);
  KnownName& known = state.names[((address * 0x9E3779B97F4A7C15ULL) >> 32) % kKnownNames];
  if (known.name != name) known = {name, state.capture->record->Intern(reinterpret_cast<const char*>(name))};
  return known.id;
}

void CaptureStart(void* context, const xmlChar* localName, const xmlChar* prefix, const xmlChar* uri,
                  int namespaceCount, const xmlChar** namespaces, int attributeCount, int defaultedCount,
                  const xmlChar** attributes) {
  auto* parser = static_cast<xmlParserCtxt*>(context);
  CaptureState& state = *StateOf(context).capture;
  const bool namespaced = uri != nullptr;
  if (state.open.empty()) {
    if (!state.capture->takes(parser->node, reinterpret_cast<const char*>(localName), namespaced)) {
      state.tree.startElementNs(context, localName, prefix, uri, namespaceCount, namespaces, attributeCount,
                                defaultedCount, attributes);
      return;
    }
    state.treeNode = parser->node;
  } else {
    NoteChild(state, ChildKind::Other);
  }
  state.capture->record->Open(RecordName(state, localName, namespaced));
  state.open.push_back({localName});
  ShowOpenRecord(parser, state);
}

void CaptureEnd(void* context, const xmlChar* localName, const xmlChar* prefix, const xmlChar* uri) {
  auto* parser = static_cast<xmlParserCtxt*>(context);
  CaptureState& state = *StateOf(context).capture;
  if (state.open.empty()) {
    state.tree.endElementNs(context, localName, prefix, uri);
    return;
  }
  state.capture->record->Close();
  state.open.pop_back();
  if (!state.open.empty()) {
    ShowOpenRecord(parser, state);
    return;
  }
  // Back in the tree. Its last node may be a text the next one joins: by
  // the plain join, as no length of it is kept.
  parser->node = state.treeNode;
  parser->nodemem = 0;
  parser->nodelen = 0;
}

// Inside a recorded part an event adds a child to the open element, with
// its text when it has one: true. Outside, the tree's handler takes it.
bool RecordedChild(void* context, ChildKind kind, std::string_view text = {}) {
  CaptureState& state = *StateOf(context).capture;
  if (state.open.empty()) return false;
  state.capture->record->AppendText(text);
  NoteChild(state, kind);
  ShowOpenRecord(static_cast<xmlParserCtxt*>(context), state);
  return true;
}

void CaptureText(void* context, const xmlChar* text, int length) {
  if (RecordedChild(context, ChildKind::Text, {reinterpret_cast<const char*>(text), static_cast<std::size_t>(length)}))
    return;
  StateOf(context).capture->tree.characters(context, text, length);
}

void CaptureCData(void* context, const xmlChar* text, int length) {
  if (RecordedChild(context, ChildKind::Other,
                    {reinterpret_cast<const char*>(text), static_cast<std::size_t>(length)}))
    return;
  const xmlSAXHandler& tree = StateOf(context).capture->tree;
  if (tree.cdataBlock != nullptr) tree.cdataBlock(context, text, length);
}

void CaptureComment(void* context, const xmlChar* text) {
  if (RecordedChild(context, ChildKind::Other)) return;
  const xmlSAXHandler& tree = StateOf(context).capture->tree;
  if (tree.comment != nullptr) tree.comment(context, text);
}

void CaptureInstruction(void* context, const xmlChar* target, const xmlChar* data) {
  if (RecordedChild(context, ChildKind::Other)) return;
  const xmlSAXHandler& tree = StateOf(context).capture->tree;
  if (tree.processingInstruction != nullptr) tree.processingInstruction(context, target, data);
}

void CaptureReference(void* context, const xmlChar* name) {
  if (RecordedChild(context, ChildKind::Other)) return;
  const xmlSAXHandler& tree = StateOf(context).capture->tree;
  if (tree.reference != nullptr) tree.reference(context, name);
}

void InstallCapture(xmlParserCtxt* parser, CaptureState& state) {
  state.tree = *parser->sax;
  state.textChild.type = XML_TEXT_NODE;
  state.textChild.name = xmlStringText;
  state.otherChild.type = XML_COMMENT_NODE;
  parser->sax->startElementNs = CaptureStart;
  parser->sax->endElementNs = CaptureEnd;
  // Where blanks are kept they come as text, as the parser then does not
  // tell them apart; where dropped, the parser's own options set the
  // handler that drops them.
  if (parser->sax->ignorableWhitespace == parser->sax->characters) parser->sax->ignorableWhitespace = CaptureText;
  parser->sax->characters = CaptureText;
  parser->sax->cdataBlock = CaptureCData;
  parser->sax->comment = CaptureComment;
  parser->sax->processingInstruction = CaptureInstruction;
  parser->sax->reference = CaptureReference;
}

void RecordBelow(const xmlNode* element, XmlLightTree& record) {
  for (const xmlNode* child = element->children; child != nullptr; child = child->next) {
    switch (child->type) {
      case XML_ELEMENT_NODE:
        record.Open(child->ns != nullptr ? XmlLightTree::kNoName
                                         : record.Intern(reinterpret_cast<const char*>(child->name)));
        RecordBelow(child, record);
        record.Close();
        break;
      case XML_TEXT_NODE:
      case XML_CDATA_SECTION_NODE:
        if (child->content != nullptr) record.AppendText(reinterpret_cast<const char*>(child->content));
        break;
      default:
        break;
    }
  }
}

// The UTF-16 (little-endian, after its mark) of a file as UTF-8; false at
// an odd byte count or a lone surrogate, which the parser then reports.
// Answers of hundreds of thousands of values are decoded here in a plain
// loop, several times faster than through the parser's encoding handler.
bool DecodeOwnUtf16(std::string_view bytes, std::string& out) {
  if (bytes.size() % 2 != 0) return false;
  // Three bytes of UTF-8 at most for each unit (four for a pair of two).
  out.resize(bytes.size() / 2 * 3);
  char* to = out.data();
  const auto* from = reinterpret_cast<const unsigned char*>(bytes.data()) + 2;
  const auto* end = reinterpret_cast<const unsigned char*>(bytes.data()) + bytes.size();
  while (from < end) {
    char32_t unit = static_cast<char32_t>(from[0] | (from[1] << 8));
    from += 2;
    if (unit < 0x80) {
      *to++ = static_cast<char>(unit);
      continue;
    }
    if (unit >= 0xD800 && unit <= 0xDFFF) {
      if (unit >= 0xDC00 || from >= end) return false;
      const auto low = static_cast<char32_t>(from[0] | (from[1] << 8));
      if (low < 0xDC00 || low > 0xDFFF) return false;
      unit = 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00);
      from += 2;
    }
    if (unit < 0x800) {
      *to++ = static_cast<char>(0xC0 | (unit >> 6));
    } else {
      if (unit < 0x10000) {
        *to++ = static_cast<char>(0xE0 | (unit >> 12));
      } else {
        *to++ = static_cast<char>(0xF0 | (unit >> 18));
        *to++ = static_cast<char>(0x80 | ((unit >> 12) & 0x3F));
      }
      *to++ = static_cast<char>(0x80 | ((unit >> 6) & 0x3F));
    }
    *to++ = static_cast<char>(0x80 | (unit & 0x3F));
  }
  out.resize(static_cast<std::size_t>(to - out.data()));
  return true;
}

xmlDoc* ParseWithLibrary(std::string_view bytes, const std::string& url, XmlSource source, XmlParseError& error,
                         const XmlCapture* capture) {
  InitialiseXmlLibrary();
  error = XmlParseError{};
  error.url = url;
  if (bytes.size() > static_cast<std::size_t>(INT_MAX)) {
    error.code = XML_ERR_INTERNAL_ERROR;
    error.reason = "The document is too large.";
    return nullptr;
  }
  xmlParserCtxt* parser = xmlNewParserCtxt();
  if (parser == nullptr) {
    error.code = XML_ERR_NO_MEMORY;
    error.reason = "Out of memory.";
    return nullptr;
  }
  ParseState state;
  CaptureState captureState;
  parser->_private = &state;
  parser->sax->entityDecl = RefuseEntityDeclaration;
  if (capture != nullptr && capture->record != nullptr && capture->takes) {
    captureState.capture = capture;
    state.capture = &captureState;
    // A plan file's values take about a fifth of its bytes, each some
    // thirty bytes of it; a file of other proportions grows the record.
    capture->record->Reserve(bytes.size() / 32, bytes.size() / 5);
    InstallCapture(parser, captureState);
  }
  // Short texts are kept inside their nodes, as the layer makes them: a
  // plan file is millions of short values, and an allocation for each
  // made the parse and the freeing of the tree slow.
  int options = XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING | XML_PARSE_COMPACT;
  if (source != XmlSource::StyleSheet) options |= XML_PARSE_NOBLANKS;
  if (capture != nullptr && capture->ownDeepDocument) options |= XML_PARSE_HUGE;
  const char* encoding = nullptr;
  std::string decoded;
  const bool ownUtf16 = capture != nullptr && capture->ownDeepDocument && source == XmlSource::FileBytes &&
                        bytes.starts_with("\xFF\xFE") && DecodeOwnUtf16(bytes, decoded);
  if (source == XmlSource::EngineText || ownUtf16) {
    encoding = "UTF-8";
    options |= XML_PARSE_IGNORE_ENC;
  }
  if (ownUtf16) bytes = decoded;
  xmlDoc* doc = xmlCtxtReadMemory(parser, bytes.data(), static_cast<int>(bytes.size()),
                                  url.empty() ? nullptr : url.c_str(), encoding, options);
  // The document keeps the encoding its file is in.
  if (doc != nullptr && ownUtf16) {
    if (doc->encoding != nullptr) xmlFree(const_cast<xmlChar*>(doc->encoding));
    doc->encoding = xmlStrdup(reinterpret_cast<const xmlChar*>("UTF-16"));
  }
  if (!captureState.open.empty()) parser->node = captureState.treeNode;
  const bool refusedEntity = state.entityRefused;
  if (doc != nullptr && (!parser->wellFormed || refusedEntity)) {
    xmlFreeDoc(doc);
    doc = nullptr;
  }
  if (doc == nullptr) {
    const xmlError* last = xmlCtxtGetLastError(parser);
    if (refusedEntity) {
      error.code = XML_ERR_ENTITY_PROCESSING;
      error.reason = std::string(kEntityRefusal);
      error.line = xmlSAX2GetLineNumber(parser);
      error.linePosition = xmlSAX2GetColumnNumber(parser);
    } else if (last != nullptr && last->code != XML_ERR_OK) {
      error.code = last->code;
      error.reason = TrimmedMessage(last->message);
      error.line = last->line;
      error.linePosition = last->int2;
    } else {
      error.code = XML_ERR_INTERNAL_ERROR;
      error.reason = "The document could not be parsed.";
    }
    error.sourceText = XmlLineText(bytes, error.line);
    error.filePosition = XmlFilePosition(bytes, error.line, error.linePosition);
  }
  parser->_private = nullptr;
  xmlFreeParserCtxt(parser);
  return doc;
}


// A file in the plain form our writer produces: its captured parts read by
// our own reader, the rest by the library. The rule is asked about a
// stand-in of the root made from its start tag, attributes and all. Null
// when the file is not in that form or the rest does not parse: the whole
// file is then parsed again, which reports a fault at its own line.
xmlDoc* ParsePlainForm(std::string_view bytes, const std::string& url, XmlSource source, XmlParseError& error,
                       const XmlCapture& capture) {
  const std::string_view rootTag = FindPlainXmlRoot(bytes, source != XmlSource::EngineText);
  if (rootTag.empty()) return nullptr;
  std::string stub(rootTag.substr(0, rootTag.size() - 1));
  if (stub.ends_with('/')) stub.pop_back();
  stub += "/>";
  XmlParseError stubError;
  xmlDoc* stubDoc = ParseWithLibrary(stub, {}, XmlSource::EngineText, stubError, nullptr);
  if (stubDoc == nullptr) return nullptr;
  const xmlNode* stubRoot = xmlDocGetRootElement(stubDoc);
  const XmlPlainPartRule takes = [&](std::string_view name) { return capture.takes(stubRoot, name, false); };
  capture.record->Reserve(bytes.size() / 32, bytes.size() / 5);
  std::string rest;
  const bool plain = ReadPlainXmlParts(bytes, rootTag, takes, *capture.record, rest);
  xmlFreeDoc(stubDoc);
  if (!plain) return nullptr;
  XmlCapture limits;
  limits.ownDeepDocument = capture.ownDeepDocument;
  return ParseWithLibrary(rest, url, source, error, &limits);
}

xmlDoc* Parse(std::string_view bytes, const std::string& url, XmlSource source, XmlParseError& error,
              const XmlCapture* capture) {
  if (capture != nullptr && capture->rootChildrenOnly && capture->record != nullptr && capture->takes &&
      source != XmlSource::StyleSheet) {
    if (xmlDoc* doc = ParsePlainForm(bytes, url, source, error, *capture)) return doc;
    *capture->record = XmlLightTree();
  }
  return ParseWithLibrary(bytes, url, source, error, capture);
}

}  // namespace

namespace {

// The byte offset where the 1-based line starts; npos past the end.
std::size_t XmlLineStart(std::string_view bytes, int line) {
  if (line < 1) return std::string_view::npos;
  std::size_t start = 0;
  for (int l = 1; l < line; ++l) {
    const std::size_t next = bytes.find('\n', start);
    if (next == std::string_view::npos) return std::string_view::npos;
    start = next + 1;
  }
  return start;
}

}  // namespace

int XmlFilePosition(std::string_view bytes, int line, int linePosition) {
  const std::size_t start = XmlLineStart(bytes, line);
  if (start == std::string_view::npos) return 0;
  return Utf16Length(bytes.substr(0, start)) + linePosition;
}

std::string XmlLineText(std::string_view bytes, int line) {
  const std::size_t start = XmlLineStart(bytes, line);
  if (start == std::string_view::npos) return {};
  std::size_t end = bytes.find('\n', start);
  if (end == std::string_view::npos) end = bytes.size();
  std::string text(bytes.substr(start, end - start));
  if (!text.empty() && text.back() == '\r') text.pop_back();
  return text;
}

bool HasXmlDeclaration(std::string_view bytes) {
  if (bytes.starts_with("\xEF\xBB\xBF")) bytes.remove_prefix(3);
  if (bytes.starts_with("<?xml") && bytes.size() > 5) {
    const char next = bytes[5];
    return next == ' ' || next == '\t' || next == '\r' || next == '\n';
  }
  // UTF-16 with or without a mark.
  for (std::string_view start : {std::string_view("\xFF\xFE<\0?\0x\0m\0l\0", 12),
                                 std::string_view("\xFE\xFF\0<\0?\0x\0m\0l", 12),
                                 std::string_view("<\0?\0x\0m\0l\0", 10), std::string_view("\0<\0?\0x\0m\0l", 10)})
    if (bytes.starts_with(start)) return true;
  return false;
}

xmlDoc* ParseXml(std::string_view bytes, const std::string& url, XmlSource source, XmlParseError& error) {
  return Parse(bytes, url, source, error, nullptr);
}

xmlDoc* ParseXml(std::string_view bytes, const std::string& url, XmlSource source, XmlParseError& error,
                 const XmlCapture& capture) {
  return Parse(bytes, url, source, error, &capture);
}

void RecordXmlElement(const xmlNode* element, XmlLightTree& record) {
  if (element == nullptr || element->type != XML_ELEMENT_NODE) return;
  record.Open(element->ns != nullptr ? XmlLightTree::kNoName
                                     : record.Intern(reinterpret_cast<const char*>(element->name)));
  RecordBelow(element, record);
  record.Close();
}

}  // namespace quel
