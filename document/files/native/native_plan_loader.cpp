#include "document/files/native/native_plan_loader.h"

#include <exception>
#include <new>
#include <utility>

#include "core/application_context.h"
#include "core/edit_error.h"
#include "core/file_exception.h"
#include "core/dates/number_conversion.h"
#include "core/dates/numbers_dates.h"
#include "core/prompt.h"
#include "core/resource_strings.h"
#include "core/string_ids.h"
#include "core/text_format.h"
#include "document/files/native/native_file_header.h"
#include "document/files/native/native_plan_blocks.h"
#include "document/files/native/plan_calendars_file.h"
#include "document/files/native/plan_extra_sections.h"
#include "document/files/native/plan_load_checks.h"
#include "document/files/native/plan_password_block.h"
#include "document/files/plan_passwords.h"
#include "document/files/native/plan_records_file.h"
#include "document/files/native/plan_risk_section.h"
#include "document/files/native/plan_settings_file.h"
#include "document/files/plan_system_resources.h"
#include "document/files/native/plan_task_record_file.h"
#include "document/string_ids.h"
#include "model/dates/plan_dates.h"
#include "model/dates/plan_number_format.h"
#include "model/records/plan_records.h"
#include "model/resources/sub_resource_profiles.h"
#include "model/fields/task_fields.h"
#include "model/dates/time_axis.h"
#include "scheduling/calendars/plan_calendars.h"
#include "scheduling/calendars/resource_calendars.h"
#include "scheduling/task_split_table.h"

namespace quel {

namespace {

constexpr std::string_view kCheckModule = "plan file";
// The check a refused profile table reports: the one after the resources,
// whose sub-resource entries the table names.
constexpr int kProfileTableCheck = 24;
constexpr int kNotValidFileCode = 110;
constexpr int kNotPlanFileCode = 104;

// What ends a load early: the message has been shown and kept.
struct LoadRefused {
  std::string message;
};

// The failure text of a refusal: the message with the file named.
std::string FailureText(const CArchive& archive, const std::string& message) {
  const std::string file = archive.GetFileName();
  if (file.empty() || message.find(file) != std::string::npos) return message;
  return Format("%s\n\nFile: %s", message, file);
}

std::string ShowMessage(ApplicationContext& context, std::string text, PromptIcon icon = PromptIcon::Warning) {
  PromptRequest request;
  request.text = text;
  request.caption = LoadResString(kStrApplicationTitle);
  request.buttons = PromptButtons::Ok;
  request.icon = icon;
  request.defaultResult = PromptResult::Ok;
  context.Prompt().Ask(request);
  return text;
}

// Shows why the file is refused, keeps it as the last error and ends the load.
[[noreturn]] void Refuse(ApplicationContext& context, std::string text) {
  context.m_strLastError = text;
  throw LoadRefused{ShowMessage(context, std::move(text))};
}

[[noreturn]] void RefuseDamaged(ApplicationContext& context, const std::string& detail) {
  Refuse(context, LoadResString(kStrNotValidFile) + "\n\n" + detail);
}

[[noreturn]] void ThrowDamaged(const CArchive& archive, const std::string& what) {
  throw CArchiveException(CArchiveException::badIndex, archive.GetFileName(),
                          Format("Cannot read \"%s\": %s", archive.GetFileName(), what));
}

// Runs the document's step after the settings were read only once the time
// axis they describe is known to be usable; restores the parts' own step.
class TimeAxisGuard {
 public:
  explicit TimeAxisGuard(PlanFileParts& parts) : parts_(parts), documentStep_(parts.afterSettingsRead) {
    parts_.afterSettingsRead = [this] {
      const std::string problem = FindTimeAxisProblem(parts_.dates.Settings());
      if (!problem.empty()) ThrowDamaged(*parts_.valueArchive.GetArchive(), problem);
      if (documentStep_) documentStep_();
    };
  }
  ~TimeAxisGuard() { parts_.afterSettingsRead = std::move(documentStep_); }
  TimeAxisGuard(const TimeAxisGuard&) = delete;
  TimeAxisGuard& operator=(const TimeAxisGuard&) = delete;

 private:
  PlanFileParts& parts_;
  std::function<void()> documentStep_;
};

// The calendar count the next part announces, without reading it.
int PeekCount(CArchive& archive) {
  const std::size_t position = archive.GetPosition();
  const int count = ParseIntPrefix(archive.ReadString());
  archive.Seek(position);
  return count;
}

// The bitmaps of the calendars a file announces must fit the budget.
void CheckCalendarBitmapBudget(PlanFileParts& parts) {
  CArchive& archive = *parts.valueArchive.GetArchive();
  const long long count = PeekCount(archive);
  const long long bytes = count * (parts.calendars.GetTimeAxisLength() / 8 + 1);
  if (bytes > kCalendarBitmapBudgetBytes)
    ThrowDamaged(archive, Format("its %d calendars of %d periods each would need %d MB", count,
                                 parts.calendars.GetTimeAxisLength(), bytes >> 20));
}

// Step 9: the password prompt of a protected plan.
void AskPassword(PlanFileParts& parts, CArchive& archive, const std::string& secondPassword, PlanLoadResult& result) {
  ApplicationContext& context = parts.context;
  CPasswordDlg prompt(context);
  prompt.m_strPassword = parts.fileValues.password;
  prompt.m_strSecondPassword = secondPassword;
  prompt.m_bOfferReadOnly = parts.fileValues.readOnlyPermission != 0;
  const int answer = prompt.DoModal();
  if (answer == kTextPromptOk) return;
  if (answer == kPasswordOpenReadOnly) {
    result.savePermitted = false;
    ShowMessage(context, LoadResString(kStrOpenedReadOnly), PromptIcon::Information);
    return;
  }
  // Nothing more of the file is looked at.
  archive.Seek(archive.GetLength());
  Refuse(context, LoadResString(kStrPasswordOpenAborted));
}

// The profile table's text, read with the settings, names resources and
// their sub-resource entries: it is taken once those are read. A text that
// does not fit the plan leaves it without profiles (every profiled amount
// made constant) and is reported like a failed check of the file.
void ReadProfileTable(PlanFileParts& parts) {
  if (parts.profiles == nullptr) return;
  PlanFileValues& file = parts.fileValues;
  if (!parts.profiles->ProfilesFromText(file.profileTableText, 0, parts.records,
                                        parts.calendars.GetTimeAxisLength()))
    parts.valueArchive.ReportCheckFailure(kCheckModule, kProfileTableCheck);
  file.profileTableText.clear();
}

// Steps 4 to 14 and 19: every part of a version-8 file, in the writer's order.
void ReadPlanContent(CArchive& archive, PlanFileParts& parts, PlanLoadHost& host, PlanLoadResult& result) {
  CValueArchive& values = parts.valueArchive;
  PlanFileValues& file = parts.fileValues;

  ReadPlanOffsetsTable(archive);
  values.Checkpoint(kCheckModule, 3);
  file.password = ReadPasswordBlock(archive.ReadBytes(kPasswordBlockBytes));
  result.secondPassword = ReadPasswordBlock(archive.ReadBytes(kPasswordBlockBytes));
  values.Checkpoint(kCheckModule, 6);
  values.SerializeString(file.reservedText);
  values.Checkpoint(kCheckModule, 8);
  SerializeTask(parts, parts.records.GetDefaultTask());
  if (parts.afterDefaultTaskRead) parts.afterDefaultTaskRead();
  values.Checkpoint(kCheckModule, 10);
  {
    const TimeAxisGuard guard(parts);
    SerializeSettingsSections(parts);
  }

  if (!file.password.empty()) AskPassword(parts, archive, result.secondPassword, result);

  std::string macroMarker;
  values.SerializeString(macroMarker);
  result.macroCount = ParseIntPrefix(macroMarker);
  if (result.macroCount != 0) {
    ShowMessage(parts.context, LoadResString(kStrEmbeddedMacro), PromptIcon::Information);
    SkipMacroBlock(archive);
  } else {
    values.SerializeString(file.planExtraText);
  }
  values.Checkpoint(kCheckModule, 14);

  SerializeTasks(parts);
  values.Checkpoint(kCheckModule, 16);
  StopLoadingIfAsked(parts);
  SerializeLinks(parts);
  values.Checkpoint(kCheckModule, 18);
  StopLoadingIfAsked(parts);
  CheckCalendarBitmapBudget(parts);
  SerializeCalendars(parts);
  values.Checkpoint(kCheckModule, 20);
  StopLoadingIfAsked(parts);
  SerializeMonitorTable(parts);
  values.Checkpoint(kCheckModule, 22);
  StopLoadingIfAsked(parts);
  SerializeResources(parts);
  values.Checkpoint(kCheckModule, 24);
  StopLoadingIfAsked(parts);
  SerializeAssignments(parts);
  values.Checkpoint(kCheckModule, 26);
  StopLoadingIfAsked(parts);
  SerializePageSetups(parts);
  values.Checkpoint(kCheckModule, 28);
  StopLoadingIfAsked(parts);
  const int risks = ReadPlanRiskSection(parts);
  values.Checkpoint(kCheckModule, 30);
  StopLoadingIfAsked(parts);
  const bool pendingCorrelations = CompareVersionText(file.savedVersionText, kPendingCorrelationsBefore) < 0;
  FinishPlanRiskSection(parts, pendingCorrelations);
  if (pendingCorrelations) host.ApplyPendingCorrelations();
  SerializeTaskFields(parts);
  values.Checkpoint(kCheckModule, 32);
  StopLoadingIfAsked(parts);
  SerializeFieldNamesAndOrganise(parts);
  SerializeNamedExtraSections(parts);
  values.Checkpoint(kCheckModule, 35);
  StopLoadingIfAsked(parts);
  SerializeViews(parts);
  values.Checkpoint(kCheckModule, 37);
  StopLoadingIfAsked(parts);

  const std::string problem = FindRecordIndexProblem(parts.records, parts.calendars.GetCalendarCount(),
                                                     parts.splits.GetSplitCount(), risks);
  if (!problem.empty()) ThrowDamaged(archive, problem);
  ReadProfileTable(parts);
}

// Step 16: what the file holds that a loaded plan does not keep.
void AdjustLoadedTasks(PlanFileParts& parts) {
  parts.planInfo.FinishDateCalculated = 0;
  PlanRecords& records = parts.records;
  // Only the tasks it changes are written, so that records read in place
  // (a risk run's copies) stay shared; every task is stamped all the same.
  records.MarkAllTasksWritten();
  for (int t = 0; t < records.GetTaskCount(); ++t) {
    const CTask& read = *std::as_const(records).GetTask(t);
    const bool monitor = read.TaskType == kTaskMonitor;
    // A finish without a start is not progress.
    const bool finishWithoutStart = read.ActualFinish > 0 && read.ActualStart == 0;
    if (!monitor && !finishWithoutStart) continue;
    CTask& task = *records.GetTask(t);
    if (monitor) {
      task.EarlyStart = task.EarlyFinish = task.LateStart = task.LateFinish = 1;
      task.Start = task.Finish = 1;
    }
    if (finishWithoutStart) task.ActualFinish = 0;
  }
}

// Steps 15 to 22: the plan made ready.
void FinishLoading(const CArchive& archive, PlanFileParts& parts, PlanLoadHost& host) {
  StopLoadingIfAsked(parts);
  ApplicationContext& context = parts.context;
  if (CompareVersionText(parts.fileValues.savedVersionText, kShiftFieldReferencesBefore) < 0)
    ShiftTaskFieldReferences(parts);
  AdjustLoadedTasks(parts);
  // The file names its cost resources only by their IDs.
  host.RestoreSystemResources(FindSystemResources(parts.records));

  PlanDateSettings& dates = parts.dates.Settings();
  if (dates.m_eDateTimeFormat == 0) dates.nStartTimeMinutes = 0;
  RebindLoadedRisks(parts);
  host.UpdateRiskCache();
  parts.numberFormat.CheckNumberSeparators();
  host.UpdateProfilesInUseFlag();
  RebuildResourceCalendars(parts.records, parts.calendars, &context);
  host.AfterResourceCalendarsRebuilt();
  host.AfterPlanRead();

  if (dates.nStartTimeMinutes > 0 || !IsPlanUnitsPerDay(dates.numOfSubUnits)) {
    std::string reason;
    if (!host.ConvertPlanningUnits(reason)) Refuse(context, FailureText(archive, reason));
  }

  host.SetViewsLoading(true);
  try {
    host.RunTimeAnalysisAndUpdateViews();
  } catch (const std::exception& error) {
    // The plan opens with the dates it has; the reason is kept.
    context.m_strLastError = error.what();
  }
  host.SetViewsLoading(false);
  host.ActivatePlanView();

  const PlanInformation& info = parts.planInfo;
  if (info.ShowNotesOnOpen && !info.Notes.empty() && !host.IsQuietAutomationOpen())
    ShowMessage(context, info.Notes, PromptIcon::Information);
}

// Steps 2 and 3: the header and the version dispatch. True to go on with a
// version-8 file.
bool ReadHeader(CArchive& archive, PlanFileParts& parts, PlanLoadHost& host, PlanLoadResult& result) {
  ApplicationContext& context = parts.context;
  NativeFileHeader header;
  try {
    header = ReadFileHeader(archive);
  } catch (const CArchiveException&) {
    // Whatever the file is, it does not begin like a plan file.
    ShowEditError(context, kNotPlanFileCode, true);
    throw LoadRefused{context.m_strLastError};
  }
  if (!CheckFileHeader(context, header, DocTypePlan)) throw LoadRefused{context.m_strLastError};
  result.formatVersion = header.formatVersion;
  if (header.formatVersion < 7) {
    ShowEditError(context, kNotValidFileCode, true);
    throw LoadRefused{context.m_strLastError};
  }
  if (header.formatVersion == 7) {
    result.loaded = host.LoadVersion7(archive, context, result);
    result.loadFailed = !result.loaded;
    if (!result.loaded) result.failure = FailureText(archive, context.m_strLastError);
    return false;
  }
  if (header.formatVersion > CurrentFormatVersion()) Refuse(context, LoadResString(kStrNewerVersion));
  return true;
}

}  // namespace

bool PlanLoadHost::LoadVersion7(CArchive& /*archive*/, ApplicationContext& context, PlanLoadResult& /*result*/) {
  ShowEditError(context, kNotValidFileCode, true);
  return false;
}

void ShiftTaskFieldReferences(PlanFileParts& parts) {
  const CTaskFields& fields = parts.taskFields;
  parts.records.Tasks().ForEach([&](CTask& task) {
    for (CFieldName& reference : task.BarTexts) {
      // A reference to the first field has no field below it.
      const int id = reference.Resolve(fields);
      if (id > 0) reference.SetField(fields, id - 1);
    }
  });
}

PlanLoadResult LoadPlan(CArchive& archive, PlanFileParts& parts, PlanLoadHost& host) {
  PlanLoadResult result;
  ApplicationContext& context = parts.context;
  parts.numberFormat.SetRegional(false);
  if (archive.GetContext() == nullptr) archive.SetContext(&context);
  parts.valueArchive.Attach(archive);
  try {
    try {
      if (!ReadHeader(archive, parts, host, result)) return result;
      ReadPlanContent(archive, parts, host, result);
    } catch (const CArchiveException& error) {
      // A file that ends early, or whose counts or indexes cannot be right.
      const std::string cause =
          GetFileExceptionText(context, error.ToFileException(), true, true);
      const std::string reason = error.m_cause == CArchiveException::endOfFile ? cause : LoadResString(kStrNotValidFile);
      Refuse(context, reason + "\n\n" + error.what());
    } catch (const std::bad_alloc&) {
      RefuseDamaged(context, Format("\"%s\" asks for more memory than there is", archive.GetFileName()));
    } catch (const std::exception& error) {
      RefuseDamaged(context, Format("\"%s\": %s", archive.GetFileName(), error.what()));
    }
    FinishLoading(archive, parts, host);
    result.loaded = true;
  } catch (const PlanLoadStopped&) {
    // Whoever asked the load to stop wants no plan and no message.
    result.loaded = false;
    result.loadFailed = true;
  } catch (const LoadRefused& refused) {
    result.loaded = false;
    result.loadFailed = true;
    result.failure = FailureText(archive, refused.message);
  }
  return result;
}

}  // namespace quel
