/*
 * Edits the calendar entries of one risk on behalf of a dialog. ReadCalendarEntry turns the fields
 * into an entry and ShowCalendarEntry does the reverse, while add, delete and move change the
 * risk's own list and then rebuild the display lines. The selection is checked against the lines
 * but also indexes the entries, so both must have the same length whenever it is used. A failed
 * read leaves the entries as they were and records the field to focus.
 */
#include "risk/inputs/risk_calendar_editor.h"

#include <algorithm>
#include <utility>

#include "core/dates/number_conversion.h"
#include "core/resource_strings.h"
#include "core/text_format.h"
#include "model/dates/plan_number_format.h"
#include "risk/risk.h"
#include "risk/texts/risk_calendar_texts.h"
#include "risk/texts/risk_number_texts.h"
#include "risk/risk_plan.h"
#include "risk/texts/risk_text_forms.h"
#include "risk/string_ids.h"

namespace quel {

RiskCalendarEditor::RiskCalendarEditor(CRisk& risk, IRiskPlan& plan, const IRiskCalendarDates& dates)
    : risk_(risk), plan_(plan), dates_(dates) {}

std::vector<CRiskCalendar>& RiskCalendarEditor::Entries() { return risk_.m_lstCalendar; }

// A line outside the list means no selection (-1). The range comes from lines_, so after a change
// to the entries the lines have to be rebuilt first.
void RiskCalendarEditor::SetSelection(int line) {
  selection_ = line >= 0 && line < static_cast<int>(lines_.size()) ? line : -1;
}

void RiskCalendarEditor::FillCalendarControls() {
  riskOn_ = risk_.m_bRiskOn != 0;
  distributionText_ = FormatDistribution(risk_, true);
  const int selected = selection_;
  lines_.clear();
  for (const CRiskCalendar& entry : Entries()) lines_.push_back(FormatList(entry, &plan_));
  SetSelection(selected);
}

// Returns false in every case so that a caller can return the call itself. With message 0 only the
// focus is set and nothing is shown.
bool RiskCalendarEditor::Fail(RiskCalendarField field, unsigned message) {
  focus_ = field;
  if (message != 0) plan_.ShowRiskMessage(LoadResString(message));
  return false;
}

bool RiskCalendarEditor::ReadDateField(const std::string& text, bool finish, RiskCalendarField field,
                                       std::string& dateText) {
  int date = 0;
  if (!dates_.ParseDate(text, date, finish)) return Fail(field, 0);
  // Date 0 stands for no date: it succeeds with empty text, and the caller decides whether that is
  // allowed.
  dateText = date != 0 ? dates_.FormatDate(date, finish) : std::string();
  return true;
}

bool RiskCalendarEditor::ReadCalendarEntry(CRiskCalendar& entry) {
  // Filled as a copy and assigned at the end, so a failure halfway leaves the caller's entry
  // untouched.
  CRiskCalendar read = entry;
  read.m_nApplyTo = fields_.applyTo == 0 ? 0 : 1;
  std::string from;
  std::string to;
  if (!ReadDateField(fields_.fromDate, false, RiskCalendarField::FromDate, from)) return false;
  if (!ReadDateField(fields_.toDate, true, RiskCalendarField::ToDate, to)) return false;
  // A block size of 0 or below becomes 1.
  read.m_nRangeLength = std::max(1, ParseIntPrefix(fields_.blockSize));
  // Typed as a percentage and kept as a fraction: 25 becomes 0.25, and 150 is limited to 1.
  read.m_dProbability = std::clamp(RiskParseNumber(&plan_, fields_.probability) / 100.0, 0.0, 1.0);
  if (from.empty()) return Fail(RiskCalendarField::FromDate, kStrEnterStartDate);
  if (to.empty()) return Fail(RiskCalendarField::ToDate, kStrEnterFinishDate);
  // The text is tested, not the number, so a typed 0 is a valid probability.
  if (fields_.probability.empty()) return Fail(RiskCalendarField::Probability, kStrEnterProbability);
  read.m_strFromDate = std::move(from);
  read.m_strToDate = std::move(to);
  entry = std::move(read);
  focus_ = RiskCalendarField::None;
  return true;
}

void RiskCalendarEditor::AddCalendarEntry() {
  CRiskCalendar entry;
  if (!ReadCalendarEntry(entry)) return;
  const int selected = selection_;
  std::vector<CRiskCalendar>& entries = Entries();
  if (selected < 0) {
    entries.push_back(std::move(entry));
  } else {
    entries.insert(entries.begin() + selected, std::move(entry));
  }
  FillCalendarControls();
  // Without a selection the entry was appended, yet the first line is the one selected.
  SetSelection(selected < 0 ? 0 : selected);
}

void RiskCalendarEditor::DeleteCalendarEntry() {
  if (selection_ < 0) return;
  const int deleted = selection_;
  std::vector<CRiskCalendar>& entries = Entries();
  entries.erase(entries.begin() + deleted);
  FillCalendarControls();
  SetSelection(deleted < static_cast<int>(lines_.size()) ? deleted : deleted - 1);
  const bool wasFilling = filling_;
  // While this is set OnFieldChanged returns at once, so changes reported during the fill are not
  // written back as edits. The earlier value is restored afterwards, which keeps an outer fill in
  // force.
  filling_ = true;
  if (selection_ >= 0) ShowCalendarEntry();
  filling_ = wasFilling;
}

void RiskCalendarEditor::MoveCalendarEntryUp() {
  if (selection_ < 1) return;
  const int moved = selection_;
  std::swap(Entries()[static_cast<std::size_t>(moved)], Entries()[static_cast<std::size_t>(moved - 1)]);
  FillCalendarControls();
  // The selection follows the moved entry, not the line it was on.
  SetSelection(moved - 1);
}

void RiskCalendarEditor::MoveCalendarEntryDown() {
  if (selection_ < 0 || selection_ + 1 >= static_cast<int>(Entries().size())) return;
  const int moved = selection_;
  std::swap(Entries()[static_cast<std::size_t>(moved)], Entries()[static_cast<std::size_t>(moved + 1)]);
  FillCalendarControls();
  SetSelection(moved + 1);
  ShowCalendarEntry();
}

void RiskCalendarEditor::UpdateCalendarEntry() {
  if (selection_ < 0) return;
  CRiskCalendar entry;
  if (!ReadCalendarEntry(entry)) return;
  Entries()[static_cast<std::size_t>(selection_)] = entry;
  lines_[static_cast<std::size_t>(selection_)] = FormatList(entry, &plan_);
  // The distribution text is built from the whole risk, so a change to one entry can alter it.
  distributionText_ = FormatDistribution(risk_, true);
}

// Null stands for the selected entry; with no selection either, the fields stay as they are.
void RiskCalendarEditor::ShowCalendarEntry(const CRiskCalendar* entry) {
  if (entry == nullptr) {
    if (selection_ < 0) return;
    entry = &Entries()[static_cast<std::size_t>(selection_)];
  }
  int from = 0;
  int to = 0;
  // The stored text is parsed and formatted anew; text that cannot be read as a date shows as an
  // empty field.
  fields_.fromDate = dates_.ParseDate(entry->m_strFromDate, from, false) ? dates_.FormatDate(from, false) : "";
  fields_.toDate = dates_.ParseDate(entry->m_strToDate, to, true) ? dates_.FormatDate(to, true) : "";
  fields_.applyTo = entry->m_nApplyTo == 0 ? 0 : 1;
  fields_.blockSize = Format("%d", entry->m_nRangeLength);
  fields_.probability = RiskNumberFormat(&plan_).FormatDecimalTrimmed(entry->m_dProbability * 100.0);
}

void RiskCalendarEditor::OnFieldChanged(RiskCalendarField field) {
  if (filling_) return;
  if (field == RiskCalendarField::FromDate || field == RiskCalendarField::ToDate) {
    const std::string& text = field == RiskCalendarField::FromDate ? fields_.fromDate : fields_.toDate;
    int date = 0;
    // A date that cannot be read yet, as while it is being typed, is passed over quietly; going on
    // would make ReadCalendarEntry fail and set the focus.
    if (!dates_.ParseDate(text, date, field == RiskCalendarField::ToDate)) return;
  }
  UpdateCalendarEntry();
}

}  // namespace quel
