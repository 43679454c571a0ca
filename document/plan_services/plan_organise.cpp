/*
 * Regroups the tasks of a plan under summaries generated from the values of chosen fields, or puts
 * the original summaries back. OnOrganise asks for mode and fields, OrganisePlan wraps the run in
 * an undo record, and RunOrganise does the work: check, keep the old structure, remove the
 * summaries, build or restore, refresh. Three task members carry the state: GroupCode holds the
 * generated key, ReservedText4 the ID of the original parent, and Bookmark serves as a removal
 * mark. IsRemovedByOrganise reads the form of the keys that BuildStructure writes, so the two must
 * change together.
 */
#include "document/plan_services/plan_organise.h"

#include <memory>
#include <numeric>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/application_context.h"
#include "core/app/choice_prompt.h"
#include "core/resource_strings.h"
#include "core/text.h"
#include "core/text_format.h"
#include "document/brenmo_doc.h"
#include "document/document_messages.h"
#include "document/files/native/plan_file_parts.h"
#include "document/plan_services/organise_undo.h"
#include "document/string_ids.h"
#include "model/dates/plan_number_format.h"
#include "model/fields/task_field.h"
#include "model/fields/task_fields.h"
#include "model/links/plan_network.h"
#include "model/plan_texts.h"
#include "model/records/link_record.h"
#include "model/records/plan_records.h"
#include "model/records/task_id_positions.h"
#include "model/records/task_record.h"
#include "model/sorting/sort_engine.h"
#include "model/sorting/sort_spec.h"
#include "model/summaries/summary_hierarchy.h"

namespace quel {

namespace {

constexpr int kTaskChangeOrganised = 10;
constexpr int kHintStructure = 3;
constexpr std::string_view kNoneSummary = "None";

// The ID of the summary a task belonged to before the first organisation.
// The task keeps it in the text the plan file stores beside its deletion mark.
std::string& OrganiseParent(CTask& task) { return task.ReservedText4; }

// The task's links are read as one block from FirstLink on, predecessors and successors together.
// Kinds from kLinkParentEntry on are passed over, so having children does not lock a summary.
bool HasLogicLinkOrResource(const CBrenmoDoc& plan, const CTask& task) {
  if (task.AssignmentCount > 0) return true;
  const int count = task.PredecessorCount + task.SuccessorCount;
  for (int i = 0; i < count; ++i) {
    const CLink* link = plan.GetRecords().TryGetLink(task.FirstLink + i);
    if (link != nullptr && link->Kind < kLinkParentEntry) return true;
  }
  return false;
}

// The first summary that may not be removed; -1 when none.
int FindLockedSummary(const CBrenmoDoc& plan) {
  for (int t = 0; t < plan.GetTaskCount(); ++t) {
    const CTask& task = *plan.GetTask(t);
    if (task.TaskType == kTaskSummary && HasLogicLinkOrResource(plan, task)) return t;
  }
  return -1;
}

// Must run before RemoveStructure, while the summaries and their links still exist. Each child
// stores its parent's ID and not its position, because the purge renumbers the tasks.
void CaptureStructure(CBrenmoDoc& plan, PlanFileValues& values) {
  std::vector<OrganiseTaskEntry>& kept = values.organiseTasks;
  for (int t = 0; t < plan.GetTaskCount(); ++t) {
    CTask& task = *plan.GetTask(t);
    const int parent = plan.GetParentTaskIndex(t);
    if (parent >= 0) OrganiseParent(task) = plan.GetTask(parent)->ID;
    if (task.TaskType != kTaskSummary) continue;
    kept.push_back({task.Description, task.ID, task.WBS, parent >= 0 ? plan.GetTask(parent)->ID : std::string()});
  }
  // A plan without summaries still needs an entry, because RunOrganise captures again when the
  // list is empty and would then take generated summaries for original ones.
  if (kept.empty()) kept.push_back({std::string(kNoSummariesEntry), {}, {}, {}});
  plan.GetPlanTexts().SetPlanDataValue(kOrganiseDataName, kOrganiseSettingsSection, kBeenOrganisedKey, "1");
}

// Removes every summary and every generated summary; other tasks keep their
// own deletion marks.
void RemoveStructure(CBrenmoDoc& plan) {
  // The purge removes what is marked, so marks set for other reasons are taken off first and
  // remembered by position.
  std::vector<int> userMarked;
  for (int t = 0; t < plan.GetTaskCount(); ++t) {
    CTask& task = *plan.GetTask(t);
    const bool remove = IsRemovedByOrganise(task);
    if (task.Bookmark && !remove) userMarked.push_back(t);
    task.Bookmark = remove;
  }
  std::vector<int> map;
  plan.PurgeDeletedTasks(0, &map);
  for (const int old : userMarked) {
    // The map leads from an old position to the new one; a position it does not hold, or a
    // negative result, is skipped. If only task 0 is removed, a mark remembered at 2 goes back to
    // task 1.
    const int now = old < static_cast<int>(map.size()) ? map[static_cast<std::size_t>(old)] : -1;
    if (now >= 0) plan.GetTask(now)->Bookmark = true;
  }
}

int SevenDayCalendar(CBrenmoDoc& plan) {
  const std::string name = LoadResString(kStrSevenDayCalendarName);
  int calendar = plan.FindCalendar(name);
  if (calendar < 0 && plan.AddCalendar(name)) calendar = plan.FindCalendar(name);
  return calendar;
}

// Appending leaves the positions of the existing tasks alone, which the loops over tasks rely on.
// Callers must handle -1, given when the plan refuses the task.
int AppendSummary(CBrenmoDoc& plan, std::string id, std::string description, std::string wbs, int calendar) {
  CTask task = plan.GetRecords().GetDefaultTask();
  task.ID = std::move(id);
  task.Description = std::move(description);
  task.WBS = std::move(wbs);
  task.TaskType = kTaskSummary;
  task.RemainingDuration = 0;
  task.Calendar = calendar;
  task.GroupCode.clear();
  OrganiseParent(task).clear();
  task.Bookmark = false;
  if (!plan.AppendTask(task, false)) return -1;
  return plan.GetTaskCount() - 1;
}

// One organise field resolved for this run.
struct OrganiseField {
  int id = -1;
  const CTaskField* definition = nullptr;
  bool isCode = false;
  std::string noLabel;
  // Non-code fields: each accumulated level text and its place in the
  // field's sorted values.
  std::unordered_map<std::string, int> positions;
};

// Numbers each non-blank dotted prefix of the field's values in sorted order, keeping the number
// of its first occurrence. Sorted values A.1, A.2 and B give A 0, A.1 1, A.2 2 and B 3.
void CollectValues(CBrenmoDoc& plan, OrganiseField& field, int taskCount) {
  CSortSpec spec(&plan.GetTaskFields());
  spec.GetKey(spec.AddKey()).Field = CFieldName(plan.GetTaskFields(), field.id);
  std::vector<int> source(static_cast<std::size_t>(taskCount));
  std::iota(source.begin(), source.end(), 0);
  std::vector<int> sorted(source.size());
  const SortPlanAccess access{plan.GetRecords(), plan.GetTaskFields(), plan.GetFieldValues(), plan.GetNumberFormat()};
  CSortEngine::Sort(access, spec, sorted, source);
  for (const int t : sorted) {
    const std::string value = plan.GetTaskFieldText(field.id, *plan.GetTask(t));
    for (std::size_t end = 0; end <= value.size(); ++end) {
      if (end != value.size() && value[end] != '.') continue;
      const std::string level = Trim(std::string_view(value).substr(0, end));
      if (!level.empty()) field.positions.try_emplace(level, static_cast<int>(field.positions.size()));
    }
  }
}

struct Level {
  std::string token;  // in the path
  std::string id;
  std::string description;
  int position = -1;
};

// Splits one task's value into the levels of its summaries, outermost first. A code field gives
// one level at most, and none for a value its list does not hold. Other fields give one level per
// part: A.1 gives A and 1, each with the number CollectValues gave its whole prefix.
std::vector<Level> LevelsOf(const CBrenmoDoc& plan, const OrganiseField& field, const CTask& task) {
  std::vector<Level> levels;
  std::string value = plan.GetTaskFieldText(field.id, task);
  if (field.isCode) {
    const int code = field.definition->FindCodeValue(value);
    if (code >= 0) levels.push_back({value, value, field.definition->GetCodeDescription(code), code});
  } else {
    std::size_t start = 0;
    for (std::size_t end = 0; end <= value.size(); ++end) {
      if (end != value.size() && value[end] != '.') continue;
      const std::string token = Trim(std::string_view(value).substr(start, end - start));
      start = end + 1;
      if (token.empty()) continue;
      const auto found = field.positions.find(Trim(std::string_view(value).substr(0, end)));
      levels.push_back({token, token, token, found != field.positions.end() ? found->second : -1});
    }
    // A value of dots alone is not blank but has no parts, so it returns no levels and does not
    // reach the summary for blank values.
    if (!levels.empty() || !Trim(value).empty()) return levels;
  }
  // Tasks with a blank value share one summary. Its position of -1 becomes key part 000000, ahead
  // of the first real value at 000001.
  if (levels.empty() && Trim(value).empty()) levels.push_back({field.noLabel, MakeUpper(field.noLabel), field.noLabel, -1});
  return levels;
}

struct GeneratedSummary {
  int index = -1;
  std::string key;
};

void BuildStructure(CBrenmoDoc& plan, std::vector<CFieldName>& fieldNames, LinkPlacement placement) {
  CTaskFields& fields = plan.GetTaskFields();
  std::vector<OrganiseField> organiseFields;
  // Taken before summaries are appended, so the loops below see the plan's own tasks only.
  const int taskCount = plan.GetTaskCount();
  for (CFieldName& name : fieldNames) {
    OrganiseField field;
    field.id = name.Resolve(fields);
    if (field.id < 0 || field.id >= fields.GetCount()) continue;
    field.definition = &fields.GetField(field.id);
    field.isCode = field.definition->Type == kFieldTypeCode;
    field.noLabel = LoadResString(kStrNo) + " " + name.GetDisplayName(fields);
    if (!field.isCode) CollectValues(plan, field, taskCount);
    organiseFields.push_back(std::move(field));
  }
  const int calendar = SevenDayCalendar(plan);
  SummaryHierarchy& tree = plan.GetSummaryHierarchy();
  LinkBatch batch(plan.GetRecords(), plan.GetNetwork(), placement);
  std::unordered_map<std::string, GeneratedSummary> byPath;
  // Returns the summary for a path and creates it on first use. The result is a copy, so the
  // caller can pass the address of its own current and then assign the result to it.
  const auto summaryFor = [&](const std::string& path, const GeneratedSummary* outer, const Level& level) {
    auto [it, added] = byPath.try_emplace(path);
    if (!added) return it->second;
    std::string id = outer != nullptr ? plan.GetTask(outer->index)->ID + "." + level.id : level.id;
    plan.MakeUniqueTaskId(id);
    GeneratedSummary made;
    made.index = AppendSummary(plan, std::move(id), level.description, {}, calendar);
    // Six digits with leading zeros let the keys sort as text. Position 0 gives 000001, and
    // position 4 below it gives 000001.000005.
    made.key = (outer != nullptr ? outer->key + "." : std::string()) + Format("%06d", level.position + 1);
    if (made.index >= 0) {
      plan.GetTask(made.index)->GroupCode = made.key;
      if (outer != nullptr) tree.AttachChildTask(batch, outer->index, made.index);
    }
    it->second = made;
    return made;
  };
  for (int t = 0; t < taskCount; ++t) {
    if (batch.ParentOf(t) >= 0) continue;
    std::string path;
    GeneratedSummary current;
    bool placed = false;
    for (const OrganiseField& field : organiseFields) {
      for (const Level& level : LevelsOf(plan, field, *plan.GetTask(t))) {
        // The path runs on through the fields, so equal values under different outer levels get
        // separate summaries. Values A.1 and North give the paths A, A|1 and A|1|North.
        path += path.empty() ? level.token : "|" + level.token;
        current = summaryFor(path, placed ? &current : nullptr, level);
        placed = true;
      }
    }
    if (!placed) {
      const Level none{std::string(kNoneSummary), std::string(kNoneSummary), std::string(kNoneSummary), -1};
      current = summaryFor(std::string(kNoneSummary), nullptr, none);
    }
    if (current.index < 0) continue;
    tree.AttachChildTask(batch, current.index, t);
    // The ending .0 marks a task placed under a generated summary, as in 000001.000005.0, and
    // keeps IsRemovedByOrganise from taking it for one.
    plan.GetTask(t)->GroupCode = current.key + ".0";
  }
  batch.Commit();
}

void RestoreStructure(CBrenmoDoc& plan, const std::vector<OrganiseTaskEntry>& kept, LinkPlacement placement) {
  const bool hadSummaries = !(kept.size() == 1 && kept.front().Description == kNoSummariesEntry);
  const int calendar = hadSummaries ? SevenDayCalendar(plan) : -1;
  if (hadSummaries) {
    for (const OrganiseTaskEntry& entry : kept) {
      const int index = AppendSummary(plan, entry.ID, entry.Description, entry.WBS, calendar);
      // The summary's own parent goes where the other tasks keep theirs, so one loop attaches
      // both. The summaries are all appended before it, because an entry may name a parent further
      // down the list.
      if (index >= 0) OrganiseParent(*plan.GetTask(index)) = entry.SummaryID;
    }
  }
  for (int t = 0; t < plan.GetTaskCount(); ++t) plan.GetTask(t)->GroupCode.clear();
  if (!hadSummaries) return;
  SummaryHierarchy& tree = plan.GetSummaryHierarchy();
  LinkBatch batch(plan.GetRecords(), plan.GetNetwork(), placement);
  const std::unordered_map<std::string_view, int> byId = IndexTasksById(plan.GetRecords());
  for (int t = 0; t < plan.GetTaskCount(); ++t) {
    const std::string& parentId = OrganiseParent(*plan.GetTask(t));
    const auto found = parentId.empty() ? byId.end() : byId.find(parentId);
    if (found == byId.end()) continue;
    const int parent = found->second;
    // The ID may belong to a task that is no summary; such a task gets no children here.
    if (plan.GetTask(parent)->TaskType == kTaskSummary) tree.AttachChildTask(batch, parent, t);
  }
  batch.Commit();
}

}  // namespace

// A generated key with two or more parts is enough: 000001.000005 is removed, while
// 000001.000005.0 is a task placed under it and stays. A top-level key such as 000001 has no dot,
// so that summary is recognised by its type.
bool IsRemovedByOrganise(const CTask& task) {
  const std::string_view key = task.GroupCode;
  const bool generated = key.size() > 1 && key.find('.', 1) != std::string_view::npos && !key.ends_with(".0");
  return task.TaskType == kTaskSummary || generated;
}

// Shared by RunOrganise and the undo record, and called once the tree is in place. The network is
// marked as changed before the analysis, and the views are updated after it.
void FinishOrganise(CBrenmoDoc& plan) {
  plan.RecalcOutlineLevels();
  for (int t = 0; t < plan.GetTaskCount(); ++t) plan.UpdatePercentLags(t, false);
  plan.RollUpAllSummaryDates(false);
  plan.GetNetwork().SetStructureChanged(true);
  plan.UpdateTaskLinkEnds(-1);
  plan.OnPlanDataChanged(1, plan.Context().IsTimeAnalysisSuspended());
  plan.UpdateViewTaskLists(nullptr, -1, -1, kTaskChangeOrganised);
  plan.SetModifiedAndUpdate(false, true, true, nullptr, kHintStructure);
}

// Each refusal comes before the first change, so false means that the tasks are as they were.
bool RunOrganise(CBrenmoDoc& plan, OrganiseMode mode, LinkPlacement placement) {
  if (plan.IsRiskRunning(true)) return false;
  const int locked = FindLockedSummary(plan);
  if (locked >= 0) {
    ShowDocumentMessage(plan.Context(), Format(LoadResString(kStrCannotOrganise), plan.GetTask(locked)->ID));
    return false;
  }
  PlanFileValues& values = plan.GetFileCompanion().values;
  // The list is filled once: on a second build the summaries in the plan are generated ones and
  // must not replace the kept originals.
  if (mode == OrganiseMode::Build && values.organiseTasks.empty()) CaptureStructure(plan, values);
  RemoveStructure(plan);
  if (mode == OrganiseMode::Build)
    BuildStructure(plan, values.organiseFields, placement);
  else
    RestoreStructure(plan, values.organiseTasks, placement);
  FinishOrganise(plan);
  return true;
}

bool OrganisePlan(CBrenmoDoc& plan, OrganiseMode mode, const std::vector<CFieldName>* newFields) {
  std::vector<CFieldName>& fields = plan.GetFileCompanion().values.organiseFields;
  // A refused organisation records nothing: RunOrganise shows why.
  if (plan.IsRiskRunning(false) || FindLockedSummary(plan) >= 0) {
    if (newFields != nullptr) fields = *newFields;
    return RunOrganise(plan, mode);
  }
  // The record takes the field list before the new one is written, so Undo
  // gives the old list back.
  auto undo = std::make_unique<CUndoOrganise>(plan, mode);
  if (newFields != nullptr) fields = *newFields;
  if (!RunOrganise(plan, mode)) return false;
  undo->SaveAfterState();
  plan.AddUndo(std::move(undo));
  return true;
}

bool OnOrganise(CBrenmoDoc& plan) {
  PlanFileValues& values = plan.GetFileCompanion().values;
  CTaskFields& fields = plan.GetTaskFields();
  const bool organised =
      plan.GetPlanDataValue(kOrganiseDataName, kOrganiseSettingsSection, kBeenOrganisedKey, "") == "1";
  ChoicePromptRequest request;
  request.dialogId = kOrganiseDialogId;
  request.caption = "Organize";
  // The original structure is there to restore once an organisation kept it.
  ChoiceGroup mode{"Organize By", {"Task User Field", "Original Summary Structure"}, 0};
  mode.optionEnabled = {true, organised};
  request.groups.push_back(mode);
  // The blank first name shifts the options by one: option n is field n - 1.
  std::vector<std::string> fieldNames{std::string()};
  for (int id = 0; id < fields.GetCount(); ++id) fieldNames.push_back(fields.GetField(id).LongName);
  std::vector<CFieldName> list = values.organiseFields;
  for (std::size_t row = 0; row <= list.size(); ++row) {
    const int id = row < list.size() ? list[row].Resolve(fields) : -1;
    request.groups.push_back({Format("Organize By %d", static_cast<int>(row) + 1), fieldNames, id >= 0 ? id + 1 : 0});
  }
  // Without a user the dialog's opening state stands when OK would act on it.
  request.defaultResult = list.empty() ? kChoicePromptCancel : kChoicePromptOk;
  const ChoicePromptAnswer answer = AskChoiceThroughContext(plan.Context(), request);
  if (answer.result != kChoicePromptOk) return false;
  list.clear();
  for (std::size_t g = 1; g < answer.selections.size(); ++g) {
    const int choice = answer.selections[g];
    // Blank and out-of-range choices are dropped and the list closes up: 4, 0, 2 gives fields 3
    // and 1.
    if (choice > 0 && choice <= fields.GetCount()) list.emplace_back(fields, choice - 1);
  }
  const bool restore = organised && !answer.selections.empty() && answer.selections.front() == 1;
  if (restore) return OrganisePlan(plan, OrganiseMode::Restore, &list);
  // A build without fields would put the tasks under a single None summary, so the emptied list is
  // stored and the structure stays as it is.
  if (list.empty()) {
    values.organiseFields = list;
    return false;
  }
  return OrganisePlan(plan, OrganiseMode::Build, &list);
}

}  // namespace quel
