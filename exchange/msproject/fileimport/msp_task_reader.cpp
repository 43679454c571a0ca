// The reader of one Microsoft Project task: a plan task made from the plan's
// default task with Microsoft Project's ID, name, outline, durations,
// dates, calendar, constraint, splits and chosen custom fields, the "MSP "
// user fields, and what the later passes need (lag texts, the inserted
// projects' structure, task keys of master projects).
#include <algorithm>
#include <charconv>

#include "core/resource_strings.h"
#include "core/text/tokens.h"
#include "core/text_format.h"
#include "document/brenmo_doc.h"
#include "exchange/framework/import_log_file.h"
#include "exchange/msproject/msp_staged_progress.h"
#include "exchange/msp_xml/msp_file_import_mappings.h"
#include "exchange/msproject/automation/msp_automation.h"
#include "exchange/msproject/fileimport/msp_com_calls.h"
#include "exchange/msproject/fileimport/msp_dispatch_ids.h"
#include "exchange/msproject/fileimport/msp_elapsed_text.h"
#include "exchange/msproject/fileimport/msp_file_import.h"
#include "exchange/msproject/fileimport/msp_object_model_reader.h"
#include "exchange/string_ids.h"
#include "model/fields/task_field.h"
#include "model/fields/task_fields.h"
#include "model/records/assignment_record.h"
#include "model/records/plan_records.h"
#include "model/resources/plan_resources.h"
#include "model/records/task_record.h"
#include "risk/string_ids.h"

namespace quel {
namespace {

using namespace mspid;

// The kinds of the data map's custom-field rows, by their codes.
// The plan resources the resource costs go on when only they are imported.
constexpr int kMspVariableCostResource = 3;
// FinalChecks removes the costs of summary tasks by the same two resource numbers, so a change
// here has to be made there too.
constexpr int kMspSpreadCostResource = 2;

// The values are compared with the kind stored in the mapping rows, so they must keep their
// numbers.
enum MspCustomFieldKind : int {
  kMspKindDuration = 0,
  kMspKindText = 1,
  kMspKindDate = 2,
  kMspKindFlag = 3,
  kMspKindNumber = 4,
  kMspKindStart = 5,
  kMspKindEnd = 6,
  kMspKindCost = 7,
  kMspKindOutline = 8,
};

// Microsoft Project's constraint types (0 as soon as possible keeps the
// default task's) as the plan's.
int PlanConstraintType(long type) {
  // For 0 and unknown types the answer is -1, on which ImportTask leaves the default task's
  // constraint alone.
  switch (type) {
    case 1: return kConstraintAsLateAsPossible;
    case 2: return kConstraintMustStartOn;
    case 3: return kConstraintMustFinishOn;
    case 4: return kConstraintStartOnOrAfter;
    case 5: return kConstraintStartOnOrBefore;
    case 6: return kConstraintFinishOnOrAfter;
    case 7: return kConstraintFinishOnOrBefore;
    default: return -1;
  }
}

// The leading decimal number of a text; 0 when it has none.
std::int32_t PredecessorNumber(std::string_view text) {
  // Reading stops at the first character that is no digit: "12FS+2d" gives 12. A number too large
  // for 32 bits leaves the 0.
  std::int32_t value = 0;
  std::from_chars(text.data(), text.data() + text.size(), value);
  return value;
}

// The file name of an inserted project without its folder and extension;
// empty when no "." follows the last folder separator.
std::string InsertedProjectName(std::string_view path) {
  const std::size_t slash = path.find_last_of("\\/");
  const std::string_view file = slash == std::string_view::npos ? path : path.substr(slash + 1);
  const std::size_t dot = file.rfind('.');
  // Unlike ProjectNameFromPath, a name without an extension gives an empty text here;
  // "C:\Plans\Site.mpp" gives "Site" in both.
  return dot == std::string_view::npos ? std::string() : std::string(file.substr(0, dot));
}

}  // namespace

// Fills a record completely, registers the unique ID, reads the splits and only then appends the
// task; assignments, risks and functions follow because they need its index. False stops the whole
// import and comes only from a refused unique ID, while a refused append still returns true.
bool CImportMSP_API::ImportTask(Dispatch& task) {
  CBrenmoDoc& plan = *m_pDoc;
  CMSPFileImport& fileImport = *m_pFileImport;
  const MspMappingSettings& settings = m_pMappings->settings;
  const auto id = static_cast<std::int32_t>(MspGetLong(task, kTaskId, 0));
  const auto uniqueId = static_cast<std::int32_t>(MspGetLong(task, kTaskUniqueId, 0));
  const std::string name = MspGetText(task, kTaskName);
  if (m_pProgress != nullptr) m_pProgress->StepItem(std::string(kMspTasksStage), name);
  const std::string projectName = ProjectNameFromPath(MspGetText(task, kTaskProject));
  const bool summary = MspGet(task, kTaskIsSummary).BoolValue();

  CTask record = plan.GetRecords().GetDefaultTask();
  // The ID is the unique ID for now and Comment holds the final one. BuildSummaryStructure swaps
  // them, so nothing else may use the comment until then.
  record.ID = std::to_string(uniqueId);
  // Zero-padded to six digits, never cut, so distinct IDs stay distinct.
  std::string idText = Format("%06d", settings.uniqueIdAsTaskName != 0 ? uniqueId : id);
  // Only tasks of inserted projects get a prefix: ID 42 of "Site" becomes "Site.000042", in the
  // top project it stays "000042".
  if (settings.projectPrefix != 0) idText = QualifyName(idText, projectName);
  record.Comment = idText;
  record.Description = name;
  plan.SetTaskUserFieldInt(record, m_fieldMspId, id);
  plan.SetTaskUserFieldInt(record, fileImport.uniqueIdField, uniqueId);
  const std::string outline = MspGetText(task, kTaskOutlineNumber);
  plan.SetTaskUserFieldText(record, fileImport.outlineNumberField, outline, false);

  const std::string subProjectPath = MspGetText(task, kTaskSubprojectName);
  // A summary task with a project path is the place where another project is inserted. It is filed
  // under that project's short name, so that the project's own tasks can find it.
  if (!subProjectPath.empty() && summary) {
    fileImport.subProjectParents[InsertedProjectName(subProjectPath)] = idText;
    // The bare access creates an empty list of children, so the insertion is known even when none
    // of its tasks follow.
    fileImport.subProjectChildren[idText];
  }
  // An outline number without a dot marks a top task of its project, which belongs under the
  // inserting task. That task must have been read before, and it was, as the outer project stands
  // earlier in m_projects.
  if (outline.find('.') == std::string::npos) {
    const auto parent = fileImport.subProjectParents.find(projectName);
    if (parent != fileImport.subProjectParents.end())
      fileImport.subProjectChildren[parent->second].push_back(idText);
  }
  plan.SetTaskUserFieldText(record, m_fieldProjectName, projectName, false);
  record.WBS = MspGetText(task, kTaskWbs);
  if (record.WBS.empty()) record.WBS = outline;
  if (MspGet(task, kTaskMilestone).BoolValue()) {
    // This type is provisional: FinalChecks looks at the links and may turn it into a finish
    // milestone.
    record.TaskType = kTaskStartMilestone;
    record.PercentComplete = 0;
    record.EnteredPercentComplete = 0;
    record.PercentCompleteDefinition = plan.GetRecords().GetDefaultTask().PercentCompleteDefinition;
  }

  const double remaining = MspGetDouble(task, kTaskRemainingDuration);
  const double duration = MspGetDouble(task, kTaskDuration);
  // The number alone does not show whether the duration is elapsed time; only the text carries the
  // mark.
  const std::string remainingText = m_pAutomation->GetTaskValue(&task, kTaskRemainingDuration);
  const bool elapsed = MspTextIsElapsed(remainingText, settings.elapsedChar);
  if (elapsed)
    AddLog(kMspLogTask, Format(LoadResString(kStrMspElapsedTaskCalendar), m_pAutomation->m_strEDays), idText, name);
  // The elapsed mark is taken from the remaining duration and applied to both, so that the two are
  // converted on the same basis.
  record.RemainingDuration = fileImport.DurationToPlanUnits(remaining, true, elapsed);
  record.OriginalDuration = fileImport.DurationToPlanUnits(duration, true, elapsed);
  // The duration of a summary task follows from its subtasks, so a rounding difference there
  // deserves no warning.
  if (!summary) {
    fileImport.WarnDurationChanged(record, LoadResString(kStrMspRemainingDurationChanged), remaining,
                                   record.RemainingDuration);
    fileImport.WarnDurationChanged(record, LoadResString(kStrMspOriginalDurationChangedTo), duration,
                                   record.OriginalDuration);
  }

  const std::string predecessors = MspGetText(task, kTaskPredecessors);
  if (!predecessors.empty()) {
    StringArray entries;
    SplitTokens(entries, predecessors, static_cast<char32_t>(fileImport.listSeparator));
    const std::size_t external = predecessors.rfind('\\');
    std::int32_t externalNumber = 0;
    if (external != std::string::npos) {
      const std::string second = MspGetText(task, kTaskExternalPredecessors);
      if (external + 1 < second.size()) externalNumber = PredecessorNumber(std::string_view(second).substr(external + 1));
    }
    for (const std::string& entry : entries) {
      const std::int32_t predecessor = external == std::string::npos ? PredecessorNumber(entry) : externalNumber;
      // The lag after the link type, with its sign.
      const std::size_t sign = entry.find_first_of("+-");
      // For task 17 the entry "12FS+2d" stores "+2d" under the pair 17 and 12. An entry without a
      // lag stores an empty text, so the pair is still known.
      m_lagTexts[{uniqueId, predecessor}] = sign == std::string::npos ? std::string() : entry.substr(sign);
    }
  }

  // Dates before the plan's start and missing ones become 0, which the plan reads as no date.
  record.ActualStart = std::max(0, fileImport.VariantToPlanDate(MspGet(task, kTaskActualStart)));
  record.ActualFinish = std::max(0, fileImport.VariantToPlanDate(MspGet(task, kTaskActualFinish)));
  // A finished task must have a start as well, so it is counted back: finish 500 and duration 40
  // give 460.
  if (record.ActualFinish != 0 && record.ActualStart == 0)
    record.ActualStart = record.ActualFinish - record.OriginalDuration;
  record.TargetStart = std::max(0, fileImport.VariantToPlanDate(MspGet(task, kTaskBaselineStart)));
  record.TargetFinish = std::max(0, fileImport.VariantToPlanDate(MspGet(task, kTaskBaselineFinish)));

  // Elapsed tasks take the calendar for elapsed days whatever their own is. If the name is not
  // known, the project's own calendar is tried under its qualified name, and if that fails too,
  // the default task's calendar stays.
  std::string calendarName = elapsed ? m_pAutomation->m_strEDays : MspGetText(task, kTaskCalendar);
  auto calendar = m_calendarByName.find(calendarName);
  if (calendar == m_calendarByName.end()) {
    if (Ref<Dispatch> project = ProjectOf(projectName)) {
      Ref<Dispatch> own = MspGetObject(*project, kProjectCalendar);
      if (own) calendar = m_calendarByName.find(QualifyName(MspGetText(*own, 0), projectName));
    }
  }
  if (calendar != m_calendarByName.end()) record.Calendar = calendar->second;

  const int constraint = PlanConstraintType(MspGetLong(task, kTaskConstraintType, 0));
  if (constraint >= 0) {
    record.ConstraintType = constraint;
    // As late as possible works without a date, so a date left over in the project is not carried
    // along.
    record.ConstraintDate = constraint == kConstraintAsLateAsPossible
                                ? 0
                                : std::max(0, fileImport.VariantToPlanDate(MspGet(task, kTaskConstraintDate)));
  }
  const int deadline = fileImport.VariantToPlanDate(MspGet(task, kTaskDeadline));
  // The deadline is read after the constraint on purpose: the plan task has room for one of them,
  // and the deadline wins.
  if (deadline > 0) {
    record.ConstraintType = kConstraintFinishOnOrBefore;
    record.ConstraintDate = deadline;
  }
  record.BaselineBudgetCost = m_pAutomation->GetTaskBaselineCost(task);

  const bool finerThanDays = plan.GetSubUnitsPerDay() > 1 && !IsMilestoneTaskType(record.TaskType);
  const auto imported = [&](DispId member, int field, bool isFinish) {
    int date = std::max(0, fileImport.VariantToPlanDate(MspGet(task, member)));
    // A finish is kept as the last sub-unit before the moment given, so 960 becomes 959.
    // Milestones and plans in whole days keep the date as it is.
    if (isFinish && finerThanDays && date != 0) --date;
    // The plan time itself: as text a date field would read it as a date
    // text and refuse it.
    if (date != 0)
      plan.SetTaskUserFieldInt(record, field, date);
    else
      plan.SetTaskUserFieldText(record, field, std::string(), false);
  };
  imported(kTaskEarlyStart, m_fieldImportedEarlyStart, false);
  imported(kTaskLateStart, m_fieldImportedLateStart, false);
  imported(kTaskStart, m_fieldImportedStart, false);
  imported(kTaskEarlyFinish, m_fieldImportedEarlyFinish, true);
  imported(kTaskLateFinish, m_fieldImportedLateFinish, true);
  imported(kTaskFinish, m_fieldImportedFinish, true);

  ReadChosenCustomFields(task, record);
  Ref<Dispatch> predecessorTasks = MspGetObject(task, kTaskPredecessorTasks);
  // Adds up the predecessors Microsoft Project reports for the tasks, as the number of links to
  // expect.
  if (predecessorTasks) m_expectedLinks += MspCount(*predecessorTasks);
  // The order counts from 1, while m_tasksAdded is raised only after the append.
  plan.SetTaskUserFieldInt(record, m_fieldTaskOrder, m_tasksAdded + 1);
  // Links and later passes find tasks by unique ID, so a failure here sets the abort flag before
  // anything is appended.
  if (!StoreUniqueId(task, name, uniqueId)) {
    m_bAbort = true;
    return false;
  }
  // The key is needed only where tasks of several projects have to be told apart, so a single
  // project is spared the extra calls.
  if (fileImport.hasSubProjects) m_taskByKey[TaskKey(task)] = uniqueId;

  // Splits are read before the append, so an automation error leaves no
  // half-read task in the plan.
  std::vector<std::pair<int, int>> splits;
  if (Ref<Dispatch> parts = MspGetObject(task, kTaskSplitParts)) {
    const int count = MspCount(*parts);
    Ref<Dispatch> previous = count > 0 ? MspItem(*parts, 1) : Ref<Dispatch>();
    // A split is the gap between two neighbouring parts: work pauses at the finish of one and
    // resumes at the start of the next. Three parts give two splits, one part gives none.
    for (int j = 2; j <= count && previous; ++j) {
      Ref<Dispatch> next = MspItem(*parts, j);
      if (!next) break;
      const int pause = fileImport.VariantToPlanDate(MspGet(*previous, kSplitFinish));
      const int resume = fileImport.VariantToPlanDate(MspGet(*next, kSplitStart));
      // A gap with a date that does not convert to a positive plan date is left out; the other
      // gaps still count.
      if (pause > 0 && resume > 0) splits.emplace_back(pause, resume);
      previous = next;
    }
  }
  if (!plan.AppendTask(record, false)) return true;
  // The task was appended at the end, so its index is one less than the count; the calls below
  // rely on it.
  const int index = plan.GetTaskCount() - 1;
  fileImport.taskIndexById[uniqueId] = m_tasksAdded;
  ++m_tasksAdded;
  for (const auto& [pause, resume] : splits) plan.InsertTaskSplit(index, pause, resume);
  ImportAssignments(task, index);
  SetDurationRisk(task, index);
  SetDurationFunction(task, index);
  SetExistenceRisk(task, index);
  SetCostFunction(task, index);
  // In this mode the whole resource cost goes on one built-in resource. It is booked before
  // SetCostRisk runs.
  if (settings.costRes == 1) ImportResourceCostOnly(task, index);
  SetCostRisk(task, index);
  const MspDerivedFields& mapped = m_pMappings->fields;
  // The texts of branches and correlations are stored by unique ID, since they may name tasks that
  // are not read yet. An empty text makes no entry.
  if (mapped.probBranch >= 0)
    if (std::string text = m_pAutomation->GetPjFieldText(task, name, static_cast<int>(mapped.probBranch)); !text.empty())
      m_branchTexts[uniqueId] = std::move(text);
  if (mapped.durCorr >= 0)
    if (std::string text = m_pAutomation->GetPjFieldText(task, name, static_cast<int>(mapped.durCorr)); !text.empty())
      m_correlationTexts[uniqueId] = std::move(text);
  return true;
}

// Microsoft Project's task cost includes the fixed cost, so the difference is what the resources
// cost: 1200 in total with 200 fixed leaves 1000. A difference of zero makes no assignment.
void CImportMSP_API::ImportResourceCostOnly(Dispatch& task, int index) {
  CBrenmoDoc& plan = *m_pDoc;
  const double cost = MspGetDouble(task, kTaskCost, 0) - MspGetDouble(task, kTaskFixedCost, 0);
  if (cost == 0) return;
  const bool spread = m_pMappings->settings.costDefType == 1;
  CAssignment made;
  plan.NewAssignmentFromDefaults(made, spread ? kMspSpreadCostResource : kMspVariableCostResource);
  const int remaining = plan.GetTask(index)->RemainingDuration;
  // The variable resource takes an amount per unit of duration: 1000 over 10 units gives 100. With
  // spread costs the total is stored, and also with a remaining duration of 0, which cannot be
  // divided by.
  made.Amount = spread || remaining == 0 ? cost : cost / remaining;
  plan.InsertAssignment(index, made, kAssignmentGroupResources);
}

// Each chosen field ends in one of two ways: a date is written as a plan number, everything else
// as text. Fields without a mapping row or a user field are passed over.
void CImportMSP_API::ReadChosenCustomFields(Dispatch& task, CTask& record) {
  CBrenmoDoc& plan = *m_pDoc;
  const std::string& mark = m_pMappings->settings.elapsedChar;
  for (const long constant : m_pMappings->chosenUserFields) {
    const auto found = m_pMappings->customFields.find(constant);
    if (found == m_pMappings->customFields.end() || found->second.userFieldId < 0) continue;
    const CMSPUDFCustomField& custom = found->second;
    const int field = static_cast<int>(constant);
    std::string value;
    bool code = false;
    int date = 0;
    switch (custom.kind) {
      case kMspKindDuration: {
        const std::string text = m_pAutomation->GetTaskValue(&task, field);
        const std::int32_t minutes = m_pAutomation->GetPjFieldDur(task, record.Description, field);
        // The minutes come from one call and the elapsed mark from the text of another, as the
        // number does not show it.
        value = std::to_string(m_pFileImport->DurationToPlanUnits(minutes, true, MspTextIsElapsed(text, mark)));
        break;
      }
      case kMspKindText: value = m_pAutomation->GetPjFieldText(task, record.Description, field); break;
      case kMspKindDate:
        date = m_pFileImport->VariantToPlanDate(m_pAutomation->GetPjFieldDate(task, record.Description, field));
        break;
      case kMspKindStart:
        date = m_pFileImport->VariantToPlanDate(m_pAutomation->GetPjFieldStartDate(task, record.Description, field));
        break;
      case kMspKindEnd:
        date = m_pFileImport->VariantToPlanDate(m_pAutomation->GetPjFieldFinishDate(task, record.Description, field));
        break;
      case kMspKindFlag:
        value = m_pAutomation->GetTaskValue(&task, field);
        code = true;
        break;
      case kMspKindNumber:
        value = plan.FormatDecimalTrimmed(m_pAutomation->GetPjFieldNum(task, record.Description, field));
        break;
      case kMspKindCost: value = plan.FormatCost(m_pAutomation->GetPjFieldCost(task, record.Description, field)); break;
      case kMspKindOutline:
        value = m_pAutomation->GetPjFieldOutlineCode(task, record.Description, field);
        code = true;
        break;
      default: break;
    }
    // Dates are written as the plan number, as a text would be read as a date text. Without a date
    // the code goes on with an empty value and so empties the field.
    if (date > 0) {
      plan.SetTaskUserFieldInt(record, custom.userFieldId, date);
      continue;
    }
    // The value joins the field's code list before the task takes it. Only flags and outline codes
    // are kept as codes.
    if (code && !value.empty()) AddCodeValueOnce(custom.userFieldId, value, custom.kind == kMspKindFlag);
    plan.SetTaskUserFieldText(record, custom.userFieldId, value, false);
  }
}

// Values are compared exactly, so "A1" and "a1" become two codes. A field that cannot be edited is
// left as it is.
void CImportMSP_API::AddCodeValueOnce(int fieldId, const std::string& value, bool flag) {
  CTaskField* field = m_pDoc->GetTaskFields().GetEditableField(fieldId);
  if (field == nullptr) return;
  const int count = field->GetCodeValueCount();
  // A flag has only two states, so once two values are listed no further one is added.
  if (flag && count >= 2) return;
  for (int i = 0; i < count; ++i)
    if (field->GetCodeValue(i) == value) return;
  field->AddCodeValue(value, "");
}

}  // namespace quel
