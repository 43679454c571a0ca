/*
 * Opens the file as an archive, lets LoadPlan fill a new document and its companion through their
 * bound parts, and passes both to the caller only if the plan was loaded. DocumentPlanLoadHost
 * carries out the document's own steps when the loader calls for them.
 */
#include "document/plan_file_open.h"

#include <optional>
#include <utility>

#include "core/application_context.h"
#include "core/file_exception.h"
#include "document/view_notification.h"
#include "platform/archive.h"

void DocumentPlanLoadHost::AfterResourceCalendarsRebuilt() {
  document_.RefreshCalendarCodeList();
  document_.BuildResourceSortOrder();
}

void DocumentPlanLoadHost::AfterPlanRead() {
  document_.SetModifiedAndUpdate(false, false, false, nullptr, kHintCalendars);
}

OpenedPlan OpenPlanFile(ApplicationContext& context, const std::filesystem::path& file) {
  OpenedPlan opened;
  CFileException error;
  std::optional<CArchive> archive = CArchive::OpenForLoading(file, error);
  // Without an archive there is nothing to load, so the caller gets only the failed flag and the
  // error text.
  if (!archive) {
    opened.result.loadFailed = true;
    opened.result.failure = GetFileExceptionText(context, error, true, false);
    return opened;
  }
  archive->SetContext(&context);
  auto document = std::make_unique<CBrenmoDoc>(context);
  auto companion = std::make_unique<PlanFileCompanion>();
  PlanFileParts parts = BindPlanFileParts(*document, *companion);
  DocumentPlanLoadHost host(*document);
  opened.result = LoadPlan(*archive, parts, host);
  // Both flags are set before the move below, which leaves the local pointer null. A document that
  // was not loaded is destroyed on return.
  document->SetLoadFailed(opened.result.loadFailed);
  document->SetSavePermitted(opened.result.savePermitted);
  if (opened.result.loaded) {
    opened.document = std::move(document);
    opened.companion = std::move(companion);
  }
  return opened;
}
