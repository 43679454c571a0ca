/*
 * Fetches the impacts of one ARM item over SOAP and leaves the answer in the run's response file.
 * RetrieveArmRisks drives the steps: the first request turns the project ID into an item ID, and
 * the second asks for that item's impacts. BuildSoapRequest makes each body and PostSoapRequest
 * sends it, both posts going through one HttpRequest and its cancel check. ArmRunState carries
 * settings, timeouts and file path in, and the success flag out.
 */
#include "modules/arm_risk_feed/arm_client.h"

#include "companions/common/special_folders.h"
#include "core/text.h"
#include "modules/arm_risk_feed/arm_forms.h"
#include "modules/common/module_host.h"
#include "modules/common/module_message.h"
#include "platform/files/atomic_file.h"
#include "platform/files/private_folder.h"
#include "platform/http/http_error.h"
#include "platform/http/http_request.h"
#include "platform/http/soap_answer.h"
#include "platform/http/soap_envelope.h"
#include "platform/xml/xml_document_wrapper.h"
#include "platform/xml/xml_node_list_wrapper.h"
#include "platform/xml/xml_node_wrapper.h"

namespace quel::arm {
namespace {

constexpr const char* kNotFoundAtAddress =
    "The web resource could not be found.\r\n\r\nPlease check the Web Service URL in the Options Dialog";
// The server's own not-found page: the text as the users know it.
constexpr const char* kNotFoundPage =
    "The web resource could not be found.\r\n\r\nPlease check theWeb Service URL in the Options Dialog";

void TellArmClient(const std::string& text) {
  ShowModuleMessage(kArmClientTitle, text, PromptButtons::Ok, PromptIcon::Warning);
}

// The modal ID question; false for Cancel, an empty text, or no window.
bool AskArmId(std::string_view form, std::string& id) {
  // The form's cancel flag starts as true, so a window that ends without clearing it counts as
  // Cancel. The caller's id is written only on success.
  FrmAskId ask(form);
  ModuleHost* host = CurrentModuleHost();
  if (host == nullptr || host->windows == nullptr || !host->windows->ShowModal(ask)) return false;
  if (ask.bCancelled || ask.text.empty()) return false;
  id = ask.text;
  return true;
}

// The item IDs of the first answer; false when the answer was told as a
// failure.
bool ReadItemIds(const std::string& answer, std::vector<std::string>& ids) {
  // The text has to parse and hold no SOAP fault before the IDs are looked up. An answer with
  // neither fault nor IDs gives true and adds nothing to the list, which RetrieveArmRisks takes as
  // "no item found" and not as an error.
  CXmlDocumentWrapper document;
  if (!LoadSoapAnswer(answer, document)) {
    TellArmClient("The answer of the web service could not be read: " + document.GetParseError().reason);
    return false;
  }
  SoapFault fault;
  if (ReadSoapFault(document, fault)) {
    TellArmClient("The web service reported an error:\r\n" + fault.faultstring +
                  (fault.errorstring.empty() ? "" : "\r\n" + fault.errorstring));
    return false;
  }
  const CXmlNodeListWrapper nodes = document.AsNode().SelectNodesAsWritten("//ItemSummary/ID");
  for (int i = 0; nodes.IsValid() && i < nodes.GetCount(); ++i) ids.push_back(nodes.GetItem(i).GetText());
  return true;
}

}  // namespace

std::filesystem::path ArmFilesFolder() {
  const std::string temporary = GetSpecialFolderPath(kFolderTemporary, {});
  // An empty temporary path would otherwise give the relative folder "ARM" under the current
  // directory.
  if (temporary.empty()) return {};
  const std::filesystem::path folder = std::filesystem::path(temporary) / "ARM";
  return MakePrivateFolder(folder) ? folder : std::filesystem::path();
}

std::string BuildSoapRequest(std::string_view operation, const std::vector<std::string>& values,
                             const ArmSettings& settings) {
  // The leading slash belongs to the SOAP action and cannot stand in an element name:
  // "/GetImpactsForItem" gives "GetImpactsForItem".
  const std::string element(operation.substr(operation.starts_with('/') ? 1 : 0));
  // Values are matched to these names by position, so their order is part of the contract with the
  // caller. An operation not listed here gets an element without children.
  std::vector<const char*> children;
  if (element == "GetImportedProjectItem") children = {"projectID", "projectName", "projectType"};
  if (element == "GetImpactsForItem") children = {"itemID", "includeChildren"};
  SoapEnvelopeBuilder body;
  body.Raw("<?xml version=\"1.0\" encoding=\"utf-8\"?>")
      .Raw("<soap:Envelope xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
           "xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\" xmlns:soap=\"")
      .Raw(kSoapEnvelopeNamespace)
      .Raw("\" xmlns:wsa=\"http://schemas.xmlsoap.org/ws/2004/03/addressing\" "
           "xmlns:wsse=\"http://docs.oasis-open.org/wss/2004/01/oasis-200401-wss-wssecurity-secext-1.0.xsd\" "
           "xmlns:wsu=\"http://docs.oasis-open.org/wss/2004/01/oasis-200401-wss-wssecurity-utility-1.0.xsd\">")
      .Raw("<soap:Header><ARMHeader xmlns=\"")
      .Raw(kArmNamespace)
      .Raw("\"><ClientVersion>3.00</ClientVersion>")
      .Element("InstanceID", settings.instanceId)
      .Element("BusinessAreaID", settings.businessAreaId)
      .Raw("</ARMHeader></soap:Header><soap:Body><")
      .Raw(element)
      .Raw(" xmlns=\"")
      .Raw(kArmNamespace)
      .Raw("\">");
  // The values {"42", "", "4"} give projectID 42, an empty projectName and projectType 4. Values
  // missing at the end become empty elements, and surplus ones are left out.
  for (std::size_t i = 0; i < children.size(); ++i) body.Element(children[i], i < values.size() ? values[i] : "");
  body.Raw("</").Raw(element).Raw("></soap:Body></soap:Envelope>");
  return body.Text();
}

std::string PostSoapRequest(HttpRequest& request, std::string_view operation, const std::string& body,
                            const ArmRunState& state) {
  // The copy goes beside the response file, so that path has to be set; RetrieveArmRisks checks it
  // before the first post.
  if (state.settings.storeRequests) {
    // A copy that cannot be kept does not stop the request.
    const std::string name(operation.substr(operation.starts_with('/') ? 1 : 0));
    std::string ignored;
    WriteFileAtomically(state.responseFile.parent_path() / (name + "Request.xml"), body, ignored, NewFileMode::Private);
  }
  // The operation's own slash joins it to the namespace, so the operation constants have to keep
  // it.
  std::string action(kArmNamespace);
  action += operation;
  const HttpError& error = PostSoapEnvelope(request, state.settings.url, "text/xml", action, body);
  // The HTTP status is not looked at here; RetrieveArmRisks tests for 404 after the first post.
  if (!error.Failed()) return request.responseText();
  if (error.number == kHttpRequestCancelled) return "ERROR";
  if (error.number == kInetResourceNotFound || error.number == kInetInvalidUrl)
    TellArmClient(kNotFoundAtAddress);
  else
    TellArmClient(error.description + "\r\n\r\nPlease check the Web Service URL in the Options Dialog");
  return "ERROR";
}

bool RetrieveArmRisks(ArmRunState& state, FrmGetArmRisks& dialog) {
  // Start can be pressed again after a failure, so the result of an earlier try is cleared first.
  state.succeeded = false;
  if (state.ownerId == "-1") {
    std::string id;
    // Cancel stops the Start: there is no project to ask about.
    if (!AskArmId(kProjectIdFormName, id)) return false;
    // Kept in the state, so another Start in the same dialog goes on with this ID and does not ask
    // again.
    state.ownerId = id;
  }
  // LoadArmRisks passes an empty path when ArmFilesFolder gives none. Stopping here avoids a
  // request whose answer has nowhere to go.
  if (state.responseFile.empty()) {
    TellArmClient("The folder for the web service's answers could not be made.");
    return false;
  }
  HttpRequest request(state.http);
  // A Close left over from an earlier Start would cancel the new request at its first check.
  dialog.closeRequested = false;
  // Messages are processed inside the check, which lets a click on Close set closeRequested while
  // a post is still running. The dialog is held by reference and has to outlive the request.
  request.SetCancelCheck([&dialog] {
    ProcessModuleMessages();
    return dialog.closeRequested;
  });
  const std::string first = PostSoapRequest(
      request, kGetImportedProjectItem, BuildSoapRequest(kGetImportedProjectItem, {state.ownerId, "", "4"}, state.settings),
      state);
  if (first == "ERROR") return false;
  // A not-found page can arrive as ordinary text, so the wording is tested besides the status, in
  // lower case to match any spelling.
  if (request.status() == 404 || MakeLower(first).find("the resource cannot be found") != std::string::npos) {
    TellArmClient(kNotFoundPage);
    return false;
  }
  std::vector<std::string> ids;
  if (!ReadItemIds(first, ids)) return false;
  std::string itemId;
  // Two or more IDs stop the run because nothing here could choose between them; none leads to the
  // question, and a single one is used as it is.
  if (ids.size() > 1) {
    TellArmClient("This Project is referenced by more than one ARM item, please remove additional references.");
    return false;
  }
  if (ids.empty()) {
    if (!AskArmId(kArmIdFormName, itemId)) {
      TellArmClient("No ARM Item could be found for Project.");
      return false;
    }
  } else {
    itemId = ids.front();
  }
  const std::string impacts = PostSoapRequest(
      request, kGetImpactsForItem, BuildSoapRequest(kGetImpactsForItem, {itemId, "true"}, state.settings), state);
  // Close during the second request ends the run before the response file is replaced.
  if (dialog.closeRequested) return false;
  std::string error;
  if (!WriteFileAtomically(state.responseFile, impacts, error, NewFileMode::Private)) {
    ShowModuleMessage("ArmRiskFeed", error, PromptButtons::Ok, PromptIcon::None);
    return false;
  }
  state.succeeded = true;
  return true;
}

}  // namespace quel::arm
