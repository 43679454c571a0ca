#pragma once
// Reads an export file back independently of the exporter: libxml2 parses
// the whole document (so the encoding its declaration names must be the
// file's), and the objects are listed with their children's texts.
#include <libxml/parser.h>
#include <libxml/tree.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

namespace quel::enterprise::testing {

struct ExportedObject {
  std::string element;
  // Child element -> its text, in document order of the names.
  std::vector<std::pair<std::string, std::string>> fields;
  std::vector<ExportedObject> nested;

  const std::string* Field(const std::string& name) const {
    for (const auto& [key, value] : fields)
      if (key == name) return &value;
    return nullptr;
  }
};

struct ExportedFile {
  bool parsed = false;
  bool utf16Bom = false;
  std::string root;
  std::vector<ExportedObject> objects;
};

inline ExportedObject ReadExportedObject(xmlNode* node) {
  ExportedObject object;
  object.element = reinterpret_cast<const char*>(node->name);
  for (xmlNode* child = node->children; child != nullptr; child = child->next) {
    if (child->type != XML_ELEMENT_NODE) continue;
    bool hasElements = false;
    for (xmlNode* inner = child->children; inner != nullptr; inner = inner->next)
      hasElements = hasElements || inner->type == XML_ELEMENT_NODE;
    if (hasElements) {
      object.nested.push_back(ReadExportedObject(child));
      continue;
    }
    xmlChar* text = xmlNodeGetContent(child);
    object.fields.emplace_back(reinterpret_cast<const char*>(child->name),
                               text ? reinterpret_cast<const char*>(text) : "");
    xmlFree(text);
  }
  return object;
}

inline ExportedFile ReadExportedFile(const std::filesystem::path& file) {
  ExportedFile result;
  std::ifstream in(file, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  result.utf16Bom = bytes.size() >= 2 && ((bytes[0] == '\xFF' && bytes[1] == '\xFE') ||
                                          (bytes[0] == '\xFE' && bytes[1] == '\xFF'));
  xmlDoc* doc = xmlReadMemory(bytes.data(), static_cast<int>(bytes.size()), nullptr, nullptr,
                              XML_PARSE_NONET | XML_PARSE_NOBLANKS | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
  if (doc == nullptr) return result;
  result.parsed = true;
  xmlNode* root = xmlDocGetRootElement(doc);
  result.root = root ? reinterpret_cast<const char*>(root->name) : "";
  for (xmlNode* node = root ? root->children : nullptr; node != nullptr; node = node->next)
    if (node->type == XML_ELEMENT_NODE) result.objects.push_back(ReadExportedObject(node));
  xmlFreeDoc(doc);
  return result;
}

}  // namespace quel::enterprise::testing
