// The writer's frame: the whole-file write with its failure rules, the root
// and the element-writing operations every section uses.
#include "exchange/xml/quellarion_xml_export.h"

#include <libxml/tree.h>

#include <exception>
#include <string>
#include <string_view>

#include "core/application_context.h"
#include "core/resource_strings.h"
#include "core/xml/xml_stream_writer.h"
#include "document/brenmo_doc.h"
#include "document/document_messages.h"
#include "document/files/file_prompt.h"
#include "document/files/native/native_file_header.h"
#include "exchange/msp_xml/msp_xml_import.h"
#include "exchange/string_ids.h"
#include "exchange/xml/xml_out.h"
#include "exchange/xml/xml_plan_format.h"
#include "platform/files/atomic_file.h"
#include "platform/widgets/progress_window.h"
#include "platform/xml/xml_error.h"
#include "risk/string_ids.h"
#include "scheduling/calendars/calendar_record.h"
#include "scheduling/calendars/plan_calendars.h"

namespace quel {
namespace {

constexpr std::size_t kXmlBytesPerTask = 4096;
constexpr std::size_t kXmlBytesBesideTasks = 1 << 20;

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
  XmlStreamWriter stream;
  // A plan's file takes some 4 KB a task: one buffer from the start, not
  // one copied at each doubling.
  stream.Reserve(static_cast<std::size_t>(plan_.GetTaskCount()) * kXmlBytesPerTask + kXmlBytesBesideTasks);
  try {
    CXmlNodeWrapper root = CreatePrefixedRoot(document_, kXmlPlanRootPrefix, kXmlPlanRootName, kXmlPlanNamespace);
    // The sections made as trees pass into the file as a saved document
    // writes them: its characters beyond ASCII as they are, in attributes too.
    xmlDoc* doc = root.GetInterface()->doc;
    if (doc->encoding == nullptr) doc->encoding = xmlStrdup(reinterpret_cast<const xmlChar*>("UTF-8"));
    stream.StartDocument();
    WritePlanStream(stream, root);
    stream.EndDocument();
    ShowStep(kStrExportSuccessful);
    if (progress_ != nullptr) progress_->Close();
  } catch (const std::exception&) {
    // A part-written file is never saved: the target keeps its old content.
    ShowStep(kStrExportFailed);
    if (progress_ != nullptr) progress_->Close();
    plan_.SetModifiedFlag(wasModified);
    ReportFailure();
    return;
  }
  plan_.SetModifiedFlag(wasModified);
  const std::string_view bytes = stream.Bytes();
  if (IsXmlSchemaCheckOn(&plan_.Context()) || !styleSheet.empty()) {
    // The schema check and the style sheet work on a tree: the file's bytes
    // read back, which only these writes pay for.
    CXmlDocumentWrapper written(&plan_.Context());
    if (!written.LoadXml(bytes)) {
      ReportFailure();
      return;
    }
    // The check shows its own message when it fails.
    const std::filesystem::path schema = plan_.Context().m_strProgramFolder / kXmlSchemaFileName;
    if (!written.ValidateAgainstSchema(schema, kXmlPlanNamespace)) {
      result_ = XmlPlanWriteResult::Failed;
      return;
    }
    if (!styleSheet.empty()) {
      // The transform shows its own message and leaves the target as it was.
      result_ = written.TransformToFile(styleSheet, path) ? XmlPlanWriteResult::Written : XmlPlanWriteResult::Failed;
      return;
    }
  }
  std::string error;
  if (IsXmlNetworkAddress(path.string()) || !WriteFileAtomically(path, bytes, error)) {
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
    std::string scratch;
    element.AppendText(XmlSafeValue(value, scratch));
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
  parent.AppendComment(XmlSafeComment(text));
}

void CQuellarionXMLExport::AppendNode(CXmlNodeWrapper& parent, const CXmlNodeWrapper& node) { parent.AppendChild(node); }

std::string CQuellarionXMLExport::GetLinkCalendarText(int setting) const {
  if (setting < 0) return GetLinkCalendarWord(setting);
  if (setting == 0) return {};
  const CalendarRecord* calendar = plan_.GetCalendars().GetCalendar(setting - 1);
  return calendar != nullptr ? calendar->Name : std::string();
}

}  // namespace quel
