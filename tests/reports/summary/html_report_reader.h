/*
 * Parses a report once on construction and keeps the document for the reader's lifetime. Each
 * question runs its XPath through one shared helper, which passes the matching nodes to a small
 * visitor and then frees them. A file that gave no document answers like one without matches, so
 * check Loaded() first.
 */
#pragma once
// Reads an HTML report with libxml2's HTML parser and answers XPath queries
// on it: the number of nodes, the text of the first one, or every one's.
#include <libxml/HTMLparser.h>
#include <libxml/xpath.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace quel {

class HtmlReportReader {
 public:
  // Reads the bytes unchanged and parses them as UTF-8. The options silence messages about loose
  // HTML and forbid network access.
  explicit HtmlReportReader(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    const std::string text = bytes.str();
    document_ = htmlReadMemory(text.data(), static_cast<int>(text.size()), nullptr, "UTF-8",
                               HTML_PARSE_NOERROR | HTML_PARSE_NOWARNING | HTML_PARSE_NONET);
  }
  ~HtmlReportReader() {
    if (document_ != nullptr) xmlFreeDoc(document_);
  }
  // The destructor frees the document, so a copy would free it twice.
  HtmlReportReader(const HtmlReportReader&) = delete;
  HtmlReportReader& operator=(const HtmlReportReader&) = delete;

  bool Loaded() const { return document_ != nullptr; }
  int Count(const std::string& xpath) const {
    int count = 0;
    Query(xpath, [&](xmlNodeSetPtr nodes) { count = nodes != nullptr ? nodes->nodeNr : 0; });
    return count;
  }
  std::string Text(const std::string& xpath) const {
    std::string text;
    Query(xpath, [&](xmlNodeSetPtr nodes) {
      if (nodes == nullptr || nodes->nodeNr == 0) return;
      xmlChar* content = xmlNodeGetContent(nodes->nodeTab[0]);
      if (content != nullptr) text = reinterpret_cast<const char*>(content);
      xmlFree(content);
    });
    return text;
  }
  std::vector<std::string> Texts(const std::string& xpath) const {
    std::vector<std::string> texts;
    Query(xpath, [&](xmlNodeSetPtr nodes) {
      for (int i = 0; nodes != nullptr && i < nodes->nodeNr; ++i) {
        xmlChar* content = xmlNodeGetContent(nodes->nodeTab[i]);
        // A node without content still adds an empty text, so positions match the nodes found.
        texts.emplace_back(content != nullptr ? reinterpret_cast<const char*>(content) : "");
        xmlFree(content);
      }
    });
    return texts;
  }

 private:
  // The nodes are valid just during the visit, so visitors copy what they need. The visitor gets
  // null for a bad expression or one that yields no node set, such as count(//p), and is not
  // called without a document; callers therefore preset their answer.
  template <typename Visit>
  void Query(const std::string& xpath, Visit visit) const {
    if (document_ == nullptr) return;
    xmlXPathContextPtr context = xmlXPathNewContext(document_);
    xmlXPathObjectPtr result = xmlXPathEvalExpression(reinterpret_cast<const xmlChar*>(xpath.c_str()), context);
    visit(result != nullptr ? result->nodesetval : nullptr);
    if (result != nullptr) xmlXPathFreeObject(result);
    xmlXPathFreeContext(context);
  }

  xmlDocPtr document_ = nullptr;
};

}  // namespace quel
