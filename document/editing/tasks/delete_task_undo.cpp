/*
 * Saves a task with its relations while it is still in the plan and rebuilds them when it comes
 * back. The single-task record does the saving in its constructor and names parent, children and
 * linked tasks by ID, because indexes move. Its own Undo does nothing: the containers call
 * RestoreAll for all their tasks together. The order there matters: records, links, then field
 * texts, assignments and risks, then the parents' summary assignments, and last the tasks named by
 * risk entries. Paste uses the same records with Undo and Redo exchanged.
 */
#include "document/editing/tasks/delete_task_undo.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "core/application_context.h"
#include "core/resource_strings.h"
#include "core/text_format.h"
#include "document/brenmo_doc.h"
#include "document/editing/tasks/marked_task_delete.h"
#include "document/editing/risk_identity_undo.h"
#include "document/editing/risk_undo.h"
#include "document/editing/tasks/task_add_steps.h"
#include "document/editing/tasks/task_add_view_lists.h"
#include "document/editing/undo/task_heap_bytes.h"
#include "document/editing/text_edit_undo.h"
#include "document/editing/undo/undo_replay.h"
#include "document/editing/undo/undo_size.h"
#include "document/editing/undo/view_list.h"
#include "document/monitor_filters.h"
#include "document/string_ids.h"
#include "model/fields/task_field_ids.h"
#include "risk/inputs/plan_risk_list.h"
#include "model/fields/task_schedule_fields.h"
#include "model/links/link_batch.h"
#include "model/links/plan_network.h"
#include "model/records/plan_records.h"
#include "model/records/task_id_positions.h"
#include "model/records/task_record.h"
#include "model/resources/plan_resources.h"
#include "model/summaries/monitor_tasks.h"
#include "risk/risk_codes.h"
#include "risk/inputs/risk_entry_bookkeeping.h"
#include "scheduling/analysis/time_analysis.h"

namespace quel {

namespace {

namespace tf = task_field;

// The saved field texts, in the order they are taken; the parent's text is
// put back as a tree link, the others through the setter in this order.
// The logic links are kept as records (m_links).
constexpr int kSavedFields[] = {tf::kAssignedUnits,   tf::kBudgetUnits,      tf::kRemainingUnits,
                                tf::kEarnedUnits,     tf::kActualUnits,      tf::kSummaryResourceId,
                                tf::kResourceLoading, tf::kParentTask,       tf::kSuspendDates};
// The position of kParentTask in kSavedFields, counted from 0. It must change with the table:
// m_texts runs parallel to it, and this one text is used as a tree link instead of going through
// the setter.
constexpr std::size_t kParentText = 7;

// An index outside the plan gives an empty ID instead of a failing read; the delete description
// and the risk entries both rely on this.
std::string TaskIdAt(const CBrenmoDoc& document, int index) {
  const CTask* task = index >= 0 && index < document.GetTaskCount() ? document.GetTask(index) : nullptr;
  return task != nullptr ? task->ID : std::string();
}

// Copy constructors of risk entries leave their ID texts behind.
void CopyEntryTexts(const CRisk& from, CRisk& to) {
  // Entries are paired by position, and the shorter list ends the loop.
  for (std::size_t i = 0; i < from.m_lstLinkExist.size() && i < to.m_lstLinkExist.size(); ++i)
    to.m_lstLinkExist[i].m_strClip = from.m_lstLinkExist[i].m_strClip;
  for (std::size_t i = 0; i < from.m_lstTaskExist.size() && i < to.m_lstTaskExist.size(); ++i)
    to.m_lstTaskExist[i].m_strClip = from.m_lstTaskExist[i].m_strClip;
}

}  // namespace

void ResolveRiskTaskIds(CBrenmoDoc& document) {
  for (int r = 0; r < document.GetRiskList().GetCount(); ++r) {
    CRisk& risk = *document.GetRisk(r);
    if (!risk.IsProbabilisticKind()) continue;
    const auto resolve = [&document](auto& entry) {
      // An entry that already has a task, or has no ID to search by, counts as resolved and stays
      // as it is.
      if (entry.m_nTask >= 0 || entry.m_strClip.empty()) return true;
      int index = -1;
      if (!document.LookupTaskIndex(entry.m_strClip, index)) return false;
      entry.m_nTask = index;
      return true;
    };
    // The result is ignored here: a link entry whose ID is not found keeps its negative index and
    // stays in the list, unlike the existence entries below.
    for (CRiskLinkExist& entry : risk.m_lstLinkExist) resolve(entry);
    std::erase_if(risk.m_lstTaskExist, [&](CRiskTaskExist& entry) { return !resolve(entry); });
  }
}

// ---- One deleted task ----

CUndoDeleteTask::CUndoDeleteTask(CBrenmoDoc& document, int taskIndex)
    : CUndoDeleteTask(document, taskIndex, Format(LoadResString(kStrDeleteTask), TaskIdAt(document, taskIndex))) {}

CUndoDeleteTask::CUndoDeleteTask(CBrenmoDoc& document, int taskIndex, std::string description)
    : CUndoPlan(document, std::move(description)), m_task(std::make_unique<CTask>()), m_nTask(taskIndex) {
  const CTask* task = document.GetRecords().TryGetTask(taskIndex);
  // m_texts stays empty in this case. The restore methods compare its size with kSavedFields and
  // so leave such a record alone.
  if (task == nullptr) return;
  *m_task = *task;
  for (const int field : kSavedFields) m_texts.push_back(document.GetTaskFieldText(field, *task));
  const PlanRecords& links = document.GetRecords();
  // The link block holds the predecessor side first, then the successor side. With FirstLink 40,
  // PredecessorCount 2 and SuccessorCount 3, entries 40 and 41 are predecessors and 42 to 44
  // successors, so i >= 2 marks the successor side.
  for (int i = 0; links.IsLinkBlockInTable(*task) && i < task->PredecessorCount + task->SuccessorCount; ++i) {
    const CLink& link = *links.GetLink(task->FirstLink + i);
    if (!links.IsTaskIndex(link.Task)) continue;
    // A parent entry on the successor side names a child. It is kept only as an ID, and the next
    // line keeps all hierarchy links out of m_links, since the tree is rebuilt separately.
    if (link.Kind == kLinkParentEntry && i >= task->PredecessorCount) m_childIds.push_back(links.GetTask(link.Task)->ID);
    if (IsHierarchyLinkKind(link.Kind)) continue;
    m_links.push_back({links.GetTask(link.Task)->ID, LinkValuesOf(link), i >= task->PredecessorCount});
  }
  for (const int slot : {task->DurationRisk, task->LinksRisk, task->BranchRisk, task->ExistenceRisk}) {
    if (const CRisk* risk = document.GetRisk(slot)) {
      m_risks.push_back(std::make_unique<CUndoRisk>(*risk, document));
      // The slot is the risk's index in the plan's list; the restore sorts by it and inserts at
      // it.
      m_risks.back()->m_nPosition = slot;
    }
  }
  // The copies keep the IDs of the tasks their entries name.
  for (auto& saved : m_risks) {
    if (saved->m_risk.IsProbabilisticKind())
      CacheEntryTexts(saved->m_risk, [&document](int index) { return TaskIdAt(document, index); });
  }
  const PlanRecords& records = document.GetRecords();
  // The block holds the normal assignments first and the summary assignments after them; both are
  // saved in that order, which RestoreAssignmentQuantities relies on.
  for (int a = 0; records.IsAssignmentBlockInTable(*task) && a < task->AssignmentCount + task->SummaryAssignmentCount;
       ++a)
    m_assignments.push_back(*records.GetAssignment(task->FirstAssignment + a));
  int parent = -1;
  const CTask* summary = task->GetParentIndex(parent) ? records.TryGetTask(parent) : nullptr;
  if (summary != nullptr && summary->TaskType == kTaskSummary) {
    m_parentWasSummary = true;
    m_parentPercentCompleteDefinition = summary->PercentCompleteDefinition;
    // The parent's summary assignments start behind its normal ones: with FirstAssignment 10 and
    // AssignmentCount 2, the first one read is 12.
    for (int a = 0; records.IsAssignmentBlockInTable(*summary) && a < summary->SummaryAssignmentCount; ++a)
      m_parentSummaryAssignments.push_back(*records.GetAssignment(summary->FirstAssignment + summary->AssignmentCount + a));
  }
  for (int a = 0; records.IsAssignmentBlockInTable(*task) && a < task->AssignmentCount; ++a) {
    const CAssignment& assignment = *records.GetAssignment(task->FirstAssignment + a);
    const CRisk* risk = document.GetRisk(assignment.Risk);
    if (risk == nullptr) continue;
    const CResource* resource = document.GetResource(assignment.Resource);
    // An assignment risk is keyed by its resource's ID, because the assignment itself will be made
    // anew and may lie elsewhere in the table.
    m_risks.push_back(std::make_unique<CUndoRisk>(*risk, resource != nullptr ? resource->ID : std::string()));
    m_risks.back()->m_nPosition = assignment.Risk;
  }
  // The copy must not carry old table positions or risk indexes back into the plan. They were only
  // needed to read the relations above; the restore gives the task new blocks and writes new risk
  // indexes over the -1 values.
  ClearTableBlocks(*m_task);
  m_task->DurationRisk = -1;
  m_task->LinksRisk = -1;
  m_task->BranchRisk = -1;
  m_task->ExistenceRisk = -1;
  if (task->TaskType == kTaskMonitor) {
    const PlanMonitors& monitors = document.GetMonitors();
    for (int slot = 0; slot < PlanMonitors::kMaxMonitorTasks; ++slot) {
      const MonitorTaskFilter* entry = monitors.GetMonitorSlot(slot);
      // The filter is copied because the record must be able to give it back after the task's
      // monitor slot is gone.
      if (entry != nullptr && entry->GetTaskIndex() == taskIndex && entry->GetFilter() != nullptr)
        m_monitor = document.GetMonitorFilters().CopyFilter(*entry->GetFilter());
    }
  }
}

CUndoDeleteTask::~CUndoDeleteTask() = default;

int CUndoDeleteTask::GetSize() const {
  int size = RecordHeapBytes(sizeof(*this), GetDescription()) + TaskCopyHeapBytes(*m_task) + VectorHeapBytes(m_texts);
  for (const std::string& text : m_texts) size += TextHeapBytes(text);
  size += VectorHeapBytes(m_assignments) + VectorHeapBytes(m_parentSummaryAssignments);
  size += VectorHeapBytes(m_links);
  for (const SavedLink& link : m_links) size += TextHeapBytes(link.otherId);
  size += VectorHeapBytes(m_childIds);
  for (const std::string& id : m_childIds) size += TextHeapBytes(id);
  size += VectorHeapBytes(m_risks);
  for (const auto& risk : m_risks) size += risk->GetSize();
  return size;
}

// Returning true lets a container go on; the real work is in RestoreAll, which needs all the tasks
// at once.
bool CUndoDeleteTask::Undo() { return true; }

bool CUndoDeleteTask::Redo() {
  GetDocument().DeleteTask(nullptr, m_nTask, false, true, false);
  return true;
}

bool CUndoDeleteTask::ReinsertTask() { return GetDocument().InsertTaskAt(*m_task, m_nTask); }

void CUndoDeleteTask::RedoDissolve() { GetDocument().DeleteTaskKeepLogic(nullptr, m_nTask, false); }

void CUndoDeleteTask::RestoreAll(CBrenmoDoc& document, const std::vector<std::unique_ptr<CUndoDeleteTask>>& tasks,
                                 bool withChildren) {
  // The two lists run parallel: positions[i] is where records[i] goes. The pointers refer to the
  // saved copies, which these undo records keep owning.
  std::vector<int> positions;
  std::vector<const CTask*> records;
  for (const auto& task : tasks) {
    positions.push_back(task->m_nTask);
    records.push_back(task->m_task.get());
  }
  if (document.IsRiskRunning(true)) return;
  // Indexes not rising (not a deletion's record): one task after another.
  if (!document.GetNetwork().InsertTasksAt(positions, records))
    for (const auto& task : tasks) task->ReinsertTask();

  // Sized after the insertion, so the saved indexes fit. With 10 tasks left and tasks 3 and 7 put
  // back, it has 12 flags, with 1 at 3 and 7.
  std::vector<char> restored(static_cast<std::size_t>(document.GetTaskCount()), 0);
  for (const auto& task : tasks)
    if (document.GetRecords().IsTaskIndex(task->m_nTask)) restored[static_cast<std::size_t>(task->m_nTask)] = 1;
  {
    LinkBatch batch(document.GetRecords(), document.GetNetwork());
    // Built only after all records are back, so that restored tasks can find each other. The keys
    // are views and own no text: the IDs they point to must stay in place while the map is used.
    const std::unordered_map<std::string_view, int> byId = IndexTasksById(document.GetRecords());
    for (const auto& task : tasks) task->RestoreLinks(batch, byId, restored, true, withChildren);
  }
  {
    // The restored tasks' assignments go to the end of the table: none of
    // them need look at every other task's block.
    struct AssignmentAppends {
      explicit AssignmentAppends(PlanRecords& store) : records(store), open(store.BeginAssignmentAppends()) {}
      // The destructor closes the append phase however the block is left, and only when it was
      // really opened.
      ~AssignmentAppends() {
        if (open) records.EndAssignmentAppends();
      }
      // A copy would end the same append phase a second time.
      AssignmentAppends(const AssignmentAppends&) = delete;
      AssignmentAppends& operator=(const AssignmentAppends&) = delete;
      PlanRecords& records;
      bool open;
    } appends(document.GetRecords());
    for (const auto& task : tasks) task->RestoreFieldsAndRisks();
    // A pass of its own, after every task has its fields and assignments back.
    for (const auto& task : tasks) task->RestoreParentSummaryAssignments(restored);
  }
  // Run once at the end, when every restored task can be found by ID, including those named by
  // another restored task's risk.
  ResolveRiskTaskIds(document);
}

void CUndoDeleteTask::RestoreRelations() {
  CBrenmoDoc& document = GetDocument();
  if (document.IsRiskRunning(true) || !document.GetRecords().IsTaskIndex(m_nTask)) return;
  {
    LinkBatch batch(document.GetRecords(), document.GetNetwork());
    // No neighbour is put back: each link gets both its halves.
    const std::vector<char> restored(static_cast<std::size_t>(document.GetTaskCount()), 0);
    // The first false leaves the parent alone and the second the children, so only the logic links
    // are added.
    RestoreLinks(batch, IndexTasksById(document.GetRecords()), restored, false, false);
  }
  RestoreFieldsAndRisks();
  ResolveRiskTaskIds(document);
}

void CUndoDeleteTask::RestoreLinks(LinkBatch& batch, const std::unordered_map<std::string_view, int>& byId,
                                   const std::vector<char>& restored, bool withParent, bool withChildren) const {
  CBrenmoDoc& document = GetDocument();
  // A record made for an index without a task has no texts and stops here.
  if (document.GetRecords().TryGetTask(m_nTask) == nullptr || m_texts.size() != std::size(kSavedFields)) return;
  int parent = -1;
  // A parent put back too gives this task its place among its children.
  if (withParent && !m_texts[kParentText].empty() && document.LookupTaskIndex(m_texts[kParentText], parent) &&
      !(withChildren && restored[static_cast<std::size_t>(parent)] != 0) &&
      batch.AddParentChildLinks(parent, m_nTask)) {
    // Reached only when the tree link was really added, so a refused link does not turn the other
    // task into a summary.
    CTask& summary = *document.GetTask(parent);
    // A parent the deletion left without children became a normal task.
    if (summary.TaskType != kTaskSummary && m_parentWasSummary)
      summary.PercentCompleteDefinition = m_parentPercentCompleteDefinition;
    summary.TaskType = kTaskSummary;
  }
  // The children, in their saved order: those left in the plan went to the
  // top of the outline with the deletion; those put back wait for this.
  for (std::size_t c = 0; withChildren && c < m_childIds.size(); ++c) {
    const auto child = byId.find(m_childIds[c]);
    // A child that has a parent by now keeps it. Only a child without one is taken back, so no
    // child ends up under two parents.
    if (child != byId.end() && batch.ParentOf(child->second) < 0) batch.AddParentChildLinks(m_nTask, child->second);
  }
  // Each entry goes to the front of its list: from the last, the lists end
  // in their saved order. A neighbour that is put back too adds its own
  // half of a link between them.
  for (auto link = m_links.rbegin(); link != m_links.rend(); ++link) {
    const auto other = byId.find(link->otherId);
    // If the other task is gone or the first half is refused, the second half is not tried either,
    // so no half is left alone at the neighbour.
    if (other == byId.end() || !batch.AddLinkHalf(m_nTask, other->second, link->values, link->successorSide))
      continue;
    // The neighbour's half lies on the opposite side. If task 5 has successor 8 and 8 stayed in
    // the plan, 8 receives a predecessor entry naming 5. If 8 is restored too, its own m_links
    // brings that entry, and adding it here would double it.
    if (restored[static_cast<std::size_t>(other->second)] == 0)
      batch.AddLinkHalf(other->second, m_nTask, link->values, !link->successorSide);
  }
}

void CUndoDeleteTask::RestoreFieldsAndRisks() {
  CBrenmoDoc& document = GetDocument();
  if (document.GetRecords().TryGetTask(m_nTask) == nullptr || m_texts.size() != std::size(kSavedFields)) return;
  for (std::size_t i = 0; i < m_texts.size(); ++i) {
    // The parent was handled as a tree link in RestoreLinks, or left alone on purpose by
    // RestoreRelations.
    if (i == kParentText) continue;
    // Quietly: a field that does not apply to this task (a summary resource
    // on a normal task) was saved empty and is refused, with nothing lost.
    document.SetTaskField(m_nTask, kSavedFields[i], document.GetTask(m_nTask), m_texts[i], false);
  }
  // Must follow the texts, which create the assignments, and come before the risks, which are
  // attached to those assignments below.
  RestoreAssignmentQuantities();
  document.UpdateSuccessorPercentLags(m_nTask, false);
  document.UpdatePredecessorPercentLags(m_nTask, false);
  if (m_monitor != nullptr) {
    PlanMonitors& monitors = document.GetMonitors();
    for (int slot = 0; slot < PlanMonitors::kMaxMonitorTasks; ++slot) {
      // The first free slot is taken, so the definition may return in another slot than before.
      // With no slot free it is not put back.
      if (monitors.GetMonitorSlot(slot) != nullptr) continue;
      monitors.SetMonitorSlot(slot, m_nTask)->SetFilter(*m_monitor);
      break;
    }
  }
  PlanRecords& records = document.GetRecords();
  // Back at their places, the lowest first, so that each lands where it was.
  std::vector<const CUndoRisk*> byPosition;
  for (const auto& saved : m_risks) byPosition.push_back(saved.get());
  // Example: for saved positions 2 and 5, inserting 5 first would let the later insertion at 2
  // push it to 6. Rising order leaves both where they were.
  std::stable_sort(byPosition.begin(), byPosition.end(),
                   [](const CUndoRisk* a, const CUndoRisk* b) { return a->m_nPosition < b->m_nPosition; });
  for (const CUndoRisk* saved : byPosition) {
    // A copy goes into the plan, so that the saved risk is still there when the command is undone
    // again later.
    auto copy = std::make_unique<CRisk>(saved->m_risk);
    CopyEntryTexts(saved->m_risk, *copy);
    // Read before the copy is moved away in the next step; after that the pointer is null.
    const int kind = copy->m_nKind;
    const int index = document.GetRiskList().Insert(saved->m_nPosition, std::move(copy));
    GivePartnersTheirEntries(document.GetRiskList(), *document.GetRisk(index));
    CTask& task = *document.GetTask(m_nTask);
    // A kind with its own field in the task record stores the new index there and is done. The
    // other kinds give null and go on to the assignment search.
    if (std::int32_t* slot = TaskRiskSlot(task, kind)) {
      *slot = index;
      continue;
    }
    if (kind != kRiskKindAssignment || !records.IsAssignmentBlockInTable(task)) continue;
    for (int a = 0; a < task.AssignmentCount; ++a) {
      CAssignment& assignment = *records.GetAssignment(task.FirstAssignment + a);
      const CResource* resource = document.GetResource(assignment.Resource);
      // The first assignment with the saved resource ID receives the risk. The new list index is
      // written, not the saved one.
      if (resource != nullptr && resource->ID == saved->m_strKey) {
        assignment.Risk = index;
        break;
      }
    }
  }
}

void CUndoDeleteTask::RestoreParentSummaryAssignments(const std::vector<char>& restored) {
  CBrenmoDoc& document = GetDocument();
  // Without a saved parent text the task stood at the top of the outline, or was never saved, and
  // there is no parent to serve.
  if (m_parentSummaryAssignments.empty() || m_texts.size() != std::size(kSavedFields) ||
      m_texts[kParentText].empty())
    return;
  int parent = -1;
  // A parent that was restored itself brings its summary assignments in its own m_assignments.
  if (!document.LookupTaskIndex(m_texts[kParentText], parent) || !document.GetRecords().IsTaskIndex(parent) ||
      (static_cast<std::size_t>(parent) < restored.size() && restored[static_cast<std::size_t>(parent)] != 0))
    return;
  const CTask& summary = *document.GetTask(parent);
  // Siblings deleted together each saved the same parent list. The first one puts it back, and the
  // next finds a count other than 0 and stops, so nothing is inserted twice.
  if (summary.TaskType != kTaskSummary || summary.SummaryAssignmentCount != 0) return;
  for (const CAssignment& assignment : m_parentSummaryAssignments)
    document.InsertAssignment(parent, assignment, kAssignmentGroupSummary);
}

void CUndoDeleteTask::RestoreAssignmentQuantities() {
  PlanRecords& records = GetDocument().GetRecords();
  const CTask& task = *records.GetTask(m_nTask);
  // Without a block in the table there is nothing to correct, and FirstAssignment must not be
  // used.
  if (!records.IsAssignmentBlockInTable(task)) return;
  const std::size_t count = static_cast<std::size_t>(task.AssignmentCount + task.SummaryAssignmentCount);
  for (std::size_t a = 0; a < count && a < m_assignments.size(); ++a) {
    CAssignment& assignment = *records.GetAssignment(task.FirstAssignment + static_cast<int>(a));
    // Position alone is not enough: if the texts produced a different resource here, the saved
    // quantities would land on the wrong one.
    if (assignment.Resource != m_assignments[a].Resource) continue;
    // Risks are given their new positions afterwards.
    const std::int32_t risk = assignment.Risk;
    // The whole record is replaced, including the Risk index saved before the deletion, which may
    // be out of date. The line below therefore puts the current value back.
    assignment = m_assignments[a];
    assignment.Risk = risk;
  }
}

// ---- One pasted task ----

CUndoTaskPaste::CUndoTaskPaste(CBrenmoDoc& document, int taskIndex)
    : CUndoDeleteTask(document, taskIndex, LoadResString(kStrPasteTask)) {}

int CUndoTaskPaste::GetSize() const { return RecordHeapBytes(sizeof(*this), GetDescription()); }

// For a paste, taking back means deleting, which is what the base class does in Redo. The reverse,
// putting the task back, is left to the container's RestoreAll.
bool CUndoTaskPaste::Undo() { return CUndoDeleteTask::Redo(); }

bool CUndoTaskPaste::Redo() { return true; }

// ---- The deletion of several tasks ----

CUndoMultipleTaskDelete::CUndoMultipleTaskDelete(CBrenmoDoc& document)
    : CUndoMultipleTaskDelete(document, LoadResString(kStrDeleteTasks)) {}

CUndoMultipleTaskDelete::CUndoMultipleTaskDelete(CBrenmoDoc& document, std::string description)
    : CUndoPlan(document, std::move(description)) {
  for (IDocumentView* view : document.GetViews()) {
    auto* listView = dynamic_cast<IUndoTaskListView*>(view);
    // Views without a task list, or with none at present, have no rows to put back and get no
    // snapshot.
    if (listView != nullptr && listView->GetUndoTaskList() != nullptr)
      m_views.push_back(std::make_unique<CViewList>(document, *view));
  }
}

CUndoMultipleTaskDelete::~CUndoMultipleTaskDelete() = default;

int CUndoMultipleTaskDelete::GetSize() const {
  int size = RecordHeapBytes(sizeof(*this), GetDescription()) + SizeOfAll(m_tasks);
  size += VectorHeapBytes(m_views) + SizeOfAll(m_linkEdits);
  for (const auto& view : m_views) size += HeapBlockBytes(sizeof(CViewList)) + view->GetSize();
  return size;
}

void CUndoMultipleTaskDelete::AddTask(std::unique_ptr<CUndoDeleteTask> task) {
  // A null record is dropped here, so the loops over m_tasks can use each pointer without a test.
  if (task != nullptr) m_tasks.push_back(std::move(task));
}

void CUndoMultipleTaskDelete::AddLinkEdit(std::unique_ptr<CUndoTextEdit> edit) {
  if (edit != nullptr) m_linkEdits.push_back(std::move(edit));
}

void CalcTopLevelSummaryDates(CBrenmoDoc& document) {
  for (int t = 0; t < document.GetTaskCount(); ++t) {
    const CTask& task = *document.GetTask(t);
    // Summaries at deeper levels are not started from here; the call is made only for those at
    // level 0.
    if (task.SummaryLevel == 0 && task.TaskType == kTaskSummary) document.CalcSummaryDates(t, true, false);
  }
}

void CUndoMultipleTaskDelete::CalcTopLevelSummaries() { CalcTopLevelSummaryDates(GetDocument()); }

bool CUndoMultipleTaskDelete::Undo() {
  CBrenmoDoc& document = GetDocument();
  {
    // The suspension lasts to the end of the inner braces, so the steps inside do not meet a time
    // analysis on a half-restored plan. The link ends and the final refresh come after it.
    const TimeAnalysisSuspension suspension(document.Context());
    document.UpdateRiskCache();
    CUndoDeleteTask::RestoreAll(document, m_tasks, true);
    // The link edits belong to neighbours of the dissolved tasks, so those tasks must be back in
    // the plan first.
    UndoAll(m_linkEdits, false);
    // The rows are put back after the tasks, since the snapshots date from when these tasks were
    // in the plan.
    for (auto& view : m_views) view->Restore();
    for (auto& task : m_tasks) document.RollUpParentDates(task->GetTaskIndex(), false);
    CalcTopLevelSummaries();
    // Updated a second time because the restore has added risks to the list since the first call.
    document.UpdateRiskCache();
    document.RelinkCopiedRisks();
  }
  document.UpdateTaskLinkEnds(-1);
  AfterPlanChange(document);
  return true;
}

bool CUndoMultipleTaskDelete::Redo() {
  CBrenmoDoc& document = GetDocument();
  {
    const TimeAnalysisSuspension suspension(document.Context());
    if (!m_linkEdits.empty()) {
      // The dissolve makes the neighbours' links again by itself, so m_linkEdits is not replayed.
      // It runs from the last task: with 3 and 7, deleting 3 first would move the other to 6 and
      // leave the saved index wrong.
      for (auto it = m_tasks.rbegin(); it != m_tasks.rend(); ++it) (*it)->RedoDissolve();
    } else if (!RedoDeleteAll()) {
      // Not reached from the program: its one maker of this record
      // (DeleteTasksAsOneStep) adds the tasks in rising index order, which
      // the one pass takes. For indexes that do not rise, deleting from
      // the last at the saved indexes would take the wrong tasks.
      for (auto it = m_tasks.rbegin(); it != m_tasks.rend(); ++it) (*it)->Redo();
    }
    CalcTopLevelSummaries();
  }
  document.GetTimeAnalysis().SetTimeAnalysisPending(true);
  document.UpdateTaskLinkEnds(-1);
  AfterPlanChange(document);
  return true;
}

bool CUndoMultipleTaskDelete::RedoDeleteAll() {
  CBrenmoDoc& document = GetDocument();
  std::vector<int> falling;
  falling.reserve(m_tasks.size());
  // Example: tasks saved at 2, 5 and 9 are handed over as 9, 5, 2, so each deletion leaves the
  // indexes still to come unchanged.
  for (auto it = m_tasks.rbegin(); it != m_tasks.rend(); ++it) falling.push_back((*it)->GetTaskIndex());
  // True although nothing was deleted: false would send the callers into their task-by-task
  // fallback.
  if (document.IsRiskRunning(true)) return true;
  // As Delete Task on each from the last.
  return DeleteFallingTasks(document, nullptr, falling);
}

// ---- Paste of tasks ----

CUndoMultipleTaskPaste::CUndoMultipleTaskPaste(CBrenmoDoc& document)
    : CUndoMultipleTaskDelete(document, LoadResString(kStrPasteTasks)) {}

int CUndoMultipleTaskPaste::GetSize() const {
  return RecordHeapBytes(sizeof(*this), GetDescription()) + SizeOfAll(m_tasks);
}

bool CUndoMultipleTaskPaste::Undo() {
  CBrenmoDoc& document = GetDocument();
  {
    const TimeAnalysisSuspension suspension(document.Context());
    // The pasted tasks lie at rising indexes: they leave in one pass, as
    // deleting each from the last would.
    if (!RedoDeleteAll()) UndoAll(m_tasks, true);
    CalcTopLevelSummaries();
  }
  AfterPlanChange(document);
  return true;
}

bool CUndoMultipleTaskPaste::Redo() {
  CBrenmoDoc& document = GetDocument();
  {
    const TimeAnalysisSuspension suspension(document.Context());
    // Putting pasted tasks back is the same work as undoing a deletion, with children and links
    // found by ID.
    CUndoDeleteTask::RestoreAll(document, m_tasks, true);
    // These snapshots show the views after the paste, so they fit only once the pasted tasks are
    // in the plan again.
    for (auto& view : m_views) view->Restore();
    CalcTopLevelSummaries();
  }
  document.UpdateTaskLinkEnds(-1);
  AfterPlanChange(document);
  return true;
}

}  // namespace quel
