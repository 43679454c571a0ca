/*
 * Drives the whole load of an old plan: header, password question, settings, record sections, then
 * the finishing steps. The stream is read strictly forward, and V7ReadState carries what an early
 * block says to the later steps that need it. The stored views come last in the stream, so they
 * are read only after the plan has been scheduled and converted. Broken input leaves by
 * CArchiveException, while a refusal returns false after its message was shown.
 */
#include "document/files/v7/v7_plan_reader.h"

#include <exception>
#include <string>

#include "core/application_context.h"
#include "core/app/text_prompt.h"
#include "core/resource_strings.h"
#include "document/brenmo_doc.h"
#include "document/document_messages.h"
#include "document/files/native/native_plan_loader.h"
#include "document/files/native/plan_file_parts.h"
#include "document/files/native/plan_risk_section.h"
#include "document/files/native/plan_views_store.h"
#include "document/files/plan_passwords.h"
#include "document/files/v7/v7_conversions.h"
#include "document/files/v7/v7_read_state.h"
#include "document/files/v7/v7_sections.h"
#include "document/files/v7/v7_settings.h"
#include "document/string_ids.h"
#include "model/dates/plan_dates.h"
#include "model/dates/plan_number_format.h"
#include "model/fields/task_field.h"
#include "model/fields/task_fields.h"
#include "model/records/plan_records.h"
#include "model/resources/sub_resource_profiles.h"
#include "platform/archive.h"
#include "scheduling/calendars/plan_calendars.h"
#include "scheduling/calendars/resource_calendars.h"

namespace quel {

namespace {

// The numbers of periods in a day that need no conversion: whole days, hours (24) and quarter
// hours (96). Any other number sends the plan through ConvertPlanningUnits at the end of the load.
bool IsPlanUnitsPerDayV7(int units) { return units == 1 || units == 24 || units == 96; }

// False when the plan is not to be opened (the message was shown).
bool AskPasswordV7(CArchive& archive, PlanFileParts& parts, const V7ReadState& state, PlanLoadResult& result) {
  // A plan without a password is opened without a question.
  if (parts.fileValues.password.empty()) return true;
  ApplicationContext& context = parts.context;
  CPasswordDlg prompt(context);
  prompt.m_strPassword = parts.fileValues.password;
  prompt.m_strSecondPassword = state.secondPassword;
  prompt.m_bOfferReadOnly = state.passwordMode == 1;
  const int answer = prompt.DoModal();
  if (answer == kTextPromptOk) return true;
  if (answer == kPasswordOpenReadOnly) {
    // Read-only still loads the whole plan; what changes is that the result forbids saving.
    result.savePermitted = false;
    ShowDocumentMessage(context, LoadResString(kStrOpenedReadOnly), PromptButtons::Ok, PromptIcon::Information);
    // Showing a message also keeps it as the last error. This one is no failure, so it is cleared
    // before the load goes on.
    context.m_strLastError.clear();
    return true;
  }
  // An abandoned load leaves nothing of the stream unread.
  archive.Seek(archive.GetLength());
  ShowDocumentMessage(context, LoadResString(kStrPasswordOpenAborted));
  return false;
}

// Fields are found or added by name, so a plan that already has them does not get a second set.
void AddResultFields(CTaskFields& fields) {
  fields.FindOrAddUserField(LoadResString(kStrP50StartField), kFieldTypeStartDate);
  fields.FindOrAddUserField(LoadResString(kStrP50FinishField), kFieldTypeFinishDate);
  fields.FindOrAddUserField(LoadResString(kStrP80StartField), kFieldTypeStartDate);
  fields.FindOrAddUserField(LoadResString(kStrP80FinishField), kFieldTypeFinishDate);
  fields.FindOrAddUserField(LoadResString(kStrP50CostField), kFieldTypeCost);
  fields.FindOrAddUserField(LoadResString(kStrP80CostField), kFieldTypeCost);
}

void AdjustLoadedTasksV7(PlanRecords& records) {
  records.Tasks().ForEach([](CTask& task) {
    if (task.TaskType == kTaskMonitor) {
      // Monitor tasks start from period 1 in all their dates, whatever the file held.
      task.EarlyStart = task.EarlyFinish = task.LateStart = task.LateFinish = 1;
      task.Start = task.Finish = 1;
    }
    // An actual finish needs an actual start: a task read with finish 40 and start 0 loses the
    // finish.
    if (task.ActualFinish > 0 && task.ActualStart == 0) task.ActualFinish = 0;
  });
}

// The first schedules with the conversions between them; what fails here
// leaves the plan as loaded.
void ScheduleAndConvert(CBrenmoDoc& document) {
  try {
    document.RunTimeAnalysis(1, 0);
    ConvertEnteredBudgetsV7(document);
    ConvertEnteredCostsV7(document);
    // The cost conversion may have added a resource and assignments, so the resource calendars are
    // rebuilt and the plan is scheduled a second time before the summary codes are set.
    document.RebuildResourceCalendars();
    document.RunTimeAnalysis(1, 0);
    ConvertSummaryStructureV7(document);
  } catch (const CArchiveException&) {
    // A fault in the archive has to reach the caller, which discards the document. Its handler
    // therefore stands ahead of the general one, which just notes the text.
    throw;
  } catch (const std::exception& error) {
    document.Context().m_strLastError = error.what();
  }
}

// The order matters here: risks and profiles are bound to the finished record tables, calendars
// are rebuilt before the first schedule, and the unit conversion waits until the views are in.
// Returns false when that conversion is refused.
bool FinishLoadingV7(CArchive& archive, CBrenmoDoc& document, PlanFileParts& parts, PlanLoadHost& host,
                     const V7ReadState& state) {
  ApplicationContext& context = parts.context;
  FinishPlanRiskSection(parts, true);
  host.ApplyPendingCorrelations();
  if (parts.statusText) parts.statusText(LoadResString(kStrLoadingCosts));
  AddResultFields(parts.taskFields);
  PlanDateSettings& dates = parts.dates.Settings();
  // Clearing the start time here also keeps it from forcing a unit conversion further down.
  if (dates.m_eDateTimeFormat == 0) dates.nStartTimeMinutes = 0;
  RebindLoadedRisks(parts);
  host.UpdateRiskCache();
  parts.numberFormat.CheckNumberSeparators();
  host.UpdateProfilesInUseFlag();
  if (parts.profiles != nullptr) {
    // The profile table was kept as text until the resources existed. Its resource numbers are the
    // file's own, so resourceBase is passed along to shift them.
    parts.profiles->ProfilesFromText(parts.fileValues.profileTableText, state.resourceBase, parts.records,
                                     parts.calendars.GetTimeAxisLength());
    parts.fileValues.profileTableText.clear();
  }
  RebuildResourceCalendars(parts.records, parts.calendars, &context);
  host.AfterResourceCalendarsRebuilt();
  host.AfterPlanRead();
  AdjustLoadedTasksV7(parts.records);
  ScheduleAndConvert(document);

  const int views = archive.ReadInt32();
  if (views < 0) throw CArchiveException(CArchiveException::badIndex, archive.GetFileName(),
                                         "Cannot read \"" + archive.GetFileName() + "\": a negative view count");
  host.SetViewsLoading(true);
  if (parts.views != nullptr) {
    // The plan's own windows first; the stored views join the first one.
    parts.views->LoadWindows(0, archive, kViewSourcePlanFile);
    if (views > 0) parts.views->LoadVersion7Views(archive, views, state.taskCount);
  }
  host.SetViewsLoading(false);

  // The notes pop up when the plan asks for it and has some, but not while it is opened by quiet
  // automation, where a message would hold up the run.
  if (state.showNotesOnOpen && !parts.planInfo.Notes.empty() && !host.IsQuietAutomationOpen())
    ShowDocumentMessage(context, parts.planInfo.Notes, PromptButtons::Ok, PromptIcon::Information);

  if (!IsPlanUnitsPerDayV7(dates.numOfSubUnits)) {
    // In floating point: a broken file's numbers may not multiply within an int.
    dates.m_dHoursPerDay = static_cast<double>(dates.numOfSubUnits) * state.minutesPerSubUnit / 60.0;
    dates.DefaultStartTimeMins = dates.nStartTimeMinutes;
  }
  // A plan with an accepted number of periods is converted as well when its day starts after
  // midnight.
  if (dates.nStartTimeMinutes > 0 || !IsPlanUnitsPerDayV7(dates.numOfSubUnits)) {
    std::string reason;
    if (!host.ConvertPlanningUnits(reason)) {
      ShowDocumentMessage(context, reason);
      return false;
    }
  }
  host.RunTimeAnalysisAndUpdateViews();
  host.ActivatePlanView();
  return true;
}

}  // namespace

bool LoadPlanV7(CArchive& archive, CBrenmoDoc& document, PlanLoadHost& host, PlanLoadResult& result) {
  PlanFileParts parts = BindPlanFileParts(document);
  // The sections say in the status bar how far the reading is.
  parts.statusText = [&document](const std::string& text) { document.SetStatusText(text); };
  V7ReadState state;
  parts.numberFormat.SetRegional(false);
  ReadPlanHeaderV7(archive, parts, state);
  const int subUnits = parts.dates.Settings().numOfSubUnits;
  // The check comes straight after the header, ahead of the password question and of every step
  // that relies on the periods of a day.
  if (subUnits <= 0)
    throw CArchiveException(CArchiveException::badIndex, archive.GetFileName(),
                            "Cannot read \"" + archive.GetFileName() + "\": its days have " +
                                std::to_string(subUnits) + " periods");
  // The user answers before the settings and records are read, so a refused plan costs no long
  // load.
  if (!AskPasswordV7(archive, parts, state, result)) return false;
  ReadFixedSettingsV7(archive, parts, state);
  ReadSecondSettingsV7(archive, parts, state);
  if (parts.afterSettingsRead) parts.afterSettingsRead();
  ReadRecordSectionsV7(archive, document, parts, state);
  return FinishLoadingV7(archive, document, parts, host, state);
}

}  // namespace quel
