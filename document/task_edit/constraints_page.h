#pragma once
// The Constraints page of the task details box (constraint type and date,
// nudge date, Always Critical) and the read-only Costs page. Loading a page
// never writes to the plan: a type without a date clears the date, and a
// start or finish constraint left without one gets the task's current
// start or finish, both through the field writer as undo steps.
#include <string>
#include <vector>

#include "document/task_edit/task_sub_page.h"

namespace quel {

// Types 1 to 4 constrain the start: their date is read and shown as a start;
// every other type's as a finish.
bool IsStartConstraintType(int type);
// None (ASAP) and As late as possible take no date.
bool ConstraintTypeTakesDate(int type);

class CTaskBoxConstraints final : public CTaskSubPage {
 public:
  // What the controls show after a load.
  struct Shown {
    bool alwaysCritical = false;
    // Monitor and hammock tasks cannot be always critical; other types
    // leave the box enabled.
    bool alwaysCriticalEnabled = true;
    int nudgeDate = 0;
    int constraintType = 0;
    int constraintDate = 0;
    bool constraintFinishSense = false;
    bool dateEnabled = false;
  };

  int GetPageId() const override { return 2; }
  void UpdatePage() override;
  const Shown& GetShown() const { return shown_; }
  static std::vector<std::string> ConstraintTypeTexts();

  // The user chose a type from the list: false when the plan refused it
  // (the page should reload to show the real type).
  bool OnTypeSelected(int index);
  bool CommitConstraintDate(const std::string& text) { return CommitFieldText(text, kConstraintDateField); }
  bool CommitNudgeDate(const std::string& text) { return CommitFieldText(text, kNudgeDateField); }
  bool CommitAlwaysCritical(bool checked) { return CommitCheckField(checked, kAlwaysCriticalField, true); }
  // The constraint controls lost the focus: a start or finish constraint
  // without a date gets the task's current start or finish, unless the
  // focus went into the date box. True when it wrote.
  bool ApplyDefaultDate(bool focusInDateBox);

 private:
  static constexpr int kConstraintDateField = 184;
  static constexpr int kNudgeDateField = 109;
  static constexpr int kAlwaysCriticalField = 110;

  Shown shown_;
};

class CTaskBoxCosts final : public CTaskSubPage {
 public:
  enum Box : int { kRemaining = 0, kActual, kBudget, kEarned, kBoxCount };

  int GetPageId() const override { return 5; }
  void UpdatePage() override;
  // The box's text after a load, in the plan's currency form.
  const std::string& Text(Box box) const { return texts_[box]; }

 private:
  std::string texts_[kBoxCount];
};

}  // namespace quel
