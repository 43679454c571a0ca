/*
 * Turns the rows of a chart pane into automation objects, each tying a row number to a task
 * handle. The collection asks the view wrapper anew in each call and stores no rows. A row object
 * looks its task up once, when it is made, and later compares that handle with what the row then
 * shows. Both copy the pane's binding from the view handle they are created from.
 */
#include "automation/views/ccom_view_task_details.h"

#include <vector>

#include "automation/automation_host.h"
#include "automation/plans/ccom_plan.h"
#include "automation/plans/plan_automation_link.h"
#include "automation/views/view_wrapper.h"
#include "document/brenmo_doc.h"
#include "platform/automation/change_type.h"
#include "platform/automation/enum_variant.h"
#include "platform/automation/variant_list.h"
#include "platform/string_ids.h"

namespace quel {

namespace {

constexpr int kErrorIndexOutOfRange = 5000;

}  // namespace

// ---- ViewTaskDetail ----

Ref<CCOMViewTaskDetail> CCOMViewTaskDetail::Create(AutomationHost& host, const CGhostViewBase& view, int row) {
  Ref<CCOMViewTaskDetail> object(new CCOMViewTaskDetail(host));
  object->InitFrom(view);
  object->m_row = row;
  // InitFrom must have run before this, as it makes the wrapper that finds the task.
  object->m_task.Init(object->GetWrapper()->TaskAtRow(row), view.GetDocumentRef());
  return object;
}

bool CCOMViewTaskDetail::IsModalFormShowing() const { return m_host.IsModalFormShowing(); }

bool CCOMViewTaskDetail::IsObjectValid() const {
  // Revalidate comes before the comparison because it may give the handle a new index. If the task
  // moved from index 7 to 9 in the plan, row 4 passes only when TaskAtRow(4) is now 9.
  if (!IsValid() || !m_task.Revalidate()) return false;
  return GetWrapper()->TaskAtRow(m_row) == m_task.GetIndex();
}

std::string CCOMViewTaskDetail::GetKey() const { return IsObjectValid() ? m_task.GetKey() : std::string(); }

HRESULT CCOMViewTaskDetail::get_Task(Ref<Dispatch>* result) {
  CBrenmoDoc& plan = *GetDocument();
  *result = PlanAutomationLink::Of(m_host, plan).PlanObject().TaskObjectAt(m_task.GetIndex());
  return S_OK;
}

// ---- ViewTaskDetails ----

Ref<CCOMViewTaskDetails> CCOMViewTaskDetails::Create(AutomationHost& host, const CGhostViewBase& view) {
  Ref<CCOMViewTaskDetails> object(new CCOMViewTaskDetails(host));
  object->InitFrom(view);
  return object;
}

bool CCOMViewTaskDetails::IsModalFormShowing() const { return m_host.IsModalFormShowing(); }

int CCOMViewTaskDetails::RowOf(const Variant& indexKey) const {
  const CViewWrapper& rows = *GetWrapper();
  if (indexKey.IsByRef() || indexKey.Type() != VT_BSTR)
    return NumberIndexPosition(indexKey, static_cast<std::size_t>(rows.RowCount()));
  // A row's key is its task's ID: the first task of that ID has the row.
  const int row = rows.GetTaskRow(AnsiRoundTripKey(indexKey.TextValue()));
  // Converts from a count that starts at 1: row 3 becomes 2, and 0 becomes -1, which get_Item
  // answers with error 5000.
  return row > 0 ? row - 1 : -1;
}

HRESULT CCOMViewTaskDetails::get_Item(const Variant& vntIndexKey, Ref<Dispatch>* result) {
  const int row = RowOf(vntIndexKey);
  if (row < 0) return ReportErrorString(Interface(), kErrorIndexOutOfRange, kStrAutomationIndexOutOfRange);
  *result = Ref<Dispatch>(CCOMViewTaskDetail::Create(m_host, *this, row).Get());
  return S_OK;
}

HRESULT CCOMViewTaskDetails::get_Count(std::int32_t* result) {
  *result = GetWrapper()->RowCount();
  return S_OK;
}

HRESULT CCOMViewTaskDetails::get_NewEnum(Ref<Dispatch>* result) {
  const int count = GetWrapper()->RowCount();
  std::vector<Variant> rows;
  rows.reserve(static_cast<std::size_t>(count));
  // The enumerator takes over objects for the rows of this moment; it does not follow later
  // changes of the pane.
  for (int row = 0; row < count; ++row)
    rows.push_back(Variant::Object(Ref<Dispatch>(CCOMViewTaskDetail::Create(m_host, *this, row).Get())));
  *result = Ref<Dispatch>(Ref<EnumVariant>(new EnumVariant(std::move(rows))).Get());
  return S_OK;
}

}  // namespace quel
