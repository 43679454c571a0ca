/*
 * Keeps a table of Task objects parallel to the plan's task table, slot i standing for task i, and
 * answers the collection's automation members from it. Record notices shift, drop or reorder the
 * slots as the plan changes, and CatchUp rebuilds the table when its size differs from the plan's.
 * Lookups run CatchUp first, directly or through PositionOf, and only then let Member turn a
 * position into an object, made on demand. Add and Remove change the plan itself and then bring
 * the table back into step.
 */
#include "automation/tasks/ccom_tasks.h"

#include <string>
#include <string_view>

#include "automation/automation_host.h"
#include "automation/binding/ccom_helper.h"
#include "automation/plans/plan_automation_link.h"
#include "automation/tasks/ccom_task.h"
#include "document/brenmo_doc.h"
#include "model/records/plan_records.h"
#include "platform/automation/change_type.h"
#include "platform/automation/enum_variant.h"
#include "platform/automation/variant_list.h"
#include "platform/string_ids.h"

namespace quel {

namespace {

constexpr int kTaskIndexOutOfRange = 5000;

}  // namespace

Ref<CCOMTasks> CCOMTasks::Create(AutomationHost& host, PlanDocumentRef plan) {
  return Ref<CCOMTasks>(new CCOMTasks(host, std::move(plan)));
}

CCOMTasks::CCOMTasks(AutomationHost& host, PlanDocumentRef plan) : m_host(host), m_plan(std::move(plan)) {
  CBrenmoDoc* document = m_plan.Get();
  // Without an open plan the table stays empty and m_following stays false, so the destructor has
  // no observer to remove.
  if (document == nullptr) return;
  m_tasks.resize(static_cast<std::size_t>(document->GetTaskCount()));
  document->GetRecords().AddRecordObserver(this);
  m_following = true;
}

CCOMTasks::~CCOMTasks() { StopFollowing(); }

void CCOMTasks::StopFollowing() {
  // The flag lets an explicit call be followed by the destructor's: the observer is removed once,
  // and not at all if it was never added or the plan is gone.
  if (!m_following) return;
  m_following = false;
  if (CBrenmoDoc* document = m_plan.Get()) document->GetRecords().RemoveRecordObserver(this);
}

bool CCOMTasks::IsModalFormShowing() const { return m_host.IsModalFormShowing(); }

bool CCOMTasks::IsRiskRunning() const {
  const CBrenmoDoc* plan = m_plan.Get();
  return plan != nullptr && plan->IsRiskRunning();
}

// ---- Following the plan ----------------------------------------------------------

void CCOMTasks::OnRecordInserted(PlanTable table, int index) {
  if (table == PlanTable::Tasks) OnTaskInserted(index);
}

void CCOMTasks::OnRecordRemoved(PlanTable table, int index) {
  if (table == PlanTable::Tasks) OnTaskDeleted(index);
}

// The index in the notice is ignored; -1 puts the empty slot at the end.
void CCOMTasks::OnTaskAppended(int) { OnTaskInserted(-1); }

void CCOMTasks::OnRecordsRenumbered(PlanTable table, std::span<const int> oldToNew) {
  if (table != PlanTable::Tasks) return;
  const CBrenmoDoc* plan = m_plan.Get();
  // Members are moved into a second table, since moving them in place could overwrite one that has
  // not been handled yet. If the map sends 0 to 2, the member in slot 0 gets index 2 and lands in
  // slot 2.
  MemberTable placed(static_cast<std::size_t>(plan ? plan->GetTaskCount() : 0));
  for (std::size_t old = 0; old < m_tasks.size(); ++old) {
    Ref<CCOMTask>& member = m_tasks[old];
    if (!member) continue;
    const int moved = RenumberThroughMap(static_cast<int>(old), oldToNew);
    // A task that the map drops, or sends past the plan's present count, has no slot to go to, so
    // its member is marked deleted for any client still holding it.
    if (moved < 0 || static_cast<std::size_t>(moved) >= placed.size()) {
      member->MarkDeleted();
      continue;
    }
    member->SetIndex(moved);
    placed[static_cast<std::size_t>(moved)] = std::move(member);
  }
  m_tasks = std::move(placed);
}

// An index outside 0 to size means the end. Inserting at 1 into a table of 3 leaves slot 1 null
// and moves the old slots 1 and 2 to 2 and 3, whose members are then told their new index.
void CCOMTasks::OnTaskInserted(int index) {
  if (index < 0 || static_cast<std::size_t>(index) > m_tasks.size()) index = static_cast<int>(m_tasks.size());
  // The new task's object is made when it is first asked for: by then the
  // insertion has given the task its ID.
  m_tasks.insert(m_tasks.begin() + index, Ref<CCOMTask>());
  for (std::size_t later = static_cast<std::size_t>(index) + 1; later < m_tasks.size(); ++later)
    if (m_tasks[later]) m_tasks[later]->SetIndex(static_cast<int>(later));
}

void CCOMTasks::OnTaskDeleted(int index) {
  if (index < 0 || static_cast<std::size_t>(index) >= m_tasks.size()) return;
  // Marking comes before the erase, which gives up the table's reference; a client may still hold
  // the object and must find it deleted.
  if (m_tasks[static_cast<std::size_t>(index)]) m_tasks[static_cast<std::size_t>(index)]->MarkDeleted();
  m_tasks.erase(m_tasks.begin() + index);
  // Starts at the erased position itself, because the next member has just moved into it.
  for (std::size_t later = static_cast<std::size_t>(index); later < m_tasks.size(); ++later)
    if (m_tasks[later]) m_tasks[later]->SetIndex(static_cast<int>(later));
}

// A null slot needs no refresh: Member binds the object to the task when it is first asked for.
void CCOMTasks::RefreshTaskObject(int index) {
  if (index < 0 || static_cast<std::size_t>(index) >= m_tasks.size()) return;
  if (Ref<CCOMTask>& member = m_tasks[static_cast<std::size_t>(index)]) member->Init(index, m_plan);
}

void CCOMTasks::CatchUp() {
  const CBrenmoDoc* plan = m_plan.Get();
  const std::size_t count = plan ? static_cast<std::size_t>(plan->GetTaskCount()) : 0;
  // Equal counts are taken as being in step, which keeps the call cheap enough to run ahead of
  // each lookup. After one append without a notice the table has 3 slots against 4 tasks: the
  // existing members are placed again and the unclaimed slot stays null.
  if (m_tasks.size() == count) return;
  MemberTable placed(count);
  for (Ref<CCOMTask>& member : m_tasks) {
    CCOMTask* task = member.Get();
    if (task == nullptr) continue;
    const bool found = task->Revalidate();
    // Read after Revalidate, which looks the task up again. The value is used as a slot only when
    // the task was found.
    const auto index = static_cast<std::size_t>(task->GetIndex());
    // If two members resolve to the same slot, the first keeps it and the later one is marked
    // deleted.
    if (found && !placed[index])
      placed[index] = std::move(member);
    else
      task->MarkDeleted();
  }
  m_tasks = std::move(placed);
}

// The position is not checked here, so callers must pass one inside the table, after any CatchUp.
// The slot keeps the created object, and later calls return that same one.
CCOMTask& CCOMTasks::Member(int position) {
  Ref<CCOMTask>& member = m_tasks[static_cast<std::size_t>(position)];
  if (!member) member = CCOMTask::Create(m_host, position, m_plan);
  return *member;
}

int CCOMTasks::PositionOf(const Variant& indexKey) {
  CatchUp();
  // Only a string held by value is treated as an ID; a by-reference variant goes down the number
  // route whatever it refers to.
  if (indexKey.IsByRef() || indexKey.Type() != VT_BSTR) return NumberIndexPosition(indexKey, m_tasks.size());
  // The first member whose task has the ID, by the plan's hashed index;
  // a plain ASCII ID as it stands, without a copy.
  int found = -1;
  const std::string& text = indexKey.TextValue();
  const bool asItIs = KeepsAnsiRoundTrip(text);
  const std::string converted = asItIs ? std::string() : AnsiRoundTripKey(text);
  // The view points into either text or converted, so both have to stay in scope until the lookup
  // is done.
  const std::string_view key = asItIs ? std::string_view(text) : std::string_view(converted);
  if (key.empty() || !m_plan.Get()->GetRecords().LookupFirstTaskIndex(key, found)) return -1;
  // Callers index m_tasks with the result, so a record index beyond the table counts as not found.
  return found >= 0 && static_cast<std::size_t>(found) < m_tasks.size() ? found : -1;
}

// ---- Members -------------------------------------------------------------------

HRESULT CCOMTasks::get_Item(const Variant& vntIndexKey, Ref<Dispatch>* result) {
  const int position = PositionOf(vntIndexKey);
  if (position < 0) return ReportErrorString(Interface(), kTaskIndexOutOfRange, kStrAutomationIndexOutOfRange);
  *result = Ref<Dispatch>(&Member(position));
  return S_OK;
}

Ref<Dispatch> CCOMTasks::MemberAt(int index) {
  CatchUp();
  if (index < 0 || static_cast<std::size_t>(index) >= m_tasks.size()) return Ref<Dispatch>();
  return Ref<Dispatch>(&Member(index));
}

HRESULT CCOMTasks::Add(Ref<Dispatch>* result) {
  CBrenmoDoc& plan = *m_plan.Get();
  // The table must match the plan before the insertion, or the size test below could not tell that
  // just the new task is lacking. With 3 tasks, the new index is 3 and the count 4: 3 + 1 == 4 and
  // 3 == 3, so one slot is appended.
  CatchUp();
  PlanAutomationLink& link = PlanAutomationLink::Of(m_host, plan);
  link.SetScriptAddingTask(true);
  const int index = plan.InsertNewTask(nullptr, plan.GetTaskCount(), false, nullptr, false, false);
  // Cleared before the failure return below, so a refused insertion does not leave the flag set.
  link.SetScriptAddingTask(false);
  // A full task table adds no task and so no member.
  if (index < 0) return ReportErrorString(Interface(), kTaskIndexOutOfRange, kStrAutomationIndexOutOfRange);
  // The append asked for no notice: the new last task gets its place here.
  if (m_tasks.size() + 1 == static_cast<std::size_t>(plan.GetTaskCount()) &&
      static_cast<std::size_t>(index) == m_tasks.size())
    OnTaskInserted(-1);
  CatchUp();
  *result = Ref<Dispatch>(&Member(index));
  return S_OK;
}

HRESULT CCOMTasks::Remove(const Variant& vntIndexKey) {
  const int position = PositionOf(vntIndexKey);
  if (position < 0) return ReportErrorString(Interface(), kTaskIndexOutOfRange, kStrAutomationIndexOutOfRange);
  // This reference keeps the object alive when the deletion notice erases its slot; MarkDeleted is
  // still called on it afterwards.
  const Ref<CCOMTask> member(&Member(position));
  // Confirms the task and its current index, since GetIndex below decides which record is deleted.
  if (!member->Revalidate()) return ReportErrorString(Interface(), kErrorTaskNotValid, kStrAutomationTaskNotValid);
  CBrenmoDoc& plan = *m_plan.Get();
  // The plan's notice drops the member and marks it deleted.
  if (!plan.DeleteTask(nullptr, member->GetIndex(), false, false, false))
    return ReportErrorString(Interface(), kErrorTaskNotValid, kStrAutomationTaskNotValid);
  member->MarkDeleted();
  CatchUp();
  plan.SetTaskField(-1, -1, nullptr, std::string(), false);
  CCOMHelper::RefreshAfterChange(plan);
  return S_OK;
}

HRESULT CCOMTasks::get_Count(std::int32_t* result) {
  CatchUp();
  *result = static_cast<std::int32_t>(m_tasks.size());
  return S_OK;
}

HRESULT CCOMTasks::get_NewEnum(Ref<Dispatch>* result) {
  CatchUp();
  std::vector<Variant> members;
  members.reserve(m_tasks.size());
  // Makes the objects for all tasks at once. The enumerator gets its own list, so later inserts
  // and deletes do not change what it walks through.
  for (int i = 0; i < static_cast<int>(m_tasks.size()); ++i) members.push_back(Variant::Object(Ref<Dispatch>(&Member(i))));
  *result = MakeRef<EnumVariant>(std::move(members));
  return S_OK;
}

}  // namespace quel
