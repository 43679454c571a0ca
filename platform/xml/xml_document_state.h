#pragma once
// What one document of the layer holds besides its tree, shared by every
// wrapper of the document and of its nodes. Nodes handed out stay valid for
// as long as any wrapper holds the state: nodes taken out of the tree and
// trees replaced by a new load are kept until the state goes.
#include <libxml/tree.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/xml/xml_error.h"


namespace quel {

class ApplicationContext;

class XmlDocumentState : public std::enable_shared_from_this<XmlDocumentState> {
 public:
  // A new empty document (no declaration, no root).
  explicit XmlDocumentState(ApplicationContext* context);
  ~XmlDocumentState();
  XmlDocumentState(const XmlDocumentState&) = delete;
  XmlDocumentState& operator=(const XmlDocumentState&) = delete;

  // The state of the document that holds the node.
  static std::shared_ptr<XmlDocumentState> Of(const xmlNode* node);

  xmlDoc* Doc() const { return doc_; }
  // Takes the parsed tree in place of the current one.
  void Replace(xmlDoc* doc);
  // Keeps a node that is no longer (or not yet) in the tree.
  void KeepDetached(xmlNode* node);

  ApplicationContext* context = nullptr;
  // The XML declaration is document state: written by GetXml and Save when
  // set, in `encoding` when saving to a file.
  bool declaration = false;
  std::string encoding = "UTF-8";
  // The address the document was loaded from.
  std::string url;
  XmlParseError parseError;
  // Prefix declarations ("xmlns:p='uri' ...") for XPath selections.
  std::string selectionNamespaces;

 private:
  void Adopt(xmlDoc* doc);

  xmlDoc* doc_ = nullptr;
  std::vector<xmlDoc*> retired_;
  std::vector<xmlNode*> detached_;
};

}  // namespace quel
