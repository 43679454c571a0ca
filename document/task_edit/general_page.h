#pragma once
// The General page of the task details box: what it shows for a task
// (durations, progress, calendar, type, priority, ignore flag, breakdown
// codes, comment), which controls it enables, and the percent-complete
// method's what-if and choice.
#include <string>
#include <vector>

#include "document/task_edit/task_sub_page.h"

namespace quel {

class CFilter;

struct ListItem {
  std::string text;
  int data = 0;
  friend bool operator==(const ListItem&, const ListItem&) = default;
};

// The page's controls for one task.
struct GeneralPageView {
  std::vector<ListItem> calendars;
  int calendarIndex = -1;
  // Item data of the Type list is the task type.
  std::vector<ListItem> types;
  int typeIndex = -1;
  bool typeEnabled = true;
  bool monitorDefineVisible = false;
  std::vector<std::string> canStretch;
  int canStretchIndex = 0;
  bool remainingEnabled = true;
  bool canStretchEnabled = true;
  bool percentEnabled = true;
  bool ignore = false;
};

// The task's percent complete under each calculated method.
struct PercentCompleteWhatIf {
  int method = 0;
  double entered = 0.0;
  double byChildDurations = 0.0;
  double byChildMean = 0.0;
  double byRemaining = 0.0;
};

class CTaskBoxGeneral final : public CTaskSubPage {
 public:
  // The controls and the fields they edit.
  struct Control {
    int id;
    int field;
  };
  static constexpr Control kOriginalDuration{381, 7};
  static constexpr Control kRemainingDuration{2016, 8};
  static constexpr Control kPercentComplete{388, 9};
  static constexpr Control kCanStretch{665, 199};
  static constexpr Control kCalendar{192, 5};
  static constexpr Control kType{664, 4};
  static constexpr Control kPriority{152, 30};
  static constexpr Control kIgnore{2352, 151};
  static constexpr Control kWbs{673, 3};
  static constexpr Control kObs{309, 28};
  static constexpr Control kComment{320, 29};
  static constexpr Control kEdits[] = {kOriginalDuration, kRemainingDuration, kPercentComplete, kPriority,
                                       kWbs,              kObs,               kComment};

  int GetPageId() const override { return 0; }
  void UpdatePage() override;
  const GeneralPageView& View() const { return view_; }

  // The type list's choice: when the field refuses it (or it is the task's
  // type already), the page reloads so the list shows the real type.
  bool CommitType(int listIndex);
  bool CommitCalendar(int listIndex);
  bool CommitCanStretch(int listIndex);

  // Works out the task's percent complete under methods 2, 3 and 1 and
  // puts the task back as it was.
  PercentCompleteWhatIf WhatIfPercentComplete();
  // Gives the task the method chosen in the dialog, recomputes it and what
  // depends on it, and marks the plan changed.
  void ApplyPercentCompleteMethod(int method);

  // The filter of the monitor task for its Define... dialog to edit: a copy
  // described by the task's description; false when the task has no monitor
  // entry (then nothing opens).
  bool GetMonitorFilter(CFilter& filter) const;
  // The dialog's OK: the monitor's filter becomes the edited one, every
  // monitor task is recomputed and the plan marked modified.
  void ApplyMonitorFilter(const CFilter& filter);

 private:
  void Recalculate();

  GeneralPageView view_;
};

}  // namespace quel
