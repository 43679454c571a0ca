#pragma once
// The plan's Tasks collection, made once per plan and kept by its Plan
// object: one Task object per task in table order, by position from 1 or by
// ID (exact). It hears the plan's record notices, so each member moves with
// its task through inserts, deletes and reorders, a member whose task is
// deleted is marked deleted for good, and the plan's ID changes re-bind the
// member of that task; a task's object stays the same object as long as
// the task lives. Members are made when first reached, so a walk costs
// no more than the objects it reads.
#include <vector>

#include "automation/binding/plan_document_ref.h"
#include "core/memory/table_memory.h"
#include "model/records/record_renumbering.h"
#include "quellarion8_stubs.h"

namespace quel {

class AutomationHost;
class CCOMTask;

class CCOMTasks final : public TasksStub, private IRecordRenumberingObserver {
 public:
  // Filled for the plan's tasks and following the plan until StopFollowing.
  static Ref<CCOMTasks> Create(AutomationHost& host, PlanDocumentRef plan);
  ~CCOMTasks() override;

  // A new task at the end of the plan, under no summary; no AfterTaskAdd.
  HRESULT Add(Ref<Dispatch>* result) override;
  HRESULT get_Item(const Variant& vntIndexKey, Ref<Dispatch>* result) override;
  // Deletes the member's task; a member whose task is already gone is
  // refused (5100) rather than deleting whatever task took its place.
  HRESULT Remove(const Variant& vntIndexKey) override;
  HRESULT get_Count(std::int32_t* result) override;
  HRESULT get_NewEnum(Ref<Dispatch>* result) override;

  // The member of the task at `index` (0-based); null outside the table.
  Ref<Dispatch> MemberAt(int index);
  // After the ID of the task at `index` changed: its member takes the new
  // ID as its key.
  void RefreshTaskObject(int index);
  // The Plan lets the collection go (or its plan closes): it no longer
  // hears the plan.
  void StopFollowing();

 protected:
  bool IsModalFormShowing() const override;
  bool IsRiskRunning() const override;
  bool IsObjectValid() const override { return m_plan.Get() != nullptr; }

 private:
  CCOMTasks(AutomationHost& host, PlanDocumentRef plan);
  // IRecordRenumberingObserver, task table only.
  void OnRecordInserted(PlanTable table, int index) override;
  void OnRecordRemoved(PlanTable table, int index) override;
  void OnTaskAppended(int index) override;
  void OnRecordsRenumbered(PlanTable table, std::span<const int> oldToNew) override;
  // A task at `index`, or at the end for -1: the later members move up.
  void OnTaskInserted(int index);
  // The task at `index` went: its member is marked deleted, the later ones
  // move down.
  void OnTaskDeleted(int index);
  // The same count as the plan's tasks: changes the plan made without a
  // notice (an append that asked for none) are caught up by finding each
  // member's task again by its ID.
  void CatchUp();
  // The 0-based position that a number or an exact ID names; -1 for none.
  int PositionOf(const Variant& indexKey);
  CCOMTask& Member(int position);

  AutomationHost& m_host;
  PlanDocumentRef m_plan;
  // Null where no object was asked for yet; on large pages once large, as
  // a look-up by ID lands anywhere in it.
  using MemberTable = std::vector<Ref<CCOMTask>, TableAllocator<Ref<CCOMTask>>>;
  MemberTable m_tasks;
  bool m_following = false;
};

}  // namespace quel
