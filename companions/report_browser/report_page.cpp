/*
 * Parses report HTML with libxml2 and makes from it the copies that are shown, printed and
 * exported. FromHtml builds the tree, notes whether a script defines NiceBeforePrint and lets
 * ReadProtocol record the bookmark boxes. DisplayHtml and PrintHtml each change a deep copy and
 * write it out, so the tree in doc_ stays as parsed and can serve the next request. ExportBlocks
 * goes one step further: it parses the print copy again and flattens it into paragraphs and rows.
 * The helpers work on raw libxml2 nodes, where whoever unlinks a node must also free it.
 */
#include "companions/report_browser/report_page.h"

#include <libxml/HTMLparser.h>
#include <libxml/HTMLtree.h>
#include <libxml/tree.h>

#include <fstream>
#include <regex>
#include <sstream>

#include "core/text.h"
#include "platform/richtext/rich_text_rtf.h"

namespace quel::reportbrowser {

// Owns the parsed tree and frees it with all its nodes, so node pointers taken from it must not
// outlive the page.
struct ReportPage::Document {
  xmlDocPtr doc = nullptr;
  ~Document() {
    if (doc != nullptr) xmlFreeDoc(doc);
  }
};

namespace {

// Upper case lets callers compare with constants such as "SCRIPT" however the tag was spelt.
std::string NodeName(const xmlNode* node) {
  return node->name == nullptr ? std::string() : MakeUpper(reinterpret_cast<const char*>(node->name));
}

// xmlGetProp hands out an allocated copy that has to be freed here. A missing attribute and an
// empty one both read as "".
std::string PageAttribute(const xmlNode* node, const char* name) {
  xmlChar* value = xmlGetProp(node, reinterpret_cast<const xmlChar*>(name));
  if (value == nullptr) return {};
  std::string text(reinterpret_cast<const char*>(value));
  xmlFree(value);
  return text;
}

// Compares whole class names: "wide NoPrint" has the token "noprint", "noprinting" does not.
bool HasClassToken(const xmlNode* node, std::string_view token) {
  std::istringstream classes(PageAttribute(node, "class"));
  std::string one;
  while (classes >> one)
    if (EqualsNoCase(one, token)) return true;
  return false;
}

std::string NodeText(const xmlNode* node) {
  xmlChar* content = xmlNodeGetContent(node);
  if (content == nullptr) return {};
  std::string text(reinterpret_cast<const char*>(content));
  xmlFree(content);
  return text;
}

// Removes every element for which `drop` answers true, depth first.
template <typename Drop>
void RemoveElements(xmlNode* node, const Drop& drop) {
  for (xmlNode* child = node->children; child != nullptr;) {
    // The next sibling is read first, because the child may be freed below.
    xmlNode* next = child->next;
    if (child->type == XML_ELEMENT_NODE && drop(child)) {
      xmlUnlinkNode(child);
      xmlFreeNode(child);
    } else {
      RemoveElements(child, drop);
    }
    child = next;
  }
}

// Visits an element before its children. The visitor may change attributes or content but must not
// free the element, since its children and next sibling are read afterwards.
template <typename Visit>
void VisitElements(xmlNode* node, const Visit& visit) {
  for (xmlNode* child = node->children; child != nullptr; child = child->next) {
    if (child->type != XML_ELEMENT_NODE) continue;
    visit(child);
    VisitElements(child, visit);
  }
}

// Event handlers ("onclick", "onload") are script too.
void RemoveHandlers(xmlNode* element) {
  for (xmlAttr* attribute = element->properties; attribute != nullptr;) {
    // xmlRemoveProp frees the attribute, so its successor is read beforehand.
    xmlAttr* next = attribute->next;
    const std::string name = attribute->name == nullptr ? "" : reinterpret_cast<const char*>(attribute->name);
    if (StartsWithNoCase(name, "on")) xmlRemoveProp(attribute);
    attribute = next;
  }
}

// "color:red;background-color:#fff;margin:0" becomes "color:red;margin:0". The match stops before
// a closing brace, so "td{background:#eee}" becomes "td{}" and the rule stays well formed.
std::string WithoutBackgrounds(const std::string& css) {
  static const std::regex declaration(R"((background(-color|-image)?)\s*:[^;}]*;?)", std::regex::icase);
  return std::regex_replace(css, declaration, "");
}

void RemoveBackgrounds(xmlNode* element) {
  if (NodeName(element) == "STYLE") {
    const std::string css = WithoutBackgrounds(NodeText(element));
    // Emptied first, then filled with xmlNodeAddContentLen, which takes raw text;
    // xmlNodeSetContent would read an "&" in the style sheet as the start of an entity.
    xmlNodeSetContent(element, nullptr);
    xmlNodeAddContentLen(element, reinterpret_cast<const xmlChar*>(css.data()), static_cast<int>(css.size()));
    return;
  }
  xmlUnsetProp(element, reinterpret_cast<const xmlChar*>("bgcolor"));
  xmlUnsetProp(element, reinterpret_cast<const xmlChar*>("background"));
  const std::string style = PageAttribute(element, "style");
  if (!style.empty())
    xmlSetProp(element, reinterpret_cast<const xmlChar*>("style"),
               reinterpret_cast<const xmlChar*>(WithoutBackgrounds(style).c_str()));
}

bool IsBookmarkBox(const xmlNode* element) {
  return NodeName(element) == "INPUT" && EqualsNoCase(PageAttribute(element, "name"), "bkmk");
}

bool IsGotoMarker(const xmlNode* element) { return EqualsNoCase(PageAttribute(element, "name"), "gotoTask"); }

// The link belongs to the document but has no place in the tree yet; the caller has to insert it.
xmlNode* NewLink(xmlDocPtr doc, const std::string& href, const std::string& text) {
  xmlNode* link = xmlNewDocNode(doc, nullptr, reinterpret_cast<const xmlChar*>("a"), nullptr);
  xmlSetProp(link, reinterpret_cast<const xmlChar*>("href"), reinterpret_cast<const xmlChar*>(href.c_str()));
  if (!text.empty()) xmlNodeAddContent(link, reinterpret_cast<const xmlChar*>(text.c_str()));
  return link;
}

// Gives the first match in document order, comparing ids with letter case, or null.
xmlNode* FindElementById(xmlNode* node, const char* id) {
  xmlNode* found = nullptr;
  VisitElements(node, [&](xmlNode* element) {
    if (found == nullptr && PageAttribute(element, "id") == id) found = element;
  });
  return found;
}

// The boxes, markers and the write-file button turned into links.
void WirePageLinks(xmlDocPtr doc, const std::vector<bool>& checks) {
  // A libxml2 document begins with the same fields as a node, so the cast lets the walkers start
  // from its children.
  xmlNode* root = reinterpret_cast<xmlNode*>(doc);
  std::vector<xmlNode*> boxes;
  std::vector<xmlNode*> markers;
  // Nodes are gathered first and changed afterwards, because replacing one during the walk would
  // free the node the walk stands on.
  VisitElements(root, [&](xmlNode* element) {
    if (IsBookmarkBox(element)) boxes.push_back(element);
    else if (IsGotoMarker(element)) markers.push_back(element);
  });
  for (std::size_t i = 0; i < boxes.size(); ++i) {
    const bool ticked = i < checks.size() && checks[i];
    // ReadProtocol walks the tree in the same order, so number i is also the box's position in
    // BookmarkIds(). A box beyond the end of `checks` is drawn unticked.
    xmlNode* link = NewLink(doc, "bkmk:" + std::to_string(i), ticked ? "\xE2\x98\x91" : "\xE2\x98\x90");
    xmlReplaceNode(boxes[i], link);
    // xmlReplaceNode only takes the old node out of the tree; freeing it is left to the caller.
    xmlFreeNode(boxes[i]);
  }
  for (xmlNode* marker : markers) {
    xmlNode* parent = marker->parent;
    // Parent and id are read before the marker is freed. A cell holding a marker with id "7" and
    // the text "Dig" ends as the same cell around a link "goto:7" with the text "Dig".
    const std::string id = PageAttribute(marker, "id");
    xmlUnlinkNode(marker);
    xmlFreeNode(marker);
    if (parent == nullptr || parent->type != XML_ELEMENT_NODE) continue;
    // The element around the marker becomes the link: its content moves
    // into a link element in its place.
    xmlNode* link = NewLink(doc, "goto:" + id, "");
    for (xmlNode* child = parent->children; child != nullptr;) {
      xmlNode* next = child->next;
      xmlUnlinkNode(child);
      xmlAddChild(link, child);
      child = next;
    }
    xmlAddChild(parent, link);
  }
  // An input carries its caption in "value", a button element in its text; the fixed caption keeps
  // the link visible when both are empty.
  if (xmlNode* button = FindElementById(root, "WriteFileEvent")) {
    std::string caption = PageAttribute(button, "value");
    if (caption.empty()) caption = NodeText(button);
    if (caption.empty()) caption = "Write file";
    xmlNode* link = NewLink(doc, "writefile:", caption);
    xmlReplaceNode(button, link);
    xmlFreeNode(button);
  }
}

std::string DumpNode(xmlDocPtr doc, xmlNode* node) {
  xmlBufferPtr buffer = xmlBufferCreate();
  htmlNodeDump(buffer, doc, node);
  std::string text(reinterpret_cast<const char*>(xmlBufferContent(buffer)), static_cast<std::size_t>(xmlBufferLength(buffer)));
  xmlBufferFree(buffer);
  return text;
}

// The last argument 0 asks for no added formatting, which could change the spacing shown. The
// memory comes from libxml2 and is released after the copy.
std::string DumpDocument(xmlDocPtr doc) {
  xmlChar* memory = nullptr;
  int size = 0;
  htmlDocDumpMemoryFormat(doc, &memory, &size, 0);
  std::string text(reinterpret_cast<const char*>(memory), static_cast<std::size_t>(size));
  xmlFree(memory);
  return text;
}

// The escapes keep the bytes from being read as tags or entities. A NUL becomes a space, since
// libxml2 holds text as NUL-terminated strings.
std::string EscapedAsText(std::string_view bytes) {
  std::string text = "<html><body><pre>";
  for (const char c : bytes) {
    if (c == '<') text += "&lt;";
    else if (c == '>') text += "&gt;";
    else if (c == '&') text += "&amp;";
    else if (c == '\0') text += ' ';
    else text += c;
  }
  return text + "</pre></body></html>";
}

// Searches the script text without running it. "function NiceBeforePrint(" and "NiceBeforePrint =
// function" count as definitions, a mere call "NiceBeforePrint()" does not.
bool ScriptDefinesNiceBeforePrint(xmlDocPtr doc) {
  static const std::regex definition(R"(function\s+NiceBeforePrint\s*\(|NiceBeforePrint\s*=\s*function)");
  bool found = false;
  VisitElements(reinterpret_cast<xmlNode*>(doc), [&](xmlNode* element) {
    if (!found && NodeName(element) == "SCRIPT") found = std::regex_search(NodeText(element), definition);
  });
  return found;
}

RichRun TextRun(const std::string& text, bool bold) {
  RichRun run;
  run.text = text;
  if (bold) run.format.effects |= kRichBold;
  return run;
}

// Starting as if after a space drops leading white space, and a run of it gives one space: "  a \n
// b " becomes "a b". A single space can be left at the end and is taken off.
std::string CollapsedText(const xmlNode* node) {
  std::string text;
  bool blank = true;
  for (const char c : NodeText(node)) {
    const bool space = c == ' ' || c == '\n' || c == '\r' || c == '\t';
    if (space) {
      if (!blank) text += ' ';
      blank = true;
    } else {
      text += c;
      blank = false;
    }
  }
  if (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

// Descends until it meets a row or a paragraph-like element and takes that one whole, so a table
// nested in a cell becomes part of the cell's text and yields no rows of its own.
void CollectBlocks(xmlNode* node, std::vector<RtfBlock>& blocks) {
  for (xmlNode* child = node->children; child != nullptr; child = child->next) {
    if (child->type != XML_ELEMENT_NODE) continue;
    const std::string name = NodeName(child);
    if (name == "SCRIPT" || name == "STYLE" || name == "HEAD") continue;
    if (name == "TR") {
      RtfBlock row;
      row.isRow = true;
      for (xmlNode* cell = child->children; cell != nullptr; cell = cell->next) {
        if (cell->type != XML_ELEMENT_NODE) continue;
        const std::string cellName = NodeName(cell);
        if (cellName == "TD" || cellName == "TH") row.cells.push_back({TextRun(CollapsedText(cell), cellName == "TH")});
      }
      blocks.push_back(std::move(row));
      continue;
    }
    // The digit check keeps other two-letter tags such as HR from counting as headings.
    const bool heading = name.size() == 2 && name[0] == 'H' && name[1] >= '1' && name[1] <= '6';
    if (heading || name == "P" || name == "LI" || name == "CAPTION" || name == "PRE") {
      RtfBlock paragraph;
      paragraph.paragraph.runs.push_back(TextRun(CollapsedText(child), heading));
      blocks.push_back(std::move(paragraph));
      continue;
    }
    CollectBlocks(child, blocks);
  }
}

}  // namespace

// These are defaulted here, where Document is complete, because the unique_ptr member cannot
// destroy a type that is only declared.
ReportPage::ReportPage() = default;
ReportPage::~ReportPage() = default;
ReportPage::ReportPage(ReportPage&&) noexcept = default;
ReportPage& ReportPage::operator=(ReportPage&&) noexcept = default;

ReportPage ReportPage::FromHtml(std::string_view bytes) {
  ReportPage page;
  const std::string source = bytes.find('\0') != std::string_view::npos ? EscapedAsText(bytes) : std::string(bytes);
  page.doc_ = std::make_unique<Document>();
  page.doc_->doc = htmlReadMemory(source.data(), static_cast<int>(source.size()), nullptr, "UTF-8",
                                  HTML_PARSE_NONET | HTML_PARSE_RECOVER | HTML_PARSE_NOERROR | HTML_PARSE_NOWARNING);
  // When the parser yields no tree at all, the bytes are parsed again as escaped text, so the user
  // still sees the content.
  if (page.doc_->doc == nullptr) {
    const std::string text = EscapedAsText(bytes);
    page.doc_->doc = htmlReadMemory(text.data(), static_cast<int>(text.size()), nullptr, "UTF-8",
                                    HTML_PARSE_NONET | HTML_PARSE_RECOVER | HTML_PARSE_NOERROR | HTML_PARSE_NOWARNING);
  }
  page.niceBeforePrint_ = page.doc_->doc != nullptr && ScriptDefinesNiceBeforePrint(page.doc_->doc);
  page.ReadProtocol();
  return page;
}

// Ids and ticks are added in pairs, so one index fits both lists. A box without an id keeps its
// place with "", or the link numbers after it would shift. The mere presence of "checked" counts,
// whatever its value.
void ReportPage::ReadProtocol() {
  if (Empty()) return;
  VisitElements(reinterpret_cast<xmlNode*>(doc_->doc), [this](xmlNode* element) {
    if (!IsBookmarkBox(element)) return;
    bookmarkIds_.push_back(PageAttribute(element, "id"));
    bookmarkChecks_.push_back(xmlHasProp(element, reinterpret_cast<const xmlChar*>("checked")) != nullptr);
  });
}

// The "value" attribute wins; an element without one, such as a text area, gives its text.
std::string ReportPage::FileContents() const {
  if (Empty()) return {};
  xmlNode* element = FindElementById(reinterpret_cast<xmlNode*>(doc_->doc), "FileContents");
  if (element == nullptr) return {};
  const std::string value = PageAttribute(element, "value");
  return value.empty() ? NodeText(element) : value;
}

std::string ReportPage::FilePath() const {
  if (Empty()) return {};
  xmlNode* element = FindElementById(reinterpret_cast<xmlNode*>(doc_->doc), "FilePath");
  if (element == nullptr) return {};
  const std::string value = PageAttribute(element, "value");
  return value.empty() ? NodeText(element) : value;
}

bool ReportPage::FromFile(const std::filesystem::path& file, ReportPage& page, std::string& error) {
  // Binary mode keeps line ends and NUL bytes as they are, and FromHtml needs the NULs to
  // recognise a file that is not HTML.
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    error = "The file '" + file.string() + "' cannot be read.";
    return false;
  }
  std::ostringstream bytes;
  bytes << in.rdbuf();
  page = FromHtml(bytes.str());
  return true;
}

// The other methods ask this before touching the tree. It covers a page never filled, one moved
// from, a failed parse and a document without a root element.
bool ReportPage::Empty() const { return !doc_ || doc_->doc == nullptr || xmlDocGetRootElement(doc_->doc) == nullptr; }

std::string ReportPage::Title() const {
  if (Empty()) return {};
  std::string title;
  VisitElements(reinterpret_cast<xmlNode*>(doc_->doc), [&](xmlNode* element) {
    if (title.empty() && NodeName(element) == "TITLE") title = CollapsedText(element);
  });
  return title;
}

// Scripts and handlers go before the links are wired, so the copy changed last already holds the
// page's final elements. Without `checks` the boxes show the ticks the page was written with.
std::string ReportPage::DisplayHtml(bool pageEvents, const std::vector<bool>* checks) const {
  if (Empty()) return {};
  xmlDocPtr copy = xmlCopyDoc(doc_->doc, 1);
  xmlNode* root = reinterpret_cast<xmlNode*>(copy);
  RemoveElements(root, [](const xmlNode* element) { return NodeName(element) == "SCRIPT"; });
  VisitElements(root, RemoveHandlers);
  if (pageEvents) WirePageLinks(copy, checks != nullptr ? *checks : bookmarkChecks_);
  std::string html = DumpDocument(copy);
  xmlFreeDoc(copy);
  return html;
}

std::string ReportPage::PrintHtml(bool niceActive, bool background, bool keepScripts) const {
  if (Empty()) return {};
  xmlDocPtr copy = xmlCopyDoc(doc_->doc, 1);
  xmlNode* root = reinterpret_cast<xmlNode*>(copy);
  // The option alone is not enough: a page that does not define NiceBeforePrint prints with its
  // "noprint" elements and boxes.
  const bool nice = niceActive && niceBeforePrint_;
  RemoveElements(root, [&](const xmlNode* element) {
    if (!keepScripts && NodeName(element) == "SCRIPT") return true;
    return nice && (HasClassToken(element, "noprint") || IsBookmarkBox(element));
  });
  // Handlers call into the scripts, so both are kept or both removed.
  if (!keepScripts) VisitElements(root, RemoveHandlers);
  if (!background) VisitElements(root, RemoveBackgrounds);
  std::string html = DumpDocument(copy);
  xmlFreeDoc(copy);
  return html;
}

std::string ReportPage::GetDocHtml() const {
  if (Empty()) return {};
  return DumpNode(doc_->doc, xmlDocGetRootElement(doc_->doc));
}

std::string ReportPage::GetAllDocHtml() const { return GetDocHtml(); }

std::vector<RtfBlock> ReportPage::ExportBlocks(bool niceActive) const {
  std::vector<RtfBlock> blocks;
  if (Empty()) return blocks;
  // Parsing the print copy again makes the export leave out what the paper copy leaves out.
  const ReportPage printed = FromHtml(PrintHtml(niceActive, true));
  if (printed.Empty()) return blocks;
  // The title is taken from the original and put in front as a bold paragraph, because
  // CollectBlocks skips the HEAD that holds it.
  const std::string title = Title();
  if (!title.empty()) {
    RtfBlock heading;
    heading.paragraph.runs.push_back(TextRun(title, true));
    blocks.push_back(std::move(heading));
  }
  CollectBlocks(xmlDocGetRootElement(printed.doc_->doc), blocks);
  return blocks;
}

}  // namespace quel::reportbrowser
