#pragma once
// One XML document: creating it with its declaration and root, loading and
// saving files, parsing and printing text, the namespace prefixes of XPath
// selections, style-sheet transforms and schema validation. Nodes are reached
// through CXmlNodeWrapper.
//
// Text given to and taken from the layer is UTF-8. LoadXml ignores the
// encoding a declaration names; Load decodes a file by its byte-order mark or
// declaration. Nothing is fetched from the network (an http address fails as
// a missing file would), no DTD is loaded and no entity expanded: documents
// that declare entities are refused.
//
// The XML declaration is document state: CreateRoot and a load of a text
// that has one set it, GetXml and Save write it, never twice.
//
// A document made with an application context shows status texts and the
// wait cursor, reports transform and validation problems through the prompt,
// and reads the active plan; without one it works silently.
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/xml/xml_error.h"
#include "platform/xml/xsl_parameter.h"


namespace quel {

class ApplicationContext;

class CXmlNodeWrapper;
class XmlDocumentState;

// An address such as "https://host/plan.plnx" (not "file://"): read
// through the XML library, never written to.
bool IsXmlNetworkAddress(std::string_view address);

// Whether the user asked for XML files to be checked against their schema
// (ValidateAgainstSchema does nothing otherwise).
bool IsXmlSchemaCheckOn(const ApplicationContext* context);
enum class XmlSource;
struct XmlCapture;

enum class XmlSchemaVerdict { Valid, Invalid, Failed };

class CXmlDocumentWrapper {
 public:
  // A new empty document.
  CXmlDocumentWrapper();
  explicit CXmlDocumentWrapper(ApplicationContext* context);
  CXmlDocumentWrapper(const CXmlDocumentWrapper&);
  CXmlDocumentWrapper& operator=(const CXmlDocumentWrapper&);
  virtual ~CXmlDocumentWrapper();

  bool IsValid() const { return state_ != nullptr; }
  ApplicationContext* GetContext() const;
  // The document as a node; empty when no document is held.
  CXmlNodeWrapper AsNode() const;
  // The root element; empty when there is none.
  CXmlNodeWrapper GetRoot() const;
  // Sets the declaration (version 1.0, UTF-8) and appends the root element,
  // in the namespace when one is given. Throws XmlError for a bad name or
  // when the document already has a root.
  void CreateRoot(std::string_view name, CXmlNodeWrapper& root, std::string_view nameSpace = {});
  // A new element not yet placed in the tree, with the attribute when both
  // its name and value are given and a text node when the text is not empty.
  CXmlNodeWrapper CreateElement(std::string_view name, std::string_view text = {},
                                std::string_view attributeName = {}, std::string_view attributeValue = {},
                                std::string_view nameSpace = {});
  void AddAttribute(CXmlNodeWrapper& node, std::string_view name, std::string_view value);
  CXmlNodeWrapper AppendTextNode(CXmlNodeWrapper& parent, std::string_view text);

  // True when the file was read and parsed; otherwise the document is empty
  // and GetParseError tells why.
  bool Load(const std::string& pathOrUrl);
  // The same, the parts the capture picks going into its record instead of
  // the tree.
  bool Load(const std::string& pathOrUrl, const XmlCapture& capture);
  bool LoadXml(std::string_view text);
  // Bytes received from outside (a web service's answer): decoded by their
  // byte-order mark or declaration, as a file's.
  bool LoadXmlBytes(std::string_view bytes);
  // Writes the document (complete or not at all) to the path, or to the
  // address it was loaded from when the path is empty. False without an
  // address or when the write fails.
  bool Save(const std::filesystem::path& path = {});
  std::string GetXml() const;
  std::string GetText() const;
  std::string GetUrl() const;
  const XmlParseError& GetParseError() const;
  // "xmlns:p='uri' xmlns:q='uri'": prefixes that later XPath selections of
  // this document may use.
  void SetNamespaces(std::string_view declarations);
  // A new document holding a copy of this one; not valid when none is held.
  CXmlDocumentWrapper Clone() const;

  // Runs the style sheet over the document with the parameters and the
  // standard report parameters and writes the bytes it produces, in the
  // sheet's output encoding. A failure shows "There was a problem with the
  // xml transformation." and leaves an existing output file as it was.
  bool TransformToFile(const std::filesystem::path& styleSheet, const std::filesystem::path& output,
                       const std::vector<xslParameterStruct>& parameters = {});
  // The same, parsing the output into the target; an empty output fails.
  bool TransformToDocument(const std::filesystem::path& styleSheet, CXmlDocumentWrapper& target,
                           const std::vector<xslParameterStruct>& parameters = {});
  // Runs the sheet with exactly these parameters: no status, no messages.
  StyleSheetRun RunStyleSheet(const std::filesystem::path& styleSheet,
                              const std::vector<xslParameterStruct>& parameters) const;
  // The same, the result tree taken by `target` in place of what it held,
  // with no text in between; on failure `target` stays as it was.
  StyleSheetOutcome RunStyleSheetInto(const std::filesystem::path& styleSheet,
                                      const std::vector<xslParameterStruct>& parameters,
                                      CXmlDocumentWrapper& target) const;
  // The plan's separators, cost decimals, currency and the program folder;
  // none when no plan is open.
  std::vector<xslParameterStruct> GetStandardXslParameters() const;
  // True when the document is valid against the schema, or when the
  // initialisation file's "SchemaValidationOn" (section "XML") is "FALSE" or
  // missing. A violation shows the parse-error message; other problems show
  // "There was a problem with the validation of the xml document.".
  bool ValidateAgainstSchema(const std::filesystem::path& schema, std::string_view nameSpace);
  // The schema check alone, with no message and whatever the switch says:
  // Failed when the schema cannot be read or is not of the namespace; the
  // first violation of an invalid document goes to `violation`.
  XmlSchemaVerdict CheckSchema(const std::filesystem::path& schema, std::string_view nameSpace,
                               XmlParseError& violation) const;

 private:
  friend class CXmlNodeWrapper;
  friend class CXmlNodeListWrapper;
  explicit CXmlDocumentWrapper(std::shared_ptr<XmlDocumentState> state);

  bool LoadBytes(std::string_view bytes, const std::string& url, XmlSource source,
                 const XmlCapture* capture = nullptr);
  // The document's text; false when it cannot be written in its encoding.
  bool Serialise(std::string& out, bool forFile) const;

  std::shared_ptr<XmlDocumentState> state_;
};

}  // namespace quel
