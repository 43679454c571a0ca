#pragma once
// The wrapper of one resource assignment of one task: its quantities in the
// resource's units, its loading and its costs (kept by the plan's scheduling
// and cost calculation, only read here), and its quantity risk. Changes end
// with the after-change step (5900 when the analysis fails, the change
// standing).
#include "automation/resources/resource_change_steps.h"

namespace quel {

struct CAssignment;

class CResAssWrapper final : public ResourceFamilyWrapper {
 public:
  // The task's index and the assignment's index in the assignment table.
  CResAssWrapper(PlanDocumentRef document, int task, int assignment);
  CResAssWrapper(const CResAssWrapper&) = delete;
  CResAssWrapper& operator=(const CResAssWrapper&) = delete;

  // Re-aims at the record where it was found again; the error stays.
  void SetAssignment(int task, int assignment);
  // Runs the after-change step for a change made around the wrapper (an
  // assignment added or removed); returns the error number.
  int AfterAssignmentsChange() { return AfterChange(); }

  double GetAmount() const;
  bool SetAmount(double amount);
  double GetBudget() const;
  bool SetBudget(double amount);
  double GetActual() const;
  bool SetActual(double amount);
  double GetRemaining() const;
  double GetEarned() const;
  double GetBudgetCost() const;
  double GetRemainingCost() const;
  double GetEarnedCost() const;
  double GetActualCost() const;
  int GetLoading() const;
  // Front, back, normal or spread; the resources' "default" (-1) is refused
  // here (5001).
  bool SetLoading(int loading);
  // -1 gives the assignment a quick quantity risk when it has none, 1
  // deletes its risk; other actions change nothing. `exists` tells whether
  // it has a risk afterwards.
  bool RiskAmount(int action, bool& exists);

 private:
  CAssignment* Record() const;
  template <typename Edit>
  bool Change(Edit edit);

  int task_;
  int assignment_;
};

}  // namespace quel
