// The writer's frame: the whole-file write with its failure rules, the root
// and the element-writing operations every section uses.
#include "exchange/xml/quellarion_xml_export.h"

#include <exception>
#include <string>
#include <string_view>

#include "core/application_context.h"
#include "core/resource_strings.h"
#include "document/brenmo_doc.h"
#include "document/document_messages.h"
#include "document/files/file_prompt.h"
#include "document/files/native/native_file_header.h"
#include "exchange/msp_xml/msp_xml_import.h"
#include "exchange/string_ids.h"
#include "exchange/xml/xml_plan_format.h"
#include "platform/widgets/progress_window.h"
#include "platform/xml/xml_error.h"
#include "risk/string_ids.h"
#include "scheduling/calendars/calendar_record.h"
#include "scheduling/calendars/plan_calendars.h"

namespace quel {
namespace {

// Printable ASCII, tab and line breaks: text XmlSafeText leaves as it is,
// so most values skip its copy.
bool IsPlainXmlText(std::string_view text) {
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if ((byte < 0x20 && c != '\t' && c != '\n' && c != '\r') || byte >= 0x7F) return false;
  }
  return true;
}

}  // namespace

CQuellarionXMLExport::CQuellarionXMLExport(CBrenmoDoc& plan) : plan_(plan), document_(&plan.Context()) {}

CQuellarionXMLExport::CQuellarionXMLExport(CBrenmoDoc& plan, const std::filesystem::path& path,
                                           CFilePrompt* styleSheetPrompt, IProgressWindow* progress)
    : plan_(plan), progress_(progress), document_(&plan.Context()) {
  WriteWholeFile(path, styleSheetPrompt);
}

void CQuellarionXMLExport::WriteWholeFile(const std::filesystem::path& path, CFilePrompt* styleSheetPrompt) {
  std::filesystem::path styleSheet;
  if (styleSheetPrompt != nullptr) {
    // The prompt opens on the shipped style sheets of the program's Others folder.
    const std::filesystem::path shipped = plan_.Context().m_strProgramFolder / "Others" / kMspExportStyleSheet;
    const FilePromptResult chosen =
        styleSheetPrompt->PromptOpen(DocTypeStyleSheet, shipped.string(), LoadResString(kStrSelectStyleSheet), -1);
    if (chosen.accepted == 0) {
      result_ = XmlPlanWriteResult::Cancelled;
      return;
    }
    styleSheet = chosen.path;
  }
  const bool wasModified = plan_.IsModified();
  if (progress_ != nullptr) progress_->SetTitle(LoadResString(kStrWritingTitle));
  try {
    CXmlNodeWrapper root = CreatePrefixedRoot(document_, kXmlPlanRootPrefix, kXmlPlanRootName, kXmlPlanNamespace);
    WritePlan(document_, root);
    ShowStep(kStrExportSuccessful);
    if (progress_ != nullptr) progress_->Close();
  } catch (const std::exception&) {
    // A part-written tree is never saved: the target keeps its old content.
    ShowStep(kStrExportFailed);
    if (progress_ != nullptr) progress_->Close();
    plan_.SetModifiedFlag(wasModified);
    ReportFailure();
    return;
  }
  plan_.SetModifiedFlag(wasModified);
  // The check shows its own message when it fails.
  const std::filesystem::path schema = plan_.Context().m_strProgramFolder / kXmlSchemaFileName;
  if (!document_.ValidateAgainstSchema(schema, kXmlPlanNamespace)) {
    result_ = XmlPlanWriteResult::Failed;
    return;
  }
  if (!styleSheet.empty()) {
    // The transform shows its own message and leaves the target as it was.
    result_ = document_.TransformToFile(styleSheet, path) ? XmlPlanWriteResult::Written : XmlPlanWriteResult::Failed;
    return;
  }
  if (!document_.Save(path)) {
    ReportFailure();
    return;
  }
  result_ = XmlPlanWriteResult::Written;
}

void CQuellarionXMLExport::ShowStep(unsigned int text) {
  if (progress_ != nullptr) progress_->SetProgress(0, LoadResString(text), {});
}

void CQuellarionXMLExport::ReportFailure() {
  result_ = XmlPlanWriteResult::Failed;
  ShowDocumentMessage(plan_.Context(), LoadResString(kStrErrorWriting));
}

CXmlNodeWrapper CQuellarionXMLExport::AddElement(CXmlDocumentWrapper& document, CXmlNodeWrapper& parent,
                                                 std::string_view name, std::string_view value, bool omitWhenEmpty,
                                                 std::string_view comment, std::string_view attributeName,
                                                 std::string_view attributeValue) {
  if (omitWhenEmpty && value.empty()) return {};
  // Made in place: a whole plan is millions of elements, and each one the
  // document had to keep aside until placed cost time and memory.
  // A missing parent fails the export (it throws) rather than leaving the
  // element and all below it out of a file reported as written.
  CXmlNodeWrapper element = parent.AppendChildElement(name);
  if (!comment.empty()) AddComment(document, element, comment);
  if (!attributeName.empty() && !attributeValue.empty())
    SetAttribute(document, element, attributeName, attributeValue);
  if (!value.empty()) {
    if (IsPlainXmlText(value))
      element.AppendText(value);
    else
      element.AppendText(XmlSafeText(value));
  }
  return element;
}

void CQuellarionXMLExport::SetAttribute(CXmlDocumentWrapper& document, CXmlNodeWrapper& element,
                                        std::string_view name, std::string_view value) {
  document.AddAttribute(element, name, XmlSafeText(value));
}

void CQuellarionXMLExport::AddComment(CXmlDocumentWrapper& /*document*/, CXmlNodeWrapper& parent,
                                      std::string_view text) {
  if (!parent.IsValid()) throw XmlError("A comment needs an element to go into.");
  // "--" may not appear in a comment, nor may one end in "-".
  std::string safe = IsPlainXmlText(text) ? std::string(text) : XmlSafeText(text);
  for (std::size_t at = safe.find("--"); at != std::string::npos; at = safe.find("--", at)) safe[at + 1] = ' ';
  if (!safe.empty() && safe.back() == '-') safe += ' ';
  parent.AppendComment(safe);
}

void CQuellarionXMLExport::AppendNode(CXmlNodeWrapper& parent, const CXmlNodeWrapper& node) { parent.AppendChild(node); }

std::string CQuellarionXMLExport::GetLinkCalendarText(int setting) const {
  if (setting < 0) return GetLinkCalendarWord(setting);
  if (setting == 0) return {};
  const CalendarRecord* calendar = plan_.GetCalendars().GetCalendar(setting - 1);
  return calendar != nullptr ? calendar->Name : std::string();
}

}  // namespace quel
