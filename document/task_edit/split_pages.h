#pragma once
// The two pages of the Suspend and Resume tab: a grid of the periods in
// which the task is suspended (with an entry row for a new one), written as
// one field text, and the levelling options that say whether and within
// which limits levelling may suspend the task.
#include <string>
#include <vector>

#include "document/task_edit/task_sub_page.h"
#include "platform/grid/grid_cell_model.h"

namespace quel {

class CTaskBoxSplitDates;

class CSplitDatesGrid {
 public:
  static constexpr int kSuspendColumn = 1;
  static constexpr int kResumeColumn = 2;

  explicit CSplitDatesGrid(CTaskBoxSplitDates& page);
  CSplitDatesGrid(const CSplitDatesGrid&) = delete;
  CSplitDatesGrid& operator=(const CSplitDatesGrid&) = delete;

  GridCellModel& Cells() { return cells_; }
  const GridCellModel& Cells() const { return cells_; }
  int EntryRow() const { return cells_.RowCount() - 1; }

  // Cut down to the heading row.
  void Clear();
  void Fill();
  bool ValidateEdit(int row, int column, const std::string& text);
  // "suspend,resume" of every period row, joined by ";".
  std::string PeriodsText() const;

 private:
  void MakeEntryRow(int row);
  void Renumber();
  void CommitPeriods();

  CTaskBoxSplitDates& page_;
  GridCellModel cells_;
};

class CTaskBoxSplitDates final : public CTaskSubPage {
 public:
  CTaskBoxSplitDates();

  int GetPageId() const override { return 21; }
  void UpdatePage() override;
  CSplitDatesGrid& Grid() { return grid_; }
  // Column widths of the grid for a client of that width.
  void Layout(int clientWidth);

 private:
  CSplitDatesGrid grid_;
};

class CTaskBoxSplitOptions final : public CTaskSubPage {
 public:
  enum Limit : int { kMaximumSuspends = 0, kMinimumWork, kMaximumNonWork, kLimitCount };

  int GetPageId() const override { return 22; }
  void UpdatePage() override;
  static std::vector<std::string> ChoiceTexts();
  int GetChoice() const { return choice_; }
  const std::string& LimitText(Limit limit) const { return limits_[limit]; }
  // The limits are editable only with the task's own settings.
  bool LimitsEnabled() const { return choice_ == 2; }

  // The list rule: the chosen suspension setting is written (an unchanged
  // one records nothing). False when nothing changed.
  bool OnChoice(int index);
  // A limit box lost the focus.
  bool CommitLimit(Limit limit, const std::string& text);
  // The maximum number of suspends and the maximum non-work period show a
  // typed "0" as "Unlimited" at once.
  static bool ShowsUnlimited(Limit limit, const std::string& text);
  static std::string UnlimitedText();
  static int FieldOfLimit(Limit limit);

 private:
  int choice_ = -1;
  std::string limits_[kLimitCount];
};

}  // namespace quel
