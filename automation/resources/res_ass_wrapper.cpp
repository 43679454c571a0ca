/*
 * Reads and edits one assignment record, which is looked up by index on every access, so no record
 * pointer outlives a change of the plan. Getters give a neutral value when the record is gone. The
 * setters pass an edit to Change, which stores the value and then runs the shared after-change
 * step; RiskAmount calls that step itself.
 */
#include "automation/resources/res_ass_wrapper.h"

#include "document/brenmo_doc.h"
#include "model/records/assignment_record.h"
#include "model/records/plan_records.h"
#include "model/records/task_record.h"

namespace quel {

namespace {

constexpr int kAssignmentAnalysisProblem = 5900;
constexpr int kRiskCreateIfMissing = -1;
constexpr int kRiskDelete = 1;

}  // namespace

// The false means that resource calendars are not rebuilt after a change, and it also lets
// AfterChange postpone the analysis during a risk run.
CResAssWrapper::CResAssWrapper(PlanDocumentRef document, int task, int assignment)
    : ResourceFamilyWrapper(std::move(document), kAssignmentAnalysisProblem, false),
      task_(task),
      assignment_(assignment) {}

void CResAssWrapper::SetAssignment(int task, int assignment) {
  task_ = task;
  assignment_ = assignment;
}

CAssignment* CResAssWrapper::Record() const {
  CBrenmoDoc* plan = document_.Get();
  return plan ? plan->GetRecords().TryGetAssignment(assignment_) : nullptr;
}

// False has three causes: no record, a refused edit, or a failed analysis. Only in the last case
// is the new value already stored, and it stays.
template <typename Edit>
bool CResAssWrapper::Change(Edit edit) {
  CAssignment* record = Record();
  if (record == nullptr || !edit(*record)) return false;
  return AfterChange() == 0;
}

double CResAssWrapper::GetAmount() const { return Record() ? Record()->Amount : 0.0; }
double CResAssWrapper::GetBudget() const { return Record() ? Record()->Budget : 0.0; }
double CResAssWrapper::GetActual() const { return Record() ? Record()->Actual : 0.0; }
double CResAssWrapper::GetRemaining() const { return Record() ? Record()->Remaining : 0.0; }
double CResAssWrapper::GetEarned() const { return Record() ? Record()->Earned : 0.0; }
double CResAssWrapper::GetBudgetCost() const { return Record() ? Record()->BudgetCost : 0.0; }
double CResAssWrapper::GetRemainingCost() const { return Record() ? Record()->RemainingCost : 0.0; }
double CResAssWrapper::GetEarnedCost() const { return Record() ? Record()->EarnedCost : 0.0; }
double CResAssWrapper::GetActualCost() const { return Record() ? Record()->ActualCost : 0.0; }
int CResAssWrapper::GetLoading() const { return Record() ? Record()->Loading : kLoadingNormal; }

bool CResAssWrapper::SetAmount(double amount) {
  return Change([&](CAssignment& record) {
    record.Amount = amount;
    return true;
  });
}

bool CResAssWrapper::SetBudget(double amount) {
  return Change([&](CAssignment& record) {
    record.Budget = amount;
    return true;
  });
}

bool CResAssWrapper::SetActual(double amount) {
  return Change([&](CAssignment& record) {
    record.Actual = amount;
    return true;
  });
}

bool CResAssWrapper::SetLoading(int loading) {
  return Change([&](CAssignment& record) {
    // A range test, so front has to remain the lowest loading number and spread the highest.
    if (loading < kLoadingFront || loading > kLoadingSpread) return OutOfRange();
    record.Loading = loading;
    return true;
  });
}

bool CResAssWrapper::RiskAmount(int action, bool& exists) {
  exists = false;
  const CAssignment* record = Record();
  CBrenmoDoc* plan = document_.Get();
  const CTask* task = plan ? plan->GetRecords().TryGetTask(task_) : nullptr;
  // A missing task or assignment is not an error here: the answer is simply that no risk exists.
  if (record == nullptr || task == nullptr) return true;
  if (action == kRiskCreateIfMissing) {
    plan->AddQuickAssignmentRisk(task->ID, assignment_);
    // The result is dropped, so a failed analysis shows in the error number and not in the return
    // value.
    AfterChange();
  } else if (action == kRiskDelete && record->Risk >= 0) {
    plan->DeleteRisk(record->Risk);
    AfterChange();
  }
  // Looked up again because the plan calls above may have changed the table; a Risk of 0 or more
  // is an existing risk, a negative one none.
  record = Record();
  exists = record != nullptr && record->Risk >= 0;
  return true;
}

}  // namespace quel
