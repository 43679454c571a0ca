// Adding tasks to the plan (a new row of a view, importers, tasks named in
// link texts) and the two notices that keep the views in step: the
// task-list notice and update hint 4.
#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "core/application_context.h"
#include "core/prompt.h"
#include "core/resource_strings.h"
#include "core/string_ids.h"
#include "core/text.h"
#include "core/text_format.h"
#include "document/brenmo_doc.h"
#include "document/document_parts.h"
#include "document/editing/tasks/task_add_steps.h"
#include "document/editing/tasks/task_add_view_lists.h"
#include "document/string_ids.h"
#include "model/summaries/summary_children.h"
#include "model/records/task_record.h"
#include "platform/profile/profile.h"

namespace quel {

namespace {

// Characters that a task ID read from another file may not keep: they
// separate entries and details in link and resource list texts.
constexpr std::string_view kIdSeparators = "[](){},";


// The "PromptNewTask" option: ask before a task named in a text is created.
bool IsPromptNewTaskOn(const ApplicationContext& context) {
  const Profile* profile = context.GetProfile();
  if (profile == nullptr) return true;
  return EqualsNoCase(profile->GetProfileString("Options", "PromptNewTask", "TRUE"), "TRUE");
}

}  // namespace

int FindReferenceTask(const PlanRecords& records, const ITaskListRows& rows, int row) {
  if (row < 0 || row >= rows.GetVisibleCount()) return -1;
  for (int r = row; r >= 0; --r) {
    const int index = rows.GetVisibleTask(r);
    const CTask* task = records.TryGetTask(index);
    if (task == nullptr || task->TaskType == kTaskMonitor || task->TaskType == kTaskHammock) continue;
    return index;
  }
  return -1;
}

int CBrenmoDoc::InsertNewTask(IDocumentView* sender, int row, bool noHint, const ITaskListRows* taskList,
                              bool interactive, bool append) {
  if (IsRiskRunning(true)) return -1;
  const int reference = taskList == nullptr ? -1 : FindReferenceTask(parts_->records_, *taskList, row);

  const int index = AppendNewTask(append);
  if (index < 0) return -1;
  GetTask(index)->SummaryLevel = 0;
  if (interactive && reference >= 0) {
    // The new task joins the reference task's branch as its sibling.
    GetTask(index)->SummaryLevel = GetTask(reference)->SummaryLevel;
    const int parent = GetParentTaskIndex(parts_->records_, reference);
    if (parent >= 0) parts_->network_.AddParentChildLinks(parent, index);
  }

  UpdateViewTaskLists(sender, index, row, kTaskChangeInserted);
  // The field writer's after-change step alone (no field).
  SetTaskField(index, -1, nullptr, std::string(), interactive, 0, nullptr, true);
  if (!noHint) UpdateViewBases(nullptr, kHintGeneral);
  SetModifiedAndUpdate(true, true, true, nullptr, kHintGeneral);
  // The append entered the new ID in the ID index: it stays current, so the
  // next new ID is found without rebuilding it.
  if (eventSink_ != nullptr) eventSink_->AfterTaskAdd(*this, index);
  return index;
}

CTask& CBrenmoDoc::NewTaskFromDefault(CTask& task, std::string_view id) {
  std::string newId(id);
  if (newId.find_first_of(kIdSeparators) != std::string::npos) newId.clear();
  int existing = -1;
  if (newId.empty() || parts_->records_.LookupTaskIndex(newId, existing)) newId = MakeNewTaskId();
  task = MakeTaskFromDefault(*this);
  task.ID = std::move(newId);
  return task;
}

bool CBrenmoDoc::AddTaskById(std::string_view id, int& index) {
  index = -1;
  if (id.empty()) return false;
  // IDs stay unique: a task that has the ID already is not made again.
  int existing = -1;
  if (parts_->records_.LookupTaskIndex(id, existing)) return false;
  if (IsPromptNewTaskOn(context_)) {
    PromptRequest request;
    request.text = Format(LoadResString(kStrCreateMissingTask), std::string(id));
    request.caption = LoadResString(kStrApplicationTitle);
    request.buttons = PromptButtons::YesNo;
    request.icon = PromptIcon::Question;
    request.defaultResult = PromptResult::Yes;
    if (context_.Prompt().Ask(request).result != PromptResult::Yes) return false;
  }
  CTask task = MakeTaskFromDefault(*this);
  task.ID = std::string(id);
  const int count = GetTaskCount();
  if (!parts_->network_.AppendTask(task, true)) return false;
  index = count;
  UpdateViewTaskLists(nullptr, index, -1, kTaskChangeAppended);
  return true;
}

int CBrenmoDoc::UpdateViewTaskLists(IDocumentView* sender, int task, int row, int code) {
  // A view may leave the list while it updates: walk a copy and skip the
  // views that have gone meanwhile.
  const std::vector<IDocumentView*> views = views_;
  for (IDocumentView* view : views) {
    if (!HasView(view)) continue;
    auto* listView = dynamic_cast<ITaskListView*>(view);
    if (listView != nullptr && listView->HasTaskList()) listView->OnTaskChange(sender, task, row, code);
  }
  return 0;
}

void CBrenmoDoc::SendViewHint4() {
  if (!viewHint4On_) return;
  viewRefreshPending_ = false;
  UpdateViewBases(nullptr, kHintTaskFieldValues);
}

}  // namespace quel
