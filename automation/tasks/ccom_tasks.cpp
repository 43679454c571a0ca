#include "automation/tasks/ccom_tasks.h"

#include <cassert>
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
  if (document == nullptr) return;
  m_tasks.resize(static_cast<std::size_t>(document->GetTaskCount()));
  document->GetRecords().AddRecordObserver(this);
  m_following = true;
}

CCOMTasks::~CCOMTasks() { StopFollowing(); }

void CCOMTasks::StopFollowing() {
  if (!m_following) return;
  DropKeptMembers();
  m_following = false;
  if (CBrenmoDoc* document = m_plan.Get()) document->GetRecords().RemoveRecordObserver(this);
}

void CCOMTasks::DropKeptMembers() {
  if (CBrenmoDoc* document = m_plan.Get()) document->GetRecords().DropKeptWithTaskIds(this);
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

void CCOMTasks::OnTaskAppended(int) { OnTaskInserted(-1); }

void CCOMTasks::OnRecordsRenumbered(PlanTable table, std::span<const int> oldToNew) {
  if (table != PlanTable::Tasks) return;
  DropKeptMembers();
  const CBrenmoDoc* plan = m_plan.Get();
  MemberTable placed(static_cast<std::size_t>(plan ? plan->GetTaskCount() : 0));
  for (std::size_t old = 0; old < m_tasks.size(); ++old) {
    Ref<CCOMTask>& member = m_tasks[old];
    if (!member) continue;
    const int moved = RenumberThroughMap(static_cast<int>(old), oldToNew);
    if (moved < 0 || static_cast<std::size_t>(moved) >= placed.size()) {
      member->MarkDeleted();
      continue;
    }
    member->SetIndex(moved);
    placed[static_cast<std::size_t>(moved)] = std::move(member);
  }
  m_tasks = std::move(placed);
}

void CCOMTasks::OnTaskInserted(int index) {
  if (index < 0 || static_cast<std::size_t>(index) > m_tasks.size()) index = static_cast<int>(m_tasks.size());
  // An append moves no member.
  if (static_cast<std::size_t>(index) < m_tasks.size()) DropKeptMembers();
  // The new task's object is made when it is first asked for: by then the
  // insertion has given the task its ID.
  m_tasks.insert(m_tasks.begin() + index, Ref<CCOMTask>());
  for (std::size_t later = static_cast<std::size_t>(index) + 1; later < m_tasks.size(); ++later)
    if (m_tasks[later]) m_tasks[later]->SetIndex(static_cast<int>(later));
}

void CCOMTasks::OnTaskDeleted(int index) {
  if (index < 0 || static_cast<std::size_t>(index) >= m_tasks.size()) return;
  DropKeptMembers();
  if (m_tasks[static_cast<std::size_t>(index)]) m_tasks[static_cast<std::size_t>(index)]->MarkDeleted();
  m_tasks.erase(m_tasks.begin() + index);
  for (std::size_t later = static_cast<std::size_t>(index); later < m_tasks.size(); ++later)
    if (m_tasks[later]) m_tasks[later]->SetIndex(static_cast<int>(later));
}

void CCOMTasks::RefreshTaskObject(int index) {
  if (index < 0 || static_cast<std::size_t>(index) >= m_tasks.size()) return;
  DropKeptMembers();
  if (Ref<CCOMTask>& member = m_tasks[static_cast<std::size_t>(index)]) member->Init(index, m_plan);
}

void CCOMTasks::CatchUp() {
  const CBrenmoDoc* plan = m_plan.Get();
  const std::size_t count = plan ? static_cast<std::size_t>(plan->GetTaskCount()) : 0;
  if (m_tasks.size() == count) return;
  DropKeptMembers();
  MemberTable placed(count);
  for (Ref<CCOMTask>& member : m_tasks) {
    CCOMTask* task = member.Get();
    if (task == nullptr) continue;
    const bool found = task->Revalidate();
    const auto index = static_cast<std::size_t>(task->GetIndex());
    if (found && !placed[index])
      placed[index] = std::move(member);
    else
      task->MarkDeleted();
  }
  m_tasks = std::move(placed);
}

CCOMTask& CCOMTasks::Member(int position) {
  Ref<CCOMTask>& member = m_tasks[static_cast<std::size_t>(position)];
  if (!member) member = CCOMTask::Create(m_host, position, m_plan);
  return *member;
}

int CCOMTasks::PositionOf(const Variant& indexKey, CCOMTask** member) {
  if (member != nullptr) *member = nullptr;
  CatchUp();
  if (indexKey.IsByRef() || indexKey.Type() != VT_BSTR) {
    const int position = NumberIndexPosition(indexKey, m_tasks.size());
    if (member != nullptr && position >= 0) *member = &Member(position);
    return position;
  }
  // A plain ASCII ID as it stands, without a copy.
  const std::string& text = indexKey.TextValue();
  if (KeepsAnsiRoundTrip(text)) return PositionOfId(text, member);
  const std::string converted = AnsiRoundTripKey(text);
  return PositionOfId(converted, member);
}

int CCOMTasks::PositionOfId(std::string_view id, CCOMTask** member) {
  // The first member whose task has the ID, by the plan's hashed index.
  // While this collection follows the plan the index keeps the member with
  // the ID's entry, so a look-up by ID reads no member table: on a large
  // plan that was one more fetch from memory a call.
  if (id.empty()) return -1;
  PlanRecords& records = m_plan.Get()->GetRecords();
  const void* keeper = m_following && member != nullptr ? this : nullptr;
  int found = -1;
  void* kept = nullptr;
  if (!records.LookupFirstTaskIndex(id, found, keeper, kept)) return -1;
  if (found < 0 || static_cast<std::size_t>(found) >= m_tasks.size()) return -1;
  if (member == nullptr) return found;
  // What the index kept is the member at `found`: any change of the member
  // table dropped it (DropKeptMembers), and any change of the entry too.
  auto* known = static_cast<CCOMTask*>(kept);
  assert(known == nullptr || known == m_tasks[static_cast<std::size_t>(found)].Get());
  if (known == nullptr) {
    known = &Member(found);
    records.KeepWithTaskId(keeper, id, found, known);
  }
  *member = known;
  return found;
}

// ---- Members -------------------------------------------------------------------

HRESULT CCOMTasks::get_Item(const Variant& vntIndexKey, Ref<Dispatch>* result) {
  CCOMTask* member = nullptr;
  if (PositionOf(vntIndexKey, &member) < 0)
    return ReportErrorString(Interface(), kTaskIndexOutOfRange, kStrAutomationIndexOutOfRange);
  *result = Ref<Dispatch>(member);
  return S_OK;
}

Ref<Dispatch> CCOMTasks::MemberAt(int index) {
  CatchUp();
  if (index < 0 || static_cast<std::size_t>(index) >= m_tasks.size()) return Ref<Dispatch>();
  return Ref<Dispatch>(&Member(index));
}

HRESULT CCOMTasks::Add(Ref<Dispatch>* result) {
  CBrenmoDoc& plan = *m_plan.Get();
  CatchUp();
  PlanAutomationLink& link = PlanAutomationLink::Of(m_host, plan);
  link.SetScriptAddingTask(true);
  const int index = plan.InsertNewTask(nullptr, plan.GetTaskCount(), false, nullptr, false, false);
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
  const Ref<CCOMTask> member(&Member(position));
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
  for (int i = 0; i < static_cast<int>(m_tasks.size()); ++i) members.push_back(Variant::Object(Ref<Dispatch>(&Member(i))));
  *result = MakeRef<EnumVariant>(std::move(members));
  return S_OK;
}

}  // namespace quel
