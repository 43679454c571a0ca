#pragma once
// Where the writer of the XML plan file puts its elements: into a document
// tree under a given element, or straight into the file's bytes in file
// order. A section written through it is the same XML either way. The
// element operations keep the file-wide conventions: every character XML
// cannot carry becomes a space, a comment never holds "--" nor ends in "-".
#include <string>
#include <string_view>
#include <vector>

#include "platform/xml/xml_node_wrapper.h"

namespace quel {

class CXmlDocumentWrapper;
class XmlStreamWriter;

class XmlOut {
 public:
  virtual ~XmlOut() = default;

  // Starts an element, with the attribute when both its name and value are
  // given; later elements go into it until Close.
  void Open(std::string_view name, std::string_view attributeName = {}, std::string_view attributeValue = {});
  void Close() { End(); }
  // A whole element as the writer's AddElement makes it: nothing when
  // `omitWhenEmpty` and the value is empty; the comment as its first child;
  // the attribute; then the value.
  void Value(std::string_view name, std::string_view value, bool omitWhenEmpty = false,
             std::string_view comment = {}, std::string_view attributeName = {},
             std::string_view attributeValue = {});

 protected:
  // The operations below take texts made safe for XML.
  virtual void Start(std::string_view name) = 0;
  virtual void Attribute(std::string_view name, std::string_view value) = 0;
  virtual void Comment(std::string_view text) = 0;
  virtual void Text(std::string_view text) = 0;
  virtual void End() = 0;
  // A whole element without attributes: its comment (may be empty), then
  // its text (may be empty), as Start, Comment, Text and End give it.
  virtual void Whole(std::string_view name, std::string_view comment, std::string_view text);

 private:
  // The comment made safe; the fixed texts met before need no new look.
  std::string_view SafeComment(std::string_view text);

  std::string scratch_;
  std::string commentScratch_;
  std::vector<std::string> safeComments_;
};

// Elements appended under `parent` of the document's tree.
class XmlTreeOut final : public XmlOut {
 public:
  XmlTreeOut(CXmlDocumentWrapper& document, const CXmlNodeWrapper& parent);

 private:
  void Start(std::string_view name) override;
  void Attribute(std::string_view name, std::string_view value) override;
  void Comment(std::string_view text) override;
  void Text(std::string_view text) override;
  void End() override;

  CXmlDocumentWrapper& document_;
  std::vector<CXmlNodeWrapper> open_;
};

// Elements written into the stream where it stands.
class XmlStreamOut final : public XmlOut {
 public:
  explicit XmlStreamOut(XmlStreamWriter& stream) : stream_(stream) {}

 private:
  void Start(std::string_view name) override;
  void Attribute(std::string_view name, std::string_view value) override;
  void Comment(std::string_view text) override;
  void Text(std::string_view text) override;
  void End() override;
  void Whole(std::string_view name, std::string_view comment, std::string_view text) override;

  XmlStreamWriter& stream_;
};

// The value as an XML document can carry it: the text itself when it is
// printable ASCII, tab or line breaks (most values), else its XmlSafeText
// copy in `scratch`.
std::string_view XmlSafeValue(std::string_view value, std::string& scratch);
// The comment text made safe, with every "--" broken and no "-" at its end;
// the text itself when it needs nothing, else the copy in `scratch`.
std::string XmlSafeComment(std::string_view text);
std::string_view XmlSafeComment(std::string_view text, std::string& scratch);

}  // namespace quel
