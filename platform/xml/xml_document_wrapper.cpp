/*
 * Works on a tree and its settings held in one shared XmlDocumentState: copying a wrapper shares
 * the document, so a change through one copy shows in the other, while Clone copies the tree into
 * a state of its own. Load, LoadXml and LoadXmlBytes all end in LoadBytes, which swaps the tree
 * and sets the declaration, encoding, address and parse error to match. GetXml and Save both print
 * through Serialise, which reads those settings back. Without a state, loads and Save return
 * false, while creating nodes throws XmlError.
 */
#include "platform/xml/xml_document_wrapper.h"

#include <libxml/tree.h>
#include <libxml/xmlsave.h>

#include <string>
#include <utility>

#include "platform/files/atomic_file.h"
#include "platform/string_ids.h"
#include "platform/xml/xml_chars.h"
#include "platform/xml/xml_document_state.h"
#include "platform/xml/xml_messages.h"
#include "platform/xml/xml_node_wrapper.h"
#include "platform/xml/xml_nodes.h"
#include "platform/xml/xml_parse.h"

namespace quel {

bool IsXmlNetworkAddress(std::string_view address) {
  const std::size_t colon = address.find("://");
  return colon != std::string_view::npos && colon > 1 && !address.starts_with("file://");
}

CXmlDocumentWrapper::CXmlDocumentWrapper() : CXmlDocumentWrapper(static_cast<ApplicationContext*>(nullptr)) {}

CXmlDocumentWrapper::CXmlDocumentWrapper(ApplicationContext* context)
    : state_(std::make_shared<XmlDocumentState>(context)) {}

// A null state is allowed and gives a wrapper for which IsValid is false; Clone uses this when it
// has nothing to copy.
CXmlDocumentWrapper::CXmlDocumentWrapper(std::shared_ptr<XmlDocumentState> state) : state_(std::move(state)) {}

CXmlDocumentWrapper::CXmlDocumentWrapper(const CXmlDocumentWrapper&) = default;
CXmlDocumentWrapper& CXmlDocumentWrapper::operator=(const CXmlDocumentWrapper&) = default;
CXmlDocumentWrapper::~CXmlDocumentWrapper() = default;

ApplicationContext* CXmlDocumentWrapper::GetContext() const { return state_ ? state_->context : nullptr; }

CXmlNodeWrapper CXmlDocumentWrapper::AsNode() const {
  if (!state_) return {};
  // The cast relies on libxml2 giving xmlDoc and xmlNode the same leading fields, among them the
  // type. Code that receives the node has to look at its type before it touches fields that belong
  // to elements.
  return CXmlNodeWrapper(state_, reinterpret_cast<xmlNode*>(state_->Doc()));
}

CXmlNodeWrapper CXmlDocumentWrapper::GetRoot() const {
  if (!state_) return {};
  return CXmlNodeWrapper(state_, xmlDocGetRootElement(state_->Doc()));
}

void CXmlDocumentWrapper::CreateRoot(std::string_view name, CXmlNodeWrapper& root, std::string_view nameSpace) {
  if (!state_) throw XmlError("No document is held.");
  CXmlNodeWrapper element = CreateElement(name, {}, {}, {}, nameSpace);
  // AppendChild throws when there is already a root. The declaration and encoding are set after
  // it, so a refused root leaves them unchanged, and the unused element is still freed by the
  // state that keeps it.
  root = AsNode().AppendChild(element);
  state_->declaration = true;
  state_->encoding = "UTF-8";
}

CXmlNodeWrapper CXmlDocumentWrapper::CreateElement(std::string_view name, std::string_view text,
                                                   std::string_view attributeName, std::string_view attributeValue,
                                                   std::string_view nameSpace) {
  if (!state_) throw XmlError("No document is held.");
  xmlNode* element = CreateElementNode(state_->Doc(), name);
  // Handed to the state before the steps that may throw, so the element has an owner on every
  // path. Placing it in the tree later does no harm, because the state frees only kept nodes that
  // have no parent.
  state_->KeepDetached(element);
  if (!nameSpace.empty()) {
    const std::string uri(nameSpace);
    // The null prefix makes this the default namespace, declared on the element itself, which owns
    // the declaration.
    xmlSetNs(element, xmlNewNs(element, XmlChars(uri), nullptr));
  }
  CXmlNodeWrapper wrapper(state_, element);
  // An attribute with an empty value is dropped here; call AddAttribute on the result to write
  // one.
  if (!attributeName.empty() && !attributeValue.empty()) wrapper.AddAttribute(attributeName, attributeValue);
  if (!text.empty()) wrapper.AppendText(text);
  return wrapper;
}

void CXmlDocumentWrapper::AddAttribute(CXmlNodeWrapper& node, std::string_view name, std::string_view value) {
  if (!state_) throw XmlError("No document is held.");
  node.AddAttribute(name, value);
}

CXmlNodeWrapper CXmlDocumentWrapper::AppendTextNode(CXmlNodeWrapper& parent, std::string_view text) {
  if (!state_) throw XmlError("No document is held.");
  return parent.AppendText(text);
}

// Expects state_ to be set, which the callers check. Selection namespaces and the context are not
// touched, so they carry over from one load to the next.
bool CXmlDocumentWrapper::LoadBytes(std::string_view bytes, const std::string& url, XmlSource source,
                                    const XmlCapture* capture) {
  XmlParseError error;
  xmlDoc* doc = capture != nullptr ? ParseXml(bytes, url, source, error, *capture) : ParseXml(bytes, url, source, error);
  if (doc == nullptr) {
    // As after any failed load, the document is empty.
    state_->Replace(xmlNewDoc(XmlChars("1.0")));
    state_->declaration = false;
    state_->encoding = "UTF-8";
    // With no address, a later Save without a path returns false and cannot write the emptied
    // document over the file that failed to load.
    state_->url.clear();
    state_->parseError = std::move(error);
    return false;
  }
  state_->Replace(doc);
  state_->declaration = HasXmlDeclaration(bytes);
  // Engine text is already UTF-8 whatever its declaration names. For bytes, the encoding found is
  // kept, so a file read as ISO-8859-1 is saved as ISO-8859-1 again.
  state_->encoding = source != XmlSource::EngineText && doc->encoding != nullptr ? XmlString(doc->encoding) : "UTF-8";
  state_->url = url;
  state_->parseError = XmlParseError{};
  return true;
}

bool CXmlDocumentWrapper::Load(const std::string& pathOrUrl) { return Load(pathOrUrl, XmlCapture{}); }

bool CXmlDocumentWrapper::Load(const std::string& pathOrUrl, const XmlCapture& capture) {
  if (!state_) return false;
  XmlBusyScope busy(state_->context, kStrLoadingXml);
  std::string bytes;
  std::string error;
  if (IsXmlNetworkAddress(pathOrUrl)) {
    error = "Addresses on the network are not loaded: " + pathOrUrl;
  } else {
    std::string path = pathOrUrl;
    if (path.starts_with("file://")) path.erase(0, 7);
    if (ReadWholeFile(path, bytes, error)) return LoadBytes(bytes, pathOrUrl, XmlSource::FileBytes, &capture);
  }
  // Empty input is not well-formed XML, so this takes the failure branch of LoadBytes and empties
  // the document. The parser's reason would mislead, so the reading error replaces it afterwards.
  LoadBytes({}, pathOrUrl, XmlSource::FileBytes);
  state_->parseError.reason = error;
  return false;
}

bool CXmlDocumentWrapper::LoadXml(std::string_view text) {
  if (!state_) return false;
  XmlBusyScope busy(state_->context, kStrLoadingXml);
  return LoadBytes(text, {}, XmlSource::EngineText);
}

bool CXmlDocumentWrapper::LoadXmlBytes(std::string_view bytes) {
  if (!state_) return false;
  XmlBusyScope busy(state_->context, kStrLoadingXml);
  return LoadBytes(bytes, {}, XmlSource::FileBytes);
}

bool CXmlDocumentWrapper::Serialise(std::string& out, bool forFile) const {
  const std::string encoding = forFile ? state_->encoding : "UTF-8";
  int options = XML_SAVE_AS_XML;
  // libxml2 writes a declaration unless told not to, so a document without one has to switch it
  // off.
  if (!state_->declaration) options |= XML_SAVE_NO_DECL;
  return SaveXmlText(state_->Doc(), nullptr, encoding.c_str(), options, out);
}

bool CXmlDocumentWrapper::Save(const std::filesystem::path& path) {
  if (!state_) return false;
  const std::filesystem::path target = path.empty() ? std::filesystem::path(state_->url) : path;
  if (target.empty() || IsXmlNetworkAddress(target.string())) return false;
  XmlBusyScope busy(state_->context, kStrSavingXml);
  try {
    std::string bytes;
    std::string error;
    // The whole text is built in memory first; if it cannot be written in the encoding, the file
    // is not touched.
    return Serialise(bytes, true) && WriteFileAtomically(target, bytes, error);
  } catch (const std::exception&) {
    return false;
  }
}

std::string CXmlDocumentWrapper::GetXml() const {
  std::string text;
  if (state_) Serialise(text, false);
  return text;
}

std::string CXmlDocumentWrapper::GetText() const {
  return state_ ? NodeText(reinterpret_cast<xmlNode*>(state_->Doc())) : std::string();
}

std::string CXmlDocumentWrapper::GetUrl() const {
  if (!state_) throw XmlError("No document is held.");
  return state_->url;
}

const XmlParseError& CXmlDocumentWrapper::GetParseError() const {
  // Static because the function returns a reference, which must outlive the call. With a state,
  // the reference is to the shared record and changes with the next load.
  static const XmlParseError kNone;
  return state_ ? state_->parseError : kNone;
}

void CXmlDocumentWrapper::SetNamespaces(std::string_view declarations) {
  if (!state_) throw XmlError("No document is held.");
  // Replaces the earlier declarations; it does not add to them.
  state_->selectionNamespaces = std::string(declarations);
}

CXmlDocumentWrapper CXmlDocumentWrapper::Clone() const {
  if (!state_) return CXmlDocumentWrapper(std::shared_ptr<XmlDocumentState>());
  CXmlDocumentWrapper copy(state_->context);
  xmlDoc* doc = xmlCopyDoc(state_->Doc(), 1);
  if (doc == nullptr) throw XmlError("Out of memory.");
  // The address and parse error are not copied, so Save on the clone needs a path.
  copy.state_->Replace(doc);
  copy.state_->declaration = state_->declaration;
  copy.state_->encoding = state_->encoding;
  copy.state_->selectionNamespaces = state_->selectionNamespaces;
  return copy;
}

}  // namespace quel
