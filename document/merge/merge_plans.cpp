/*
 * Reads the plans of a merge script and pastes their tasks behind the target's own. Control runs
 * from ReadMergeSources, which fills the MergeSource list, to MergeSourcesIntoPlan, which checks
 * IDs, takes each plan's tasks as a stream, changes the streamed records and pastes the streams
 * together. The paste order ties it all up: task counts, merge entries and streams follow the
 * order of the sources, and project numbers are given out by that order. Cross links come after
 * the paste, since they look tasks up by their merged IDs.
 */
#include "document/merge/merge_plans.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <numeric>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "core/application_context.h"
#include "core/resource_strings.h"
#include "core/text.h"
#include "core/text_format.h"
#include "document/brenmo_doc.h"
#include "document/document_messages.h"
#include "document/editing/tasks/task_add_steps.h"
#include "document/editing/tasks/task_paste.h"
#include "document/editing/tasks/task_stream.h"
#include "document/files/native/plan_file_parts.h"
#include "document/files/plan_file_open.h"
#include "document/merge/merge_plan_parts.h"
#include "document/merge/plan_merge_entries.h"
#include "document/plan_settings.h"
#include "document/string_ids.h"
#include "model/dates/plan_dates.h"
#include "model/fields/task_field.h"
#include "model/fields/task_fields.h"
#include "model/records/link_record.h"
#include "model/records/plan_records.h"
#include "model/records/resource_record.h"
#include "scheduling/calendars/plan_calendars.h"

namespace quel {
namespace {

// The script keeps a kind and a position, the merge entry one number: inserting at position 4 is
// stored as 4, start and end as their negative marks. A kind that is neither start nor position
// counts as end, just as in PlaceMergeText.
int StoredPlacement(int placement, int position) {
  if (placement == kScriptTextAtStart) return kMergeTextAtStart;
  if (placement == kScriptTextAtPosition) return position;
  return kMergeTextAtEnd;
}

// The ID a task of the entry's plan takes in the merged plan.
std::string MergedTaskId(const CMergeScriptObject& entry, const std::string& id) {
  return PlaceMergeText(id, entry.nameText, entry.namePlacement, entry.namePosition);
}

// A task's texts as the entry's merge setup changes them.
void ApplyMergeTexts(const CMergeScriptObject& entry, CTask& task) {
  // The ID goes through the same helper as the check for taken IDs and the cross-link lookup. If
  // it were built differently here, the check would test other IDs than those pasted.
  task.ID = MergedTaskId(entry, task.ID);
  task.Description =
      PlaceMergeText(task.Description, entry.descriptionText, entry.descriptionPlacement, entry.descriptionPosition);
  task.WBS = PlaceMergeText(task.WBS, entry.wbsText, entry.wbsPlacement, entry.wbsPosition);
}

// Clears actual and target dates and the constraint of a streamed record before it is pasted; the
// other fields stay as they are.
void RemoveMergedDates(CTask& task) {
  task.ActualStart = 0;
  task.ActualFinish = 0;
  task.TargetStart = 0;
  task.TargetFinish = 0;
  task.ConstraintType = kConstraintNone;
  task.ConstraintDate = 0;
}

// The user-field values of a sub-plan's tasks, pointed at the target's
// fields of the same names: each field is found (or made) the first time
// a task has a value for it, not once per value.
class UserFieldMapping {
 public:
  // Holds references to both plans' field lists, so one mapping serves one source plan and must
  // not outlive either plan. The field indices it remembers belong to that pair.
  UserFieldMapping(CBrenmoDoc& target, const CTaskFields& sourceFields)
      : fields_(target.GetTaskFields()), source_(sourceFields) {
    // A GUID given twice names the later field.
    for (int f = kBuiltInFieldCount; f < sourceFields.GetCount(); ++f) sourceOf_[sourceFields.GetField(f).Guid] = f;
  }

  void Map(CTask& task) {
    if (task.UserFieldValues.empty()) return;
    // The values are copied out first because the list is cleared and then refilled under the
    // target's fields.
    std::vector<CTaskFieldAssigned> values(task.UserFieldValues.begin(), task.UserFieldValues.end());
    task.UserFieldValues.clear();
    for (const CTaskFieldAssigned& value : values) {
      const auto source = sourceOf_.find(std::string_view(value.Guid));
      // A value whose GUID names no user field of the source has nothing to be matched by and is
      // dropped.
      if (source == sourceOf_.end()) continue;
      // The -1 stays when no field can be found or made, so a failure is remembered too and not
      // tried again for later tasks. With one field used by 500 tasks, the target is asked once.
      const auto [mapped, first] = targetOf_.try_emplace(source->second, -1);
      if (first) {
        const CTaskField& named = source_.GetField(source->second);
        mapped->second = fields_.FindOrAddUserField(named.LongName, named.Type);
      }
      if (mapped->second >= 0) task.SetUserFieldValue(CTaskFieldAssigned(fields_.GetField(mapped->second), value.Value));
    }
  }

 private:
  CTaskFields& fields_;
  const CTaskFields& source_;
  // Looked up by the values' GUIDs as they are held.
  struct GuidHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view guid) const { return std::hash<std::string_view>{}(guid); }
  };
  // A string_view key can be looked up without building a string because both the hash and
  // std::equal_to<> are transparent; with either one plain, find would not accept it.
  std::unordered_map<std::string, int, GuidHash, std::equal_to<>> sourceOf_;
  // From the source's field index to the target's, or -1 where there is none.
  std::unordered_map<int, int> targetOf_;
};

// The summary task the entry asks for, as a stream of its own pasted just
// before the sub-plan's: its child links reach the sub-plan's top-level
// tasks in the stream after it. It is made in the target, so it keeps the
// target's calendars and time axis.
TaskStream SummaryStream(CBrenmoDoc& target, const CMergeScriptObject& entry, const TaskStream& plan) {
  const std::size_t n = plan.tasks.size();
  // Marks the tasks that another task of the stream names as its child. Those left unmarked are
  // the top level.
  std::vector<char> hasParent(n, 0);
  for (const StreamedTask& task : plan.tasks)
    for (const CLink& link : task.links)
      if (link.Kind == kLinkParentEntry && link.Task >= 0 && static_cast<std::size_t>(link.Task) < n)
        hasParent[static_cast<std::size_t>(link.Task)] = 1;
  TaskStream stream;
  stream.calendars = target.GetCalendarNames();
  const PlanDateSettings& dates = target.GetDates().Settings();
  stream.originYear = dates.timeAxisStartYear;
  stream.originMonth = dates.timeAxisStartMonth;
  stream.linkMode = kInternalLinksOnlyMode;
  stream.title = target.GetTitle();
  StreamedTask& summary = stream.tasks.emplace_back();
  summary.record = MakeTaskFromDefault(target);
  summary.record.ID = entry.summaryTaskId;
  summary.record.Description = entry.summaryTaskDescription;
  summary.record.TaskType = kTaskSummary;
  for (std::size_t k = 0; k < n; ++k) {
    if (hasParent[k] != 0) continue;
    CLink child;
    child.Kind = kLinkParentEntry;
    // The summary is number 0 of its own stream, so task k of the next stream is k + 1. With three
    // tasks where task 0 is the parent of task 1, the summary gets children 1 and 3.
    child.Task = static_cast<int>(k) + 1;
    summary.links.push_back(child);
  }
  return stream;
}

// The IDs the sub-plan's tasks take in the merged plan, in order.
std::vector<std::string> MergedIds(const MergeSource& source) {
  std::vector<std::string> ids;
  const CMergeScriptObject& entry = source.entry;
  // The summary ID is included so that it is checked like any task's. It comes first, as it does
  // in the paste.
  if (entry.createSummaryTask) ids.push_back(entry.summaryTaskId);
  const PlanRecords& records = source.plan->GetRecords();
  ids.reserve(ids.size() + static_cast<std::size_t>(records.GetTaskCount()));
  for (int t = 0; t < records.GetTaskCount(); ++t)
    ids.push_back(MergedTaskId(entry, records.GetTask(t)->ID));
  return ids;
}

// The links a de-merge kept from one plan to another, where both plans
// were merged in this run.
void RecreateCrossLinks(CBrenmoDoc& target, std::vector<MergeSource>& sources) {
  PlanRecords& records = target.GetRecords();
  const auto mergedIndex = [&records](const CMergeScriptObject& entry, const std::string& id) {
    int index = -1;
    return records.LookupTaskIndex(MergedTaskId(entry, id), index) ? index : -1;
  };
  for (MergeSource& source : sources) {
    for (const MergeCrossLink& link : ReadMergeCrossLinks(*source.plan)) {
      for (const MergeSource& other : sources) {
        // Paths are compared exactly as written, so a link comes back only if the script names the
        // other plan by the very path that was stored.
        if (&other == &source || other.entry.path != link.otherPlan) continue;
        const int from = mergedIndex(source.entry, link.fromId);
        const int to = mergedIndex(other.entry, link.toId);
        // A task that is no longer found under its merged ID gives -1, and the link is passed
        // over.
        if (from >= 0 && to >= 0) target.AddLink(from, to, link.lag, link.kind, false);
      }
    }
  }
}

CMergeObject MergeEntryOf(const MergeSource& source, int id) {
  const CMergeScriptObject& entry = source.entry;
  CBrenmoDoc& plan = *source.plan;
  CMergeObject merged;
  merged.id = id;
  merged.originalPath = entry.path;
  merged.nameText = entry.nameText;
  merged.descriptionText = entry.descriptionText;
  merged.wbsText = entry.wbsText;
  merged.namePlacement = StoredPlacement(entry.namePlacement, entry.namePosition);
  merged.descriptionPlacement = StoredPlacement(entry.descriptionPlacement, entry.descriptionPosition);
  merged.wbsPlacement = StoredPlacement(entry.wbsPlacement, entry.wbsPosition);
  // The de-merge path starts out as the path the plan was read from.
  merged.demergePath = entry.path;
  merged.demerge = entry.allowDemerge;
  const PlanInformation& info = plan.PlanInfo();
  merged.title = info.Title;
  merged.subtitle1 = info.SubTitle1;
  merged.subtitle2 = info.SubTitle2;
  merged.planner = info.Planner;
  merged.company = info.Company;
  merged.manager = info.Manager;
  merged.notes = info.Notes;
  merged.password = plan.GetFileCompanion().values.password;
  merged.summaryTask = entry.createSummaryTask;
  merged.originalFileTime = source.fileTime;
  return merged;
}

}  // namespace

// Defaulted here and not in the header, where CBrenmoDoc is only declared: destroying the
// unique_ptr needs the complete class.
MergeSource::MergeSource() = default;
MergeSource::MergeSource(MergeSource&&) noexcept = default;
MergeSource& MergeSource::operator=(MergeSource&&) noexcept = default;
MergeSource::~MergeSource() = default;

std::string PlaceMergeText(const std::string& text, const std::string& added, int placement, int position) {
  if (added.empty()) return text;
  if (placement == kScriptTextAtStart) return added + text;
  if (placement == kScriptTextAtPosition) {
    // The position is held between 1 and the end. "X-" put at 3 into "A100" gives "A1X-00"; 0 acts
    // like 1, and 9 puts it at the end.
    const std::size_t at = std::min(static_cast<std::size_t>(std::max(position, 1) - 1), text.size());
    return text.substr(0, at) + added + text.substr(at);
  }
  return text + added;
}

bool ReadMergeSources(ApplicationContext& context, const std::vector<CMergeScriptObject>& entries,
                      std::vector<MergeSource>& sources) {
  sources.clear();
  // Plans gather in a local list and are handed over only when all were read. The caller's list
  // was emptied above, so after a failure it holds nothing.
  std::vector<MergeSource> read;
  for (const CMergeScriptObject& entry : entries) {
    // The file state is looked up again on a copy, and this copy is what the source keeps as its
    // entry.
    CMergeScriptObject checked = entry;
    checked.CheckFileState();
    if (checked.fileState != kMergeFileOk) {
      // Only the part up to the first ']' is shown. Without one, npos + 1 wraps to 0 and the
      // message gets an empty text.
      const std::string shown = checked.GetDisplayText();
      ShowDocumentMessage(context, Format(LoadResString(kStrMergePlanNotReady), entry.path.c_str(),
                                          shown.substr(0, shown.find(']') + 1).c_str()));
      return false;
    }
    OpenedPlan opened = OpenPlanFile(context, entry.path);
    if (opened.document == nullptr) {
      ShowDocumentMessage(context, Format(LoadResString(kStrMergePlanNotReady), entry.path.c_str(),
                                          opened.result.failure.c_str()));
      return false;
    }
    MergeSource source;
    source.entry = checked;
    source.plan = std::move(opened.document);
    source.fileTime = MergeFileSeconds(entry.path);
    read.push_back(std::move(source));
  }
  sources = std::move(read);
  return true;
}

// One set takes the target's IDs and then each plan's merged IDs, so a clash is found with the
// target, between two plans or inside a single plan. IDs are compared in upper case: "a10" clashes
// with "A10". The message names the plan whose ID came second.
bool CheckMergeTaskIds(ApplicationContext& context, const CBrenmoDoc* target, const std::vector<MergeSource>& sources) {
  std::unordered_set<std::string> taken;
  // Only a size for the set; the one added per plan leaves room for its summary task.
  std::size_t count = target != nullptr ? static_cast<std::size_t>(target->GetRecords().GetTaskCount()) : 0;
  for (const MergeSource& source : sources)
    count += static_cast<std::size_t>(source.plan->GetRecords().GetTaskCount()) + 1;
  taken.reserve(count);
  if (target != nullptr) {
    const PlanRecords& records = target->GetRecords();
    for (int t = 0; t < records.GetTaskCount(); ++t) taken.insert(MakeUpper(records.GetTask(t)->ID));
  }
  for (const MergeSource& source : sources) {
    for (const std::string& id : MergedIds(source)) {
      if (taken.insert(MakeUpper(id)).second) continue;
      ShowDocumentMessage(context,
                          Format(LoadResString(kStrMergeIdTaken), id.c_str(), source.entry.path.c_str()));
      return false;
    }
  }
  return true;
}

bool MergeSourcesIntoPlan(CBrenmoDoc& target, std::vector<MergeSource>& sources, bool recreateCrossLinks) {
  if (!CheckMergeTaskIds(target.Context(), &target, sources)) return false;
  std::vector<CMergeObject> existing = GetPlanMergeEntries(target);
  // Numbering goes on after the highest ID in use: entries 1 and 4 make the next one 5, and a
  // target without entries starts at 1.
  int nextId = 1;
  for (const CMergeObject& entry : existing) nextId = std::max(nextId, entry.id + 1);
  // Every plan's tasks are taken before the target changes: a plan whose
  // tasks cannot be taken stops the merge, naming its file.
  std::vector<TaskStream> streams(sources.size());
  for (std::size_t s = 0; s < sources.size(); ++s) {
    CBrenmoDoc& plan = *sources[s].plan;
    std::vector<int> all(static_cast<std::size_t>(plan.GetTaskCount()));
    // Selects the whole plan: indices 0 up to the task count less one.
    std::iota(all.begin(), all.end(), 0);
    if (CopyTaskStream(target, plan, all, streams[s])) continue;
    ShowDocumentMessage(target.Context(), Format(LoadResString(kStrMergePlanNotReady), sources[s].entry.path.c_str(),
                                                 LoadResString(kStrMergePlanTasksUnreadable).c_str()));
    return false;
  }
  // Every plan's tasks are pasted in one go: one outline and link pass and
  // one loop check over the merged network, not one per plan.
  std::vector<CMergeObject> added;
  std::vector<TaskStream> pasted;
  pasted.reserve(2 * sources.size());
  std::vector<std::size_t> tasksOf;
  for (std::size_t s = 0; s < sources.size(); ++s) {
    MergeSource& source = sources[s];
    CBrenmoDoc& plan = *source.plan;
    TaskStream& stream = streams[s];
    // Calendars go first, since copying a resource looks its calendar up in the target by name.
    CopyMissingCalendars(target, plan, nullptr);
    CopyMissingResources(target, plan, nullptr);
    // Made anew for each plan, because the GUIDs and field indices it maps are that plan's own.
    UserFieldMapping userFields(target, plan.GetTaskFields());
    for (StreamedTask& task : stream.tasks) {
      ApplyMergeTexts(source.entry, task.record);
      if (source.entry.removeDates) RemoveMergedDates(task.record);
      userFields.Map(task.record);
    }
    // The size has to be read before the stream is moved away below.
    tasksOf.push_back(stream.tasks.size());
    if (source.entry.createSummaryTask) {
      // The summary is built from the stream while it still holds its tasks, and is pushed first
      // because its child numbers count on the plan's stream coming right after it.
      pasted.push_back(SummaryStream(target, source.entry, stream));
      ++tasksOf.back();
    }
    pasted.push_back(std::move(stream));
    added.push_back(MergeEntryOf(source, nextId++));
  }
  // Read before the paste, when it is still the index the first pasted task will get.
  int first = target.GetTaskCount();
  std::size_t total = 0;
  for (const std::size_t count : tasksOf) total += count;
  // Refused (the task table is full, told): no plan was merged.
  if (total > 0 && PasteTaskStreams(target, nullptr, nullptr, first, pasted, PlanRecords::kMaxTasks, PasteUndo::kNone) == 0) {
    // With both lists empty, the numbering loop has no turns and no merge entry is appended.
    tasksOf.clear();
    added.clear();
  }
  // Each plan owns a run of tasks in paste order. With 10 tasks in the target, a plan of 3 with a
  // summary gets 10 to 13, and a following plan of 5 gets 14 to 18.
  for (std::size_t s = 0; s < tasksOf.size(); ++s) {
    const int count = static_cast<int>(tasksOf[s]);
    for (int t = first; t < first + count; ++t) target.GetTask(t)->ProjectNumber = added[s].id;
    first += count;
  }
  AppendPlanMergeEntries(target, added);
  // Has to follow the paste, as it finds tasks by merged ID in the target, and comes before the
  // time analysis so that the analysis sees these links.
  if (recreateCrossLinks) RecreateCrossLinks(target, sources);
  // The paste was run without undo, so earlier undo steps would not know of the tasks added since.
  target.ClearUndoList();
  target.RunTimeAnalysis(1, 0);
  target.SetModifiedAndUpdate(false, true, true, nullptr, 0);
  return true;
}

}  // namespace quel
