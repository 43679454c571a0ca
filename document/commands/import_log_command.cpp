/*
 * Shows a plan's stored import warnings, choosing between two forms kept in its plan data. The XML
 * log has precedence: it is parsed, transformed into a page and displayed; only when it is empty
 * is the plain text written to a private file and opened. The steps run in sequence, and one that
 * fails ends the command.
 */
#include "document/commands/import_log_command.h"

#include <string>

#include "core/application_context.h"
#include "document/brenmo_doc.h"
#include "document/commands/document_update_rules.h"
#include "platform/files/atomic_file.h"
#include "platform/files/private_folder.h"
#include "platform/xml/report_files.h"
#include "platform/xml/reports_folder.h"
#include "platform/xml/xml_document_wrapper.h"
#include "platform/open_document.h"

namespace quel {
namespace {

constexpr std::string_view kXmlImportWarnings = "XmlImportWarnings";
constexpr std::string_view kImportWarnings = "ImportWarnings";

void ShowPlainWarnings(CBrenmoDoc& plan) {
  const std::filesystem::path folder = ImportWarningsFolder();
  if (folder.empty()) return;
  const std::filesystem::path file = folder / kImportWarningsFile;
  std::string error;
  // Written beside and renamed over the old file once complete, so a viewer
  // still showing the last one never sees half a file.
  if (!WriteFileAtomically(file, PlanDataIfPresent(plan, kImportWarnings), error, NewFileMode::Private))
    return;
  OpenDocumentOrSay(plan.Context(), file);
}

}  // namespace

std::filesystem::path ImportWarningsFolder() {
  // The parent is made private before the folder inside it; if either step fails the result is an
  // empty path, which ShowPlainWarnings takes as the signal to stop.
  const std::filesystem::path folder = PerUserFolderPlace("Quellarion") / "Temp";
  if (!MakePrivateFolder(folder.parent_path()) || !MakePrivateFolder(folder)) return {};
  return folder;
}

void ShowImportWarnings(CBrenmoDoc& plan) {
  const std::string log(PlanDataIfPresent(plan, kXmlImportWarnings));
  if (log.empty()) {
    ShowPlainWarnings(plan);
    return;
  }
  ApplicationContext& context = plan.Context();
  CXmlDocumentWrapper document(&context);
  if (!document.LoadXml(log)) return;
  // The page path is settled before the transformation, so an empty one ends the command with
  // nothing transformed.
  const std::filesystem::path page = GetHtmlReportPath(kImportLogPage);
  if (page.empty()) return;
  if (document.TransformToFile(context.m_strProgramFolder / kImportLogStyleSheet, page))
    ShowReportFile(context, page, true, true);
}

}  // namespace quel
