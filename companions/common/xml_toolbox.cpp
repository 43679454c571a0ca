/*
 * Wraps the XML document and node classes in helpers that mostly answer a missing node with false
 * or an empty result, and runs a style sheet over a document into a file. The edit helpers check
 * their nodes first and catch XmlError, so callers look at the return value. TransformXMLDoc
 * checks the input, then the sheet, and only then hands the held tree to the style-sheet run,
 * showing one message at the first step that fails.
 */
#include "companions/common/xml_toolbox.h"

#include <libxml/tree.h>

#include <string>

#include "companions/common/xml_transform_run.h"
#include "core/prompt.h"
#include "core/text/user_locale.h"
#include "platform/xml/xml_error.h"

namespace quel {

namespace {

// The namespace the program writes its risk register XML in.
constexpr std::string_view kRiskRegisterNamespace = "urn:quellarion:riskregister";

void ShowTransformError(IPrompt& prompt) {
  PromptRequest request;
  request.text = "Error in TransformXMLDoc";
  request.icon = PromptIcon::Error;
  prompt.Ask(request);
}

// The wrapper's node pointer for a document is the libxml2 document itself, which makes the cast
// possible. The tree is only borrowed: the wrapper has to outlive its use, and nobody here frees
// it.
xmlDoc* HeldTree(const CXmlDocumentWrapper& document) {
  return reinterpret_cast<xmlDoc*>(document.AsNode().GetInterface());
}

// Only the space character is dropped, so "Report Title" becomes "ReportTitle" while a tab would
// stay; an XSLT parameter name cannot contain a space.
std::string WithoutBlanks(std::string_view name) {
  std::string result;
  for (char c : name) {
    if (c != ' ') result += c;
  }
  return result;
}

}  // namespace

std::string RiskRegisterSelectionNamespaces() {
  return "xmlns:qlrr='" + std::string(kRiskRegisterNamespace) + "'";
}

CXmlDocumentWrapper CreateXMLDoc(std::string_view rootName, std::string_view nameSpace) {
  CXmlDocumentWrapper document;
  CXmlNodeWrapper root;
  document.CreateRoot(rootName, root, nameSpace);
  // A document made without a namespace gets no selection prefix, so its elements are selected by
  // their bare names.
  if (!nameSpace.empty()) document.SetNamespaces(RiskRegisterSelectionNamespaces());
  return document;
}

bool LoadXMLDoc(CXmlDocumentWrapper& document, std::string_view text, std::string_view selectionNamespaces) {
  // Starting from a fresh wrapper means a failed parse cannot leave the earlier content behind.
  // The selection namespaces are set after the load, whether or not it succeeded.
  document = CXmlDocumentWrapper();
  const bool parsed = document.LoadXml(text);
  if (!selectionNamespaces.empty()) document.SetNamespaces(selectionNamespaces);
  return parsed;
}

CXmlNodeWrapper CreateNode(CXmlDocumentWrapper& document, std::string_view name, std::string_view text,
                           std::string_view attributeName, std::string_view attributeValue,
                           std::string_view nameSpace) {
  return document.CreateElement(name, text, attributeName, attributeValue, nameSpace);
}

void AddAttribute(CXmlDocumentWrapper& document, CXmlNodeWrapper& node, std::string_view name,
                  std::string_view value) {
  document.AddAttribute(node, name, value);
}

// The child count is the position after the last child, so the copy goes to the end. True says
// that the node was valid; it is also returned when the document has no root to append to.
bool AppendToRoot(CXmlDocumentWrapper& document, const CXmlNodeWrapper& node) {
  if (!node.IsValid()) return false;
  CXmlNodeWrapper root = document.GetRoot();
  try {
    if (root.IsValid()) root.InsertCopy(root.GetChildCount(), node);
  } catch (const XmlError&) {
    // A failed append still counts: the caller only asks whether a node was given.
  }
  return true;
}

bool AppendNode(CXmlNodeWrapper& parent, const CXmlNodeWrapper& child) {
  if (!parent.IsValid() || !child.IsValid()) return false;
  try {
    parent.InsertCopy(parent.GetChildCount(), child);
  } catch (const XmlError&) {
  }
  // As in AppendToRoot, true tells that both nodes were valid, not that the copy went in.
  return true;
}

bool ReplaceNode(CXmlNodeWrapper& oldNode, const CXmlNodeWrapper& newNode) {
  if (!oldNode.IsValid() || !newNode.IsValid()) return false;
  CXmlNodeWrapper parent = oldNode.GetParent();
  // The exchange is done by the parent, so a node that has none cannot be replaced.
  if (!parent.IsValid()) return false;
  try {
    return parent.ReplaceChild(oldNode, newNode).IsValid();
  } catch (const XmlError&) {
    return false;
  }
}

// Unlike the appends, this reports the real result: a child that the parent could not give up, by
// an invalid return or an exception, gives false.
bool RemoveNode(CXmlNodeWrapper& parent, const CXmlNodeWrapper& child) {
  if (!parent.IsValid() || !child.IsValid()) return false;
  try {
    return parent.RemoveChild(child).IsValid();
  } catch (const XmlError&) {
    return false;
  }
}

CXmlNodeListWrapper SelectNodes(const CXmlNodeWrapper& node, std::string_view path) {
  // The guard comes before the query, so an empty path or an invalid node never reaches the XPath
  // code.
  if (path.empty() || !node.IsValid()) return {};
  return node.SelectNodes(path);
}

CXmlNodeWrapper SelectNode(const CXmlNodeWrapper& node, std::string_view path) {
  if (path.empty() || !node.IsValid()) return {};
  return node.SelectNode(path);
}

std::string GetNodeText(const CXmlNodeWrapper& node, std::string_view path) {
  const CXmlNodeWrapper found = SelectNode(node, path);
  // A node that is not found and a node without text both give "", so a caller who must tell them
  // apart has to use SelectNode.
  return found.IsValid() ? found.GetText() : std::string();
}

std::string FormatXMLDate(const UserLocale& locale, std::string_view text) {
  int year = 0, month = 0, day = 0;
  if (!locale.ReadDate(text, year, month, day)) return {};
  const auto padded = [](int value, std::size_t width) {
    std::string digits = std::to_string(value);
    // The width is compared before the subtraction because the sizes are unsigned and would wrap
    // for longer numbers. Month 7 becomes "07", year 850 becomes "0850", and 2024 stays as it is.
    return std::string(width > digits.size() ? width - digits.size() : 0, '0') + digits;
  };
  return padded(year, 4) + "-" + padded(month, 2) + "-" + padded(day, 2);
}

std::string XMLParseErrorText(const XmlParseError& error, std::string_view kind) {
  // The reason runs straight into "Line #: ", as the message always had it.
  return "Your " + std::string(kind) + " Document failed to load due to the following error.\r\n" +
         "Error #: " + std::to_string(error.code) + ": " + error.reason + "Line #: " + std::to_string(error.line) +
         "\r\n" + "Line Position: " + std::to_string(error.linePosition) + "\r\n" +
         "Position In File: " + std::to_string(error.filePosition) + "\r\n" + "Source Text: " + error.sourceText +
         "\r\n" + "Document URL: " + error.url;
}

void ShowXMLParseError(IPrompt& prompt, const XmlParseError& error, std::string_view kind) {
  PromptRequest request;
  request.text = XMLParseErrorText(error, kind);
  request.caption = "MSXMLParser";
  request.icon = PromptIcon::Error;
  prompt.Ask(request);
}

bool TransformXMLDoc(IPrompt& prompt, const CXmlDocumentWrapper& input, const std::filesystem::path& styleSheet,
                     const std::filesystem::path& output, const std::vector<TransformParameter>& parameters,
                     const TransformDocuments& documents) {
  if (!input.IsValid() || !input.GetRoot().IsValid()) {
    // A document whose text failed to parse has an error code and gets the detailed message; one
    // that is merely empty, or no document at all, gets the general one.
    if (input.IsValid() && input.GetParseError().code != 0) {
      ShowXMLParseError(prompt, input.GetParseError(), "XML");
    } else {
      ShowTransformError(prompt);
    }
    return false;
  }
  CXmlDocumentWrapper sheet;
  // This load serves to report a malformed sheet in detail; the run further down reads the file
  // again from its path.
  if (!sheet.Load(styleSheet.string())) {
    ShowXMLParseError(prompt, sheet.GetParseError(), "XSL");
    return false;
  }
  std::vector<xslParameterStruct> passed;
  for (const TransformParameter& parameter : parameters) {
    passed.push_back({WithoutBlanks(parameter.m_strVarName), parameter.m_strVarValue});
  }
  std::vector<NodeSetParameter> nodeSets;
  // A node-set parameter carries its document as XML text, so the tree is written out here and
  // parsed again during the run. For a null pointer no parameter is passed at all.
  if (documents.m_TableConfig != nullptr) nodeSets.push_back({"m_TableConfig", documents.m_TableConfig->GetXml()});
  if (documents.m_Filters != nullptr) nodeSets.push_back({"m_Filters", documents.m_Filters->GetXml()});
  // The sheet runs over the document as it is held and its result goes
  // straight into the file: a register's report is large, and a text copy
  // of either only costs time and memory.
  const StyleSheetRun run =
      RunCompanionStyleSheetToFile(HeldTree(input), styleSheet, passed, nodeSets, output, "\r\n");
  // A sheet that is well-formed XML but does not compile as a style sheet passes the load above
  // and ends here, with the same message as a run that failed.
  if (run.outcome != StyleSheetOutcome::Done) {
    ShowTransformError(prompt);
    return false;
  }
  return true;
}

}  // namespace quel
