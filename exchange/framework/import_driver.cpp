/*
 * Takes one run from the choice of a file to a saved plan: the host makes the document, a reader
 * from the table fills it, and the run then either closes it again or normalises, schedules and
 * saves it. A nonzero result of the reader is provisional, because ReportPassedOver can still turn
 * it into a failure. The outcome is written to the profile before success and failure part, so a
 * failed read is recorded as well. Both failure returns after the document exists go through
 * DropDocument, which leaves document_ null.
 */
#include <exception>
#include <optional>
#include <system_error>

#include "core/application_context.h"
#include "core/resource_strings.h"
#include "core/text_format.h"
#include "core/app/wait_cursor_scope.h"
#include "document/brenmo_doc.h"
#include "document/document_messages.h"
#include "document/files/file_dialog_record.h"
#include "document/files/native/native_file_header.h"
#include "document/plan_settings.h"
#include "document/string_ids.h"
#include "exchange/framework/import.h"
#include "exchange/framework/import_elapsed_time.h"
#include "exchange/framework/import_log_file.h"
#include "exchange/framework/import_reader_table.h"
#include "exchange/framework/milestone_dates.h"
#include "exchange/string_ids.h"
#include "model/plan_texts.h"
#include "model/records/task_record.h"
#include "platform/profile/profile.h"
#include "platform/widgets/progress_window.h"

namespace quel {
namespace {

constexpr std::string_view kImportSection = "Import";
constexpr std::string_view kXmlImportWarningsData = "XmlImportWarnings";

// A folder gives false, so Import opens the dialog there instead of handing the folder to a
// reader. The overloads with an error code keep file system errors from being thrown out of
// Import.
bool IsExistingFile(const std::filesystem::path& path) {
  std::error_code error;
  return !path.empty() && std::filesystem::exists(path, error) && !std::filesystem::is_directory(path, error);
}

// Writes the outcome of the reader, whatever it was.
void RecordOutcome(Profile* profile, const std::filesystem::path& file, std::string_view extension,
                   const std::string& time, bool imported) {
  if (profile == nullptr) return;
  // One write of the settings file for the four values.
  ProfileWriteBatch batch(profile);
  // The time is an empty string for a run of less than one second, which then replaces the earlier
  // value.
  profile->WriteProfileString(kImportSection, "ImportTime", time);
  profile->WriteProfileString(kImportSection, "ImportFileName", file.string());
  profile->WriteProfileString(kImportSection, "ImportFileExt", extension);
  profile->WriteProfileString(kImportSection, "ImportSuccessful", imported ? "true" : "false");
}

}  // namespace

int CImport::Import(std::filesystem::path path, bool fromAddIn, const ImportOptions& options) {
  showImportLog_ = false;
  readerOption_ = false;
  summariesRolledUp_ = false;
  newDocumentMode_ = true;
  // A run that adds to its owner's plan has no host, so Import ends here for it.
  if (host_ == nullptr || readers_ == nullptr) return 0;

  if (options.importType) importType_ = *options.importType;
  // Started as a Microsoft Project import, or by Microsoft Project's add-in
  // (the profile's type, which is 5 at first, does not count).
  const bool throughMicrosoftProject =
      fromAddIn || (options.importType && *options.importType == kImportEntryMsProject);
  std::filesystem::path file;
  int dialogEntry = kImportEntryNone;
  // A given file leaves importType_ and sourceFolder_ as they were, and with no dialog entry the
  // reader is chosen without one.
  if (IsExistingFile(path)) {
    file = path;
  } else {
    // The preset is consulted only when `path` names no file. It counts as a choice made in the
    // dialog, so the source folder and import type below are taken from it too.
    if (options.dialogFile) {
      file = *options.dialogFile;
      dialogEntry = options.dialogEntry;
    } else {
      IFileDialogSystem* dialogs = host_->GetFileDialogSystem();
      FileDialogFolders* folders = host_->GetRememberedFolders();
      if (dialogs == nullptr || folders == nullptr) return 0;
      CFileOpenSaveDlg dialog(context_, *dialogs, *folders);
      if (dialog.Open(DocTypeImport, LoadResString(kStrPlanOpenFilter), "", LoadResString(kStrOpenTitle),
                      path.string(), false,
                      throughMicrosoftProject ? kImportEntryMsProjectXml : importType_) == 0)
        return 0;
      file = dialog.GetFileName();
      dialogEntry = dialog.GetFilterIndex();
    }
    sourceFolder_ = file.parent_path();
    // The choice replaces the type in this object at once, but reaches the profile only after a
    // successful import.
    importType_ = dialogEntry;
  }
  const std::string extension = ImportExtension(file);

  // The settings the import writes (the reader's choices, its outcome) go to
  // the profile in one write once it is done, not in one each.
  ProfileWriteBatch settingsWrites(context_.GetProfile());
  document_ = host_->CreateDocument();
  if (document_ == nullptr) return 0;
  document_->OnNewDocument();

  WaitCursorScope waitCursor(context_);
  percentageLagsFound_ = false;
  // Held in an optional so that it can be ended before the scope closes; the early returns below
  // end it through its destructor.
  std::optional<TimeAnalysisSuspension> suspension(std::in_place, context_);
  // The clock starts after the dialog and the making of the document, and is read again before
  // scheduling, so the recorded time covers the reading alone.
  const auto start = context_.Clock().SteadyNow();

  CImportXmlLogFile log(context_.Clock());
  // The log lives on this stack frame. LogRelease is declared after it and so is destroyed first,
  // which clears the pointer on every way out before the log is gone.
  xmlLog_ = &log;
  struct LogRelease {
    CImport& run;
    ~LogRelease() { run.xmlLog_ = nullptr; }
  } logRelease{*this};

  const std::optional<ImportReaderKind> kind = ChooseImportReader(extension, dialogEntry, throughMicrosoftProject);
  const ImportReader* reader = kind ? readers_->Find(*kind) : nullptr;
  // An unknown file and a kind without a reader in the table end alike. This return comes before
  // RecordOutcome, so the profile keeps what an earlier run recorded.
  if (reader == nullptr) {
    ShowDocumentMessage(context_, LoadResString(kStrFailureToImport));
    DropDocument();
    return 0;
  }
  int result = 0;
  try {
    result = (*reader)(*this, ImportReaderCall{file, fromAddIn});
  } catch (const std::exception& error) {
    // A reader that gives up by throwing has failed like one that returns 0.
    AddWarning(error.what());
    result = 0;
  }
  // Passed-over records are reported only for a reader that succeeded; after a failed one their
  // lines are not added to the warnings.
  if (result != 0 && !ReportPassedOver(file)) result = 0;
  if (result != 0) {
    // Readers may have written notes of their own (an XER file's WBS roots,
    // for one); the source line goes after them rather than over them.
    std::string& notes = document_->PlanInfo().Notes;
    const std::string sourceLine = Format(LoadResString(kStrImportedSourceNote), extension);
    // Notes "abc" become "abc", CR LF and the source line; notes that are empty or already end in
    // a line feed get no extra break.
    if (!notes.empty() && notes.back() != '\n') notes += "\r\n";
    notes += sourceLine;
  }

  const std::string time = FormatImportElapsedTime(start, context_.Clock().SteadyNow());
  RecordOutcome(context_.GetProfile(), file, extension, time, result != 0);
  if (result == 0) {
    DropDocument();
    return 0;
  }

  CBrenmoDoc& plan = *document_;
  PlanInformation& info = plan.PlanInfo();
  info.DCFStartDate = info.StartDate;
  // Has to come before the summary roll-up below, which would otherwise collect milestone dates
  // not yet normalised.
  NormaliseMilestoneDates(plan);
  plan.RecalcOutlineLevels();
  plan.RebuildResourceCalendars();
  plan.SetModifiedAndUpdate(false, true, true, nullptr, kHintResources);
  SetStatusBarText(LoadResString(kStrUpdatingActualDates));
  if (!summariesRolledUp_) plan.RollUpAllSummaryDates(false);
  if (percentageLagsFound_) {
    SetStatusBarText(LoadResString(kStrCheckingPercentageLags));
    for (int task = 0; task < plan.GetTaskCount(); ++task) plan.UpdatePredecessorPercentLags(task, false);
  }
  // Ended here so that the run's own time analysis below does not take place under the suspension.
  suspension.reset();

  SetStatusBarText(LoadResString(kStrAnalyzingPlan));
  plan.UpdateTaskLinkEnds(-1);
  try {
    plan.RunTimeAnalysis(1, 1);
    // Inside the try: when the analysis throws, no list of unscheduled tasks is made and the
    // failure warning stands alone.
    ReportUnscheduledTasks(plan);
  } catch (const std::exception& error) {
    // The plan was imported; it is only not yet scheduled, and the log says why.
    AddWarning(Format(LoadResString(kStrImportAnalysisFailed), error.what()));
    showImportLog_ = true;
  }
  UpdateDocumentViews();
  host_->ScrollCurrentTaskIntoView(plan);
  context_.options.currentPlanFolder = file.string();
  if (Profile* profile = context_.GetProfile()) profile->WriteProfileInt(kImportSection, "ImportType", importType_);
  // The settings and the wait cursor are finished before the save, since File Save may wait for
  // the user to enter a name.
  settingsWrites.End();
  waitCursor.End();
  SetStatusBarText(LoadResString(kStrReady));

  if (options.saveAsTarget)
    plan.DoSave(*options.saveAsTarget, true);
  else
    plan.OnFileSave();
  // Project XML files stand in here for the Microsoft Project files read
  // through that program: they keep the same log.
  if (kind == ImportReaderKind::ProjectAutomation || (kind == ImportReaderKind::ProjectXml && log.IsBegun()))
    plan.GetPlanTexts().SetPlanData(kXmlImportWarningsData, log.GetDocument(&plan).GetXml());
  return result;
}

// Collects the IDs first and adds one warning with their count and list, then asks for the import
// log to be shown. A plan without such tasks leaves both untouched.
void CImport::ReportUnscheduledTasks(const CBrenmoDoc& plan) {
  ImportNamedRows unscheduled;
  for (int t = 0; t < plan.GetTaskCount(); ++t) {
    const CTask& task = *plan.GetTask(t);
    // A finished task keeps its actual dates, an ignored one is left out.
    if ((task.EarlyStart != 0 && task.EarlyFinish != 0) || task.ActualFinish != 0 || task.IgnoreTask) continue;
    unscheduled.Add(task.ID);
  }
  if (unscheduled.Count() == 0) return;
  AddWarning(Format(LoadResString(kStrUnscheduledTasks), unscheduled.Count(), unscheduled.Text(", ")));
  showImportLog_ = true;
}

bool CImport::ReportPassedOver(const std::filesystem::path& file) {
  // A file that yields no tasks is still accepted when nothing was passed over.
  if (passedOver_.Empty()) return true;
  for (std::string& line : passedOver_.LogLines()) AddWarning(std::move(line));
  AddWarning(Format(LoadResString(kStrPassedOverSummary), passedOver_.Count()));
  showImportLog_ = true;
  // With 12 records passed over, a single task in the plan is enough to go on; with none, the user
  // sees the refusal and Import closes the plan.
  if (document_ == nullptr || document_->GetTaskCount() > 0) return true;
  const std::string text = Format(LoadResString(kStrNothingImportable), file.string(), passedOver_.FirstKindText());
  AddWarning(text);
  ShowDocumentMessage(context_, text);
  return false;
}

void CImport::UpdateDocumentViews() {
  if (document_ == nullptr) return;
  document_->SetModifiedAndUpdate(false, true, false, nullptr, kHintPlanRebuilt);
  document_->UpdateViewBases(nullptr, kHintRescheduled);
}

void CImport::DropDocument() {
  if (document_ == nullptr) return;
  CBrenmoDoc* plan = document_;
  // Cleared before the host deletes the plan, so GetDocument never hands out a plan being closed
  // and a second call does nothing.
  document_ = nullptr;
  if (host_ != nullptr) host_->CloseDocument(*plan);
}

}  // namespace quel
