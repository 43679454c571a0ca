// Table "TASK": one plan task per activity of a chosen project.
#include <algorithm>
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/resource_strings.h"
#include "core/text.h"
#include "core/text_format.h"
#include "core/text/text_trim.h"
#include "document/brenmo_doc.h"
#include "document/fields/user_field_values.h"
#include "document/plan_settings.h"
#include "exchange/framework/import.h"
#include "exchange/string_ids.h"
#include "exchange/xer/xer_dates.h"
#include "exchange/xer/xer_import.h"
#include "exchange/xer/readers/xer_resource_and_code_readers.h"
#include "exchange/xer/readers/xer_table_readers.h"
#include "exchange/xer/xer_user_fields.h"
#include "model/links/link_batch.h"
#include "model/records/plan_records.h"
#include "model/records/task_record.h"
#include "model/summaries/summary_hierarchy.h"

namespace quel {
namespace {

constexpr int kTextField = 1;
constexpr int kStartDateField = 2;
constexpr int kFinishDateField = 3;
constexpr int kCodeField = 8;
constexpr std::size_t kKeptCodeLength = 29;

struct ConstraintCode {
  std::string_view code;
  int type;
  bool finish;
};

constexpr ConstraintCode kConstraints[] = {
    {"CS_MSO", kConstraintStartOn, false},           {"CS_MSOB", kConstraintStartOnOrBefore, false},
    {"CS_MSOA", kConstraintStartOnOrAfter, false},   {"CS_MANDSTART", kConstraintMustStartOn, false},
    {"CS_MEO", kConstraintFinishOn, true},           {"CS_MEOB", kConstraintFinishOnOrBefore, true},
    {"CS_MEOA", kConstraintFinishOnOrAfter, true},   {"CS_MANDFIN", kConstraintMustFinishOn, true},
};

// The task user fields every task gets, each looked up once per import,
// and about how many bytes their values take.
constexpr std::size_t kImportedFieldCount = 6;
constexpr std::size_t kImportedTextBytes = 64;
struct FieldNames {
  XerUserField projectId{LoadResString(kStrProjectIdField), kCodeField};
  XerUserField taskType{LoadResString(kStrTaskTypeField), kTextField};
  XerUserField earlyStart{LoadResString(kStrImportedEarlyStart), kStartDateField};
  XerUserField lateStart{LoadResString(kStrImportedLateStart), kStartDateField};
  XerUserField earlyFinish{LoadResString(kStrImportedEarlyFinish), kFinishDateField};
  XerUserField lateFinish{LoadResString(kStrImportedLateFinish), kFinishDateField};
};

// The code upper-cased: a plain ASCII code (most are) byte by byte, as
// MakeUpper maps ASCII.
std::string UpperCaseCode(std::string_view code) {
  if (!std::all_of(code.begin(), code.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; }))
    return MakeUpper(code);
  std::string upper(code);
  for (char& c : upper)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return upper;
}

// The IDs the plan's tasks hold, as views of the tasks' own IDs: the
// records stay where they are while the reader appends, so a plan's worth
// of IDs takes one array of slots rather than a node and a copy each.
class TakenTaskIds {
 public:
  explicit TakenTaskIds(const CBrenmoDoc& plan) {
    Grow(2 * static_cast<std::size_t>(plan.GetTaskCount()) + kFirstSlots);
    for (int i = 0; i < plan.GetTaskCount(); ++i) Insert(plan.GetTask(i)->ID);
  }
  bool Contains(std::string_view id) const {
    const std::size_t hash = std::hash<std::string_view>{}(id);
    return !slots_[SlotOf(id, hash)].empty;
  }
  void Insert(std::string_view id) {
    if (2 * (used_ + 1) > slots_.size()) Grow(2 * slots_.size());
    const std::size_t hash = std::hash<std::string_view>{}(id);
    Slot& slot = slots_[SlotOf(id, hash)];
    if (!slot.empty) return;
    slot = Slot{id, hash, false};
    ++used_;
  }

 private:
  static constexpr std::size_t kFirstSlots = 64;
  struct Slot {
    std::string_view id;
    std::size_t hash = 0;
    bool empty = true;
  };
  // The slot holding the ID, or the empty one where it would go.
  std::size_t SlotOf(std::string_view id, std::size_t hash) const {
    const std::size_t mask = slots_.size() - 1;
    std::size_t at = hash & mask;
    while (!slots_[at].empty && (slots_[at].hash != hash || slots_[at].id != id)) at = (at + 1) & mask;
    return at;
  }
  // To at least `slots` slots, a power of two, each ID placed again.
  void Grow(std::size_t slots) {
    std::size_t size = kFirstSlots;
    while (size < slots) size *= 2;
    std::vector<Slot> old(size);
    old.swap(slots_);
    for (const Slot& slot : old)
      if (!slot.empty) slots_[SlotOf(slot.id, slot.hash)] = slot;
  }
  std::vector<Slot> slots_;
  std::size_t used_ = 0;
};

// The ID the task gets: the code upper-cased (prefixed with its project
// when asked), made unique among the plan's IDs by "-1", "-2" ...
std::string UniqueTaskId(XerImport& xer, std::string_view code, const std::string& projectId,
                         const TakenTaskIds& ids) {
  std::string candidate = UpperCaseCode(code);
  if (xer.Mappings().Prefix == 1) {
    const auto project = xer.ChosenProjects().find(projectId);
    candidate = Format("%s-%s", MakeUpper(project == xer.ChosenProjects().end() ? std::string() : project->second),
                       candidate);
  }
  // The prefixed ID is the one checked: two equal codes of one project
  // would otherwise give two tasks of one ID.
  const std::string wanted = candidate;
  for (int n = 1; ids.Contains(candidate); ++n) candidate = Format("%s-%d", wanted.substr(0, kKeptCodeLength), n);
  if (candidate != wanted) xer.Run().AddWarning(Format(LoadResString(kStrNameChanged), wanted, candidate));
  return candidate;
}

// The columns of "TASK" the reader takes, found once per table.
struct XerTaskColumns {
  explicit XerTaskColumns(const XerTableAccess& file)
      : projectId(file.FindXERField("proj_id")),
        taskId(file.FindXERField("task_id")),
        taskCode(file.FindXERField("task_code")),
        wbsId(file.FindXERField("wbs_id")),
        taskType(file.FindXERField("task_type")),
        taskName(file.FindXERField("task_name")),
        remainingHours(file.FindXERField("remain_drtn_hr_cnt")),
        targetHours(file.FindXERField("target_drtn_hr_cnt")),
        calendarId(file.FindXERField("clndr_id")),
        constraintType(file.FindXERField("cstr_type")),
        constraintDate(file.FindXERField("cstr_date")),
        actualStart(file.FindXERField("act_start_date")),
        actualFinish(file.FindXERField("act_end_date")),
        targetStart(file.FindXERField("target_start_date")),
        targetFinish(file.FindXERField("target_end_date")),
        earlyStart(file.FindXERField("early_start_date")),
        lateStart(file.FindXERField("late_start_date")),
        earlyFinish(file.FindXERField("early_end_date")),
        lateFinish(file.FindXERField("late_end_date")),
        resumeDate(file.FindXERField("resume_date")) {}
  XerTableAccess::Field projectId;
  XerTableAccess::Field taskId;
  XerTableAccess::Field taskCode;
  XerTableAccess::Field wbsId;
  XerTableAccess::Field taskType;
  XerTableAccess::Field taskName;
  XerTableAccess::Field remainingHours;
  XerTableAccess::Field targetHours;
  XerTableAccess::Field calendarId;
  XerTableAccess::Field constraintType;
  XerTableAccess::Field constraintDate;
  XerTableAccess::Field actualStart;
  XerTableAccess::Field actualFinish;
  XerTableAccess::Field targetStart;
  XerTableAccess::Field targetFinish;
  XerTableAccess::Field earlyStart;
  XerTableAccess::Field lateStart;
  XerTableAccess::Field earlyFinish;
  XerTableAccess::Field lateFinish;
  XerTableAccess::Field resumeDate;
};

void ReadDurations(XerImport& xer, const XerTaskColumns& columns, CTask& task) {
  XerTableAccess& file = xer.Tables();
  const double remaining = XerNumber(file.GetRawXERValue(columns.remainingHours));
  task.RemainingDuration = xer.HoursToPlanUnits(remaining);
  if (xer.PlanUnitsToHours(task.RemainingDuration) != remaining) {
    if (task.RemainingDuration == 0) task.RemainingDuration = 1;
    const auto [read, kept] = xer.FormatDifferingHours(remaining, xer.PlanUnitsToHours(task.RemainingDuration));
    xer.Run().AddWarning(Format(LoadResString(kStrDurationChanged), task.ID, read, kept));
  }
  task.OriginalDuration = xer.HoursToPlanUnits(XerNumber(file.GetRawXERValue(columns.targetHours)));
}

void ReadConstraint(XerImport& xer, const XerTaskColumns& columns, CTask& task) {
  XerTableAccess& file = xer.Tables();
  const std::string_view type = file.GetRawXERValue(columns.constraintType);
  if (type == "CS_ALAP") {
    task.ConstraintType = kConstraintAsLateAsPossible;
    return;
  }
  for (const ConstraintCode& constraint : kConstraints) {
    if (constraint.code != type) continue;
    task.ConstraintType = constraint.type;
    task.ConstraintDate = xer.ParseXERDate(file.GetXERText(columns.constraintDate), constraint.finish ? 0 : 1);
    if (constraint.type == kConstraintFinishOn) task.AlwaysCritical = true;
    return;
  }
}

// The early and late dates the task's "Imported ..." user fields get.
struct ImportedDates {
  int earlyStart = 0;
  int lateStart = 0;
  int earlyFinish = 0;
  int lateFinish = 0;
};

ImportedDates ReadDates(XerImport& xer, const XerTaskColumns& columns, CTask& task, std::string_view type) {
  XerTableAccess& file = xer.Tables();
  task.ActualStart = xer.ParseXERDate(file.GetXERText(columns.actualStart), 1);
  task.ActualFinish = xer.ParseXERDate(file.GetXERText(columns.actualFinish), 0);
  if (task.TaskType == kTaskFinishMilestone && task.ActualFinish != 0)
    task.ActualStart = task.ActualFinish + 1;
  else if (task.TaskType == kTaskStartMilestone && task.ActualStart != 0)
    task.ActualFinish = task.ActualStart - 1;
  task.TargetStart = xer.ParseXERDate(file.GetXERText(columns.targetStart), 1);
  task.TargetFinish = xer.ParseXERDate(file.GetXERText(columns.targetFinish), 0);
  ReadConstraint(xer, columns, task);

  int earlyStart = xer.ParseXERDate(file.GetXERText(columns.earlyStart), 1);
  int lateStart = xer.ParseXERDate(file.GetXERText(columns.lateStart), 1);
  int earlyFinish = xer.ParseXERDate(file.GetXERText(columns.earlyFinish), 0);
  int lateFinish = xer.ParseXERDate(file.GetXERText(columns.lateFinish), 0);
  // A milestone is one date: a start milestone's is its start, a finish
  // milestone's its finish, and the other date is the sub-unit before or
  // after it (in hour plans the finish sense of a time is already one
  // sub-unit before its start sense, so the other date is not read).
  if (type == "TT_Mile") {
    earlyFinish = earlyStart == 0 ? 0 : earlyStart - 1;
    lateFinish = lateStart == 0 ? 0 : lateStart - 1;
  } else if (type == "TT_FinMile") {
    earlyStart = earlyFinish == 0 ? 0 : earlyFinish + 1;
    lateStart = lateFinish == 0 ? 0 : lateFinish + 1;
  }
  if (task.ActualStart != 0) earlyStart = lateStart = task.ActualStart;
  if (task.ActualFinish != 0) earlyFinish = lateFinish = task.ActualFinish;
  return {earlyStart, lateStart, earlyFinish, lateFinish};
}

// The user fields are given to the task once it is in the plan: a value
// set before would be copied into the plan's record, one allocation more
// per field and task.
void SetImportedFields(CBrenmoDoc& plan, TaskUserFieldBatch& values, FieldNames& names, int task,
                       const std::string& projectId, std::string_view typeText, const ImportedDates& dates) {
  names.projectId.SetText(plan, values, task, projectId, false);
  names.taskType.SetText(plan, values, task, typeText, false);
  names.earlyStart.SetInt(plan, values, task, dates.earlyStart);
  names.lateStart.SetInt(plan, values, task, dates.lateStart);
  names.earlyFinish.SetInt(plan, values, task, dates.earlyFinish);
  names.lateFinish.SetInt(plan, values, task, dates.lateFinish);
}

// Hangs each task appended by the reader under the first task whose
// Comment is its "wbs_id", else its "proj_id", in one pass over the link
// table; then each child's WBS is its parent's ID.
void AttachToWbs(CBrenmoDoc& plan, const std::vector<std::pair<int, std::pair<std::string, std::string>>>& keys) {
  // Views of the tasks' own Comments, which stay where they are: nothing
  // below changes a task's texts.
  std::unordered_map<std::string_view, int> taskOfComment;
  taskOfComment.reserve(static_cast<std::size_t>(plan.GetTaskCount()));
  for (int i = 0; i < plan.GetTaskCount(); ++i) taskOfComment.try_emplace(plan.GetTask(i)->Comment, i);
  SummaryHierarchy& tree = plan.GetSummaryHierarchy();
  LinkBatch batch(plan.GetRecords(), plan.GetNetwork());
  // Four halves per child, over the children and their summaries.
  batch.Reserve(4 * keys.size(), 2 * keys.size());
  for (const auto& [task, key] : keys) {
    auto found = taskOfComment.find(key.first);
    const std::string* used = &key.first;
    if (found == taskOfComment.end()) {
      found = taskOfComment.find(key.second);
      used = &key.second;
    }
    if (found == taskOfComment.end() || used->empty() || found->second == task) continue;
    tree.AttachChildTask(batch, found->second, task);
  }
  batch.Commit();
  for (int i = 0; i < plan.GetTaskCount(); ++i) {
    const int parent = plan.GetParentTaskIndex(i);
    if (parent >= 0) plan.GetTask(i)->WBS = plan.GetTask(parent)->ID;
  }
}

}  // namespace

void ReadXERActivities(XerImport& xer) {
  CBrenmoDoc& plan = xer.Plan();
  CImport& run = xer.Run();
  XerTableAccess& file = xer.Tables();
  const bool byWbs = xer.ProjectChoice().organiseByWbs;
  xer.ReportProgress(LoadResString(kStrImportLoadingTasks));
  FieldNames names;
  xer.SetFirstActivityTask(plan.GetTaskCount());
  TakenTaskIds ids(plan);
  // Appended task -> its "wbs_id" and "proj_id".
  std::vector<std::pair<int, std::pair<std::string, std::string>>> wbsKeys;
  // The tasks get their user-field values, the imported ones and those of
  // the file's own fields, with their activity codes once those are read
  // too: each task's values are then stored in one block of the size they
  // need.
  TaskUserFieldBatch& values = xer.HeldTaskValues();
  // The text of the last activity type met: activities of one type follow
  // each other.
  std::string typeCode;
  std::string typeText = GetXERTaskTypeText(typeCode);
  if (file.SeekXERTable(kXerTableTask)) {
    // A row per line after the field names at most: room for each row's
    // key and imported values, and for the user-field values read before.
    const auto rows = static_cast<std::size_t>(std::max(file.CurrentTableLineCount() - 1, 0));
    wbsKeys.reserve(rows);
    values.Reserve(kImportedFieldCount * rows + xer.UserFieldValues().All().size(),
                   kImportedTextBytes * rows);
    file.ReadXERFieldNames();
    const auto& fieldNames = file.GetFieldNames();
    // Without project numbers no row can be told to belong to a chosen
    // project: said in the log and once the import is done.
    const bool projectIds = std::find(fieldNames.begin(), fieldNames.end(), "proj_id") != fieldNames.end();
    const XerTaskColumns columns(file);
    if (!projectIds && file.ReadXERRecord()) {
      run.AddWarning(LoadResString(kStrNoProjectIdField));
      xer.FinalNotice() = LoadResString(kStrNoProjectIdField);
    }
    while (projectIds && file.ReadXERRecord()) {
      const std::string_view projectText = file.GetXERText(columns.projectId);
      if (!xer.IsChosenProject(projectText)) {
        if (!xer.FileProjects().contains(projectText))
          run.PassOver(kStrPassedTaskNoProject, Format("line %d: task_id %s, proj_id %s", file.GetCurrentLine(),
                                                        file.GetXERText(columns.taskId), projectText));
        const auto other = xer.OtherProjects().find(projectText);
        const std::string otherName = other == xer.OtherProjects().end() ? std::string() : other->second;
        xer.ForeignTaskCodes()[Format("%s-%s", otherName, file.GetXERText(columns.taskId))] =
            file.GetXERValue(columns.taskCode);
        continue;
      }
      const std::string projectId(projectText);
      const std::string wbsId = file.GetXERValue(columns.wbsId);
      CTask task = plan.GetRecords().GetDefaultTask();
      const int externalId = XerIdentifier(file.GetRawXERValue(columns.taskId));
      task.ExternalUnique = externalId;
      const std::string_view type = file.GetRawXERValue(columns.taskType);
      if (type == "TT_Mile") {
        task.TaskType = kTaskStartMilestone;
      } else if (type == "TT_FinMile") {
        task.TaskType = kTaskFinishMilestone;
      } else if (type == "TT_LOE") {
        task.TaskType = kTaskHammock;
      } else if (type == "TT_WBS") {
        if (byWbs) {
          xer.SkippedWbsActivities().try_emplace(externalId, XerImport::SkippedWbsActivity{wbsId, projectId});
          continue;
        }
        task.Comment = wbsId;
      }
      task.ID = UniqueTaskId(xer, file.GetXERText(columns.taskCode), projectId, ids);
      task.Description.assign(file.GetXERText(columns.taskName));
      ReadDurations(xer, columns, task);
      task.Calendar = run.FindImportedCalendar(XerIdentifier(file.GetRawXERValue(columns.calendarId)));
      const ImportedDates dates = ReadDates(xer, columns, task, type);
      task.ProjectNumber = XerIdentifier(projectId);
      if (!plan.AppendTask(task, true)) continue;
      const int index = plan.GetTaskCount() - 1;
      if (type != typeCode) {
        typeCode.assign(type);
        typeText = GetXERTaskTypeText(type);
      }
      SetImportedFields(plan, values, names, index, projectId, typeText, dates);
      ids.Insert(plan.GetTask(index)->ID);
      const std::string_view resume = TrimXerValue(file.GetXERText(columns.resumeDate));
      if (!resume.empty()) plan.InsertTaskSplit(index, plan.PlanInfo().TimeNow - 1, xer.ParseXERDate(resume, 0));
      // Under a root node left out the task stays at the top.
      if (!xer.WriterFilledValues().rootNodes.contains(wbsId)) wbsKeys.push_back({index, {wbsId, projectId}});
    }
  }
  if (byWbs) AttachToWbs(plan, wbsKeys);
  ApplyXERUserFieldValues(xer, values);
  xer.ReportProgress(LoadResString(kStrTasksLoaded));
}

}  // namespace quel
