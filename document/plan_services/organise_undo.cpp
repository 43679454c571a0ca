/*
 * Takes a snapshot of the plan before an organisation and uses it to reverse the run or repeat it.
 * The constructor must run before the plan is changed and SaveAfterState after a successful run,
 * as OrganisePlan calls them. Undo removes the generated summaries, puts the removed tasks back,
 * then restores keys, bookmarks and parents from the snapshot by task position. Redo keeps no copy
 * of the result: it writes the field list back and calls RunOrganise again.
 */
#include "document/plan_services/organise_undo.h"

#include <algorithm>
#include <string_view>
#include <unordered_map>

#include "document/brenmo_doc.h"
#include "document/editing/tasks/delete_task_undo.h"
#include "document/editing/undo/undo_size.h"
#include "model/links/link_batch.h"
#include "model/plan_texts.h"
#include "model/records/plan_records.h"
#include "model/records/task_id_positions.h"
#include "model/records/task_record.h"
#include "model/summaries/summary_hierarchy.h"

namespace quel {

namespace {

constexpr std::string_view kOrganiseUndoText = "Organize";

}  // namespace

CUndoOrganise::CUndoOrganise(CBrenmoDoc& plan, OrganiseMode mode, LinkPlacement placement)
    : CUndoPlan(plan, std::string(kOrganiseUndoText)), mode_(mode), placement_(placement) {
  for (int t = 0; t < plan.GetTaskCount(); ++t) {
    const CTask& task = *plan.GetTask(t);
    // The parent is kept by ID, because positions change while tasks are removed and put back. A
    // task at the top level gets an empty text.
    const int parent = plan.GetParentTaskIndex(t);
    tasks_.push_back({parent >= 0 ? plan.GetTask(parent)->ID : std::string(), task.GroupCode, task.ReservedText4,
                      task.Bookmark});
    if (IsRemovedByOrganise(task)) removed_.push_back(std::make_unique<CUndoDeleteTask>(plan, t));
  }
  const PlanFileValues& values = plan.GetFileCompanion().values;
  fields_ = values.organiseFields;
  kept_ = values.organiseTasks;
  PlanTexts& texts = plan.GetPlanTexts();
  // Presence is kept apart from the text, so Undo can delete an entry that did not exist before
  // instead of leaving an empty one.
  hadOrganiseText_ = texts.FindPlanDataIndex(kOrganiseDataName, false) > 0;
  if (hadOrganiseText_) organiseText_ = texts.GetPlanData(kOrganiseDataName);
}

CUndoOrganise::~CUndoOrganise() = default;

int CUndoOrganise::GetSize() const {
  int size = RecordHeapBytes(sizeof(*this), GetDescription()) + VectorHeapBytes(removed_) + VectorHeapBytes(tasks_) +
             VectorHeapBytes(fields_) + VectorHeapBytes(fieldsAfter_) + VectorHeapBytes(kept_) + TextHeapBytes(organiseText_);
  for (const auto& task : removed_) size += task->GetSize();
  for (const TaskState& state : tasks_)
    size += TextHeapBytes(state.parentId) + TextHeapBytes(state.groupCode) + TextHeapBytes(state.organiseParent);
  for (const auto* list : {&fields_, &fieldsAfter_}) {
    for (const CFieldName& field : *list) size += TextHeapBytes(field.Name) + TextHeapBytes(field.Guid);
  }
  for (const OrganiseTaskEntry& entry : kept_)
    size += TextHeapBytes(entry.Description) + TextHeapBytes(entry.ID) + TextHeapBytes(entry.WBS) +
            TextHeapBytes(entry.SummaryID);
  return size;
}

bool CUndoOrganise::Undo() {
  CBrenmoDoc& plan = GetDocument();
  // With 10 tasks saved and 3 of them removed, 7 stayed, at positions 0 to 6, and the generated
  // summaries start at 7.
  const int survivors = static_cast<int>(tasks_.size() - removed_.size());
  if (plan.GetTaskCount() < survivors) return false;
  // The generated summaries come after the tasks that stayed.
  if (!RemoveTasksFrom(survivors)) return false;
  // The tree is placed below, every task by its saved parent.
  CUndoDeleteTask::RestoreAll(plan, removed_, false);
  const int count = std::min(plan.GetTaskCount(), static_cast<int>(tasks_.size()));
  SummaryHierarchy& tree = plan.GetSummaryHierarchy();
  LinkBatch batch(plan.GetRecords(), plan.GetNetwork(), placement_);
  // Built after the restore, so the removed summaries can be found as parents. The keys are views
  // of text held elsewhere, so the IDs must not change while the map is in use; the loop writes
  // other members only.
  const std::unordered_map<std::string_view, int> byId = IndexTasksById(plan.GetRecords());
  for (int t = 0; t < count; ++t) {
    const TaskState& state = tasks_[static_cast<std::size_t>(t)];
    CTask& task = *plan.GetTask(t);
    task.GroupCode = state.groupCode;
    task.ReservedText4 = state.organiseParent;
    task.Bookmark = state.bookmark;
    const auto parent = state.parentId.empty() ? byId.end() : byId.find(state.parentId);
    // A parent ID that is not found leaves the task unattached, and a task that already has a
    // parent in the batch is not given a second one.
    if (parent != byId.end() && batch.ParentOf(t) < 0) tree.AttachChildTask(batch, parent->second, t);
  }
  batch.Commit();
  PlanFileValues& values = plan.GetFileCompanion().values;
  values.organiseFields = fields_;
  values.organiseTasks = kept_;
  if (hadOrganiseText_)
    plan.GetPlanTexts().SetPlanData(kOrganiseDataName, organiseText_);
  else
    plan.GetPlanTexts().DeletePlanData(kOrganiseDataName);
  // The batch is committed before this, since outline levels and summary dates depend on the
  // hierarchy links.
  FinishOrganise(plan);
  return true;
}

bool CUndoOrganise::RemoveTasksFrom(int first) {
  CBrenmoDoc& plan = GetDocument();
  if (plan.IsRiskRunning(true)) return false;
  if (placement_ == LinkPlacement::OneByOne) {
    // Counting down keeps the positions of the tasks still to be deleted unchanged.
    for (int t = plan.GetTaskCount() - 1; t >= first; --t) plan.DeleteTask(nullptr, t, true, false, false);
    return true;
  }
  // As the organisation removes them: marked and purged together, so the
  // link table is rebuilt once. Deleting them one by one removes each
  // hierarchy link on its own and moves every later link block each time.
  // Bookmarks are the removal marks here; Undo puts the saved ones back.
  for (int t = 0; t < plan.GetTaskCount(); ++t) plan.GetTask(t)->Bookmark = t >= first;
  return plan.PurgeDeletedTasks(0, nullptr) != 0;
}

void CUndoOrganise::SaveAfterState() { fieldsAfter_ = GetDocument().GetFileCompanion().values.organiseFields; }

bool CUndoOrganise::Redo() {
  CBrenmoDoc& plan = GetDocument();
  auto& fields = plan.GetFileCompanion().values.organiseFields;
  auto before = fields;
  fields = fieldsAfter_;
  if (RunOrganise(plan, mode_)) return true;
  // A refused organisation leaves the plan as it was, field list included.
  fields = std::move(before);
  return false;
}

}  // namespace quel
