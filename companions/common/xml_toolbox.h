#pragma once
// The XML helper of the companions over the XML layer: documents with their
// declaration and root, elements with a text and an attribute, appends of
// deep copies, selections that give nothing instead of failing, and the
// transform of a document into a report file. Nothing is fetched from the
// network and a style sheet writes no file of its own.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/xml/xml_document_wrapper.h"
#include "platform/xml/xml_node_list_wrapper.h"
#include "platform/xml/xml_node_wrapper.h"

namespace quel {

class IPrompt;
struct UserLocale;

// The prefix declaration of the risk register's namespace for selections.
std::string RiskRegisterSelectionNamespaces();

CXmlDocumentWrapper CreateXMLDoc(std::string_view rootName, std::string_view nameSpace);
// A new document in `document` either way; false when the text did not parse.
bool LoadXMLDoc(CXmlDocumentWrapper& document, std::string_view text, std::string_view selectionNamespaces);
CXmlNodeWrapper CreateNode(CXmlDocumentWrapper& document, std::string_view name, std::string_view text = {},
                           std::string_view attributeName = {}, std::string_view attributeValue = {},
                           std::string_view nameSpace = {});
void AddAttribute(CXmlDocumentWrapper& document, CXmlNodeWrapper& node, std::string_view name,
                  std::string_view value);
// Append deep copies; the node given stays detached. False when a node is missing.
bool AppendToRoot(CXmlDocumentWrapper& document, const CXmlNodeWrapper& node);
bool AppendNode(CXmlNodeWrapper& parent, const CXmlNodeWrapper& child);
// Puts the new node itself in the old one's place; false on any failure.
bool ReplaceNode(CXmlNodeWrapper& oldNode, const CXmlNodeWrapper& newNode);
bool RemoveNode(CXmlNodeWrapper& parent, const CXmlNodeWrapper& child);
// Not valid ("nothing") for an empty or malformed path.
CXmlNodeListWrapper SelectNodes(const CXmlNodeWrapper& node, std::string_view path);
CXmlNodeWrapper SelectNode(const CXmlNodeWrapper& node, std::string_view path);
std::string GetNodeText(const CXmlNodeWrapper& node, std::string_view path);
// A date written the user's way as "yyyy-mm-dd"; "" for a text that is no date.
std::string FormatXMLDate(const UserLocale& locale, std::string_view text);

// The parse-error message: "Your <kind> Document failed to load due to the
// following error." and the error's code, reason, line, positions, source
// text and address.
std::string XMLParseErrorText(const XmlParseError& error, std::string_view kind);
void ShowXMLParseError(IPrompt& prompt, const XmlParseError& error, std::string_view kind);

struct TransformParameter {
  std::string m_strVarName;
  std::string m_strVarValue;
};

// The documents a report sheet reads as node-set parameters: the table
// configuration ("MyTables") as $m_TableConfig and the filter description
// ("Filters") as $m_Filters; either may be missing.
struct TransformDocuments {
  const CXmlDocumentWrapper* m_TableConfig = nullptr;
  const CXmlDocumentWrapper* m_Filters = nullptr;
};

// Runs the style sheet over the document and writes what it produces, in the
// sheet's own encoding, to the output through a temporary file renamed on
// success; an earlier output stays whole on any failure. Parameter names
// lose their blanks; values arrive as they are. False, with the parse-error
// message (kind "XML" or "XSL") or "Error in TransformXMLDoc", on failure.
bool TransformXMLDoc(IPrompt& prompt, const CXmlDocumentWrapper& input, const std::filesystem::path& styleSheet,
                     const std::filesystem::path& output, const std::vector<TransformParameter>& parameters = {},
                     const TransformDocuments& documents = {});

}  // namespace quel
