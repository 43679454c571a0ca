#pragma once
// The editor of a calendar risk's date ranges, without its window: the
// fields as texts, the list lines, the selection and the field that gets
// the focus. The probabilistic calendar dialog shows this state and calls
// the operations on its commands and field changes; every rule of the
// editor (checks, messages, what is selected afterwards) lives here.
#include <string>
#include <string_view>
#include <vector>

#include "risk/inputs/risk_parts.h"

namespace quel {

class CRisk;
class IRiskPlan;

// The plan's date texts as the editor's date fields read and show them.
class IRiskCalendarDates {
 public:
  virtual ~IRiskCalendarDates() = default;
  // False, with `date` unchanged, when the text is not a date of the plan;
  // an empty text is a date (0).
  virtual bool ParseDate(std::string_view text, int& date, bool finish) const = 0;
  // Empty for 0.
  virtual std::string FormatDate(int date, bool finish) const = 0;
};

enum class RiskCalendarField { None, FromDate, ToDate, ApplyTo, BlockSize, Probability };

// The editor's fields as the user typed them.
struct RiskCalendarFields {
  std::string fromDate;
  std::string toDate;
  int applyTo = 1;  // the apply-to choice: 0 current year only, 1 every year, -1 none
  std::string blockSize;
  std::string probability;  // in percent
};

class RiskCalendarEditor {
 public:
  // The risk (a calendar risk), the plan's numbers and messages and its date
  // texts must outlive the editor.
  RiskCalendarEditor(CRisk& risk, IRiskPlan& plan, const IRiskCalendarDates& dates);

  // Shows the risk's switch, its distribution text and one line per entry,
  // keeping the selected line.
  void FillCalendarControls();
  // Reads and checks the fields into the entry. Invalid dates put the focus
  // on their field without a message; a missing from date, to date or
  // probability shows message 6748, 6749 or 6750 and focuses the field.
  // Nothing is stored in the entry unless all checks pass (true).
  bool ReadCalendarEntry(CRiskCalendar& entry);
  // Inserts an entry made from the fields before the selected line, or
  // appends it when none is selected (then the first line is selected).
  void AddCalendarEntry();
  // Deletes the selected entry; the line at the same place, or the one
  // before when the last was deleted, is selected and shown.
  void DeleteCalendarEntry();
  void MoveCalendarEntryUp();
  void MoveCalendarEntryDown();
  // Writes the fields into the selected entry when they are complete.
  void UpdateCalendarEntry();
  // Puts the entry (null: the selected one) into the fields.
  void ShowCalendarEntry(const CRiskCalendar* entry = nullptr);
  // A field changed: the selected entry follows, unless the fields are
  // being filled or a date field does not yet hold a whole date.
  void OnFieldChanged(RiskCalendarField field);

  // The selected line; -1 none. Selecting a line does not show it.
  int GetSelection() const { return selection_; }
  void SetSelection(int line);

  bool IsRiskOn() const { return riskOn_; }
  const std::string& GetDistributionText() const { return distributionText_; }
  const std::vector<std::string>& GetLines() const { return lines_; }
  RiskCalendarFields& Fields() { return fields_; }
  const RiskCalendarFields& Fields() const { return fields_; }
  // The field the last failed read wants the focus on.
  RiskCalendarField GetFocus() const { return focus_; }
  // While set, field changes do not update the entry.
  bool IsFilling() const { return filling_; }
  void SetFilling(bool filling) { filling_ = filling; }

 private:
  std::vector<CRiskCalendar>& Entries();
  // The date of a date field's text in the plan's date text; false (focus
  // on the field) when it is not a date.
  bool ReadDateField(const std::string& text, bool finish, RiskCalendarField field, std::string& dateText);
  bool Fail(RiskCalendarField field, unsigned message);

  CRisk& risk_;
  IRiskPlan& plan_;
  const IRiskCalendarDates& dates_;
  RiskCalendarFields fields_;
  std::vector<std::string> lines_;
  std::string distributionText_;
  bool riskOn_ = false;
  int selection_ = -1;
  bool filling_ = false;
  RiskCalendarField focus_ = RiskCalendarField::None;
};

}  // namespace quel
