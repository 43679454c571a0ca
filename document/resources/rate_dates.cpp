// The escalation dates grid and the rebuild of the escalation table.
#include "document/resources/rate_dates.h"

#include <algorithm>

#include "core/application_context.h"
#include "core/prompt.h"
#include "core/resource_strings.h"
#include "core/string_ids.h"
#include "document/brenmo_doc.h"
#include "document/string_ids.h"
#include "model/records/plan_records.h"
#include "model/records/resource_record.h"
#include "model/resources/sub_resource_profiles.h"

namespace quel {

namespace {

// Every escalated sub-resource entry, in resource order and entry order.
std::vector<CSubResourceEntry*> EscalatedEntries(CBrenmoDoc& document) {
  // The pointers lead into the resources' own lists and hold only while those lists do not change.
  // Their order is the row order of the value tables in CRateDates::Apply.
  std::vector<CSubResourceEntry*> entries;
  for (int r = 0; r < document.GetRecords().GetResourceCount(); ++r) {
    for (CSubResourceEntry& entry : document.GetResource(r)->SubResources) {
      if (IsProfiledSubResourceCode(entry.Code)) entries.push_back(&entry);
    }
  }
  return entries;
}

}  // namespace

// Fills a row with its initial value, then lets each date that was there before overwrite the rest
// of the row from its place on. Old dates 0, 100, 200 with values 5, 6, 7 and new dates 0, 150,
// 200 give 5, 5, 7. The new dates must ascend, or a later step would overwrite the wrong columns.
std::vector<double> RebuildEscalationValues(const std::vector<int>& oldDates, const std::vector<double>& oldValues,
                                            const std::vector<int>& newDates, const std::vector<double>& initials) {
  const std::size_t rows = initials.size();
  const std::size_t oldN = oldDates.size();
  const std::size_t newN = newDates.size();
  std::vector<double> values(rows * newN, 0.0);
  for (std::size_t r = 0; r < rows; ++r) {
    // True when the old table holds the whole row: with 3 old dates and 6 values, rows 0 and 1 are
    // there and row 2 uses its entry in the initials.
    const bool hasOld = oldN > 0 && (r + 1) * oldN <= oldValues.size();
    const double initial = hasOld ? oldValues[r * oldN] : initials[r];
    std::fill_n(values.begin() + static_cast<std::ptrdiff_t>(r * newN), newN, initial);
    if (!hasOld) continue;
    for (std::size_t k = 1; k < newN; ++k) {
      // Starts after the initial date, which the fill has already handled. The check on hasOld
      // above ensures that there is a first element to step over.
      const auto found = std::find(oldDates.begin() + 1, oldDates.end(), newDates[k]);
      if (found == oldDates.end()) continue;
      const std::size_t j = static_cast<std::size_t>(found - oldDates.begin());
      for (std::size_t kk = k; kk < newN; ++kk) values[r * newN + kk] = oldValues[r * oldN + j];
    }
  }
  return values;
}

// The hook holds this object's address, so the object must stay in place as long as its grid can
// call back.
CRateDates::CRateDates(CBrenmoDoc& document) : document_(document) {
  cells_.SetValidateEditHook([this](int row, int column, const std::string& text) {
    return ValidateEdit(row, column, text);
  });
}

void CRateDates::Initialise() {
  const SubResourceProfiles& profiles = document_.GetProfiles();
  const auto dates = profiles.GetDates();
  const int periods = profiles.GetPeriodCount();
  // The initial period has no row, since its date cannot be edited: three periods give two date
  // rows, with the date of period 1 in row 0.
  cells_.SetSize(std::max(periods - 1, 0), 1);
  for (int m = 1; m < periods; ++m)
    cells_.SetItemText(m - 1, 0, document_.FormatDate(dates[static_cast<std::size_t>(m)], false));
  AddEntryRow();
}

// Keeps the last row an empty entry row, which both ValidateEdit and Apply count on when they set
// it apart from the dates.
void CRateDates::AddEntryRow() { cells_.SetRowCount(cells_.RowCount() + 1); }

bool CRateDates::ValidateEdit(int row, int column, const std::string& text) {
  if (column != 0 || row < 0 || row >= cells_.RowCount()) return false;
  const bool entryRow = row == cells_.RowCount() - 1;
  if (text == kDeleteRowText) {
    // The entry row cannot be deleted, or the last date would be taken for it.
    if (entryRow) return false;
    cells_.DeleteRow(row);
    return true;
  }
  int date = 0;
  // 0 stands for the initial period, so a date must lie above it.
  if (!document_.ParseDate(text, date) || date <= 0) return false;
  cells_.SetItemText(row, 0, document_.FormatDate(date, false));
  // The row just filled has become a date row and a fresh entry row goes below it.
  if (entryRow) AddEntryRow();
  return true;
}

// Edits stay in the grid until this runs; it reads the old table in full, replaces the periods and
// then writes the new values.
bool CRateDates::Apply() {
  SubResourceProfiles& profiles = document_.GetProfiles();
  const int dateRows = cells_.RowCount() - 1;
  if (dateRows <= 0) {
    // The plan has no dates to lose, so there is nothing to ask.
    if (profiles.GetPeriodCount() <= 1) return true;
    PromptRequest request;
    request.text = LoadResString(kStrRemoveAllRateDates);
    request.caption = LoadResString(kStrApplicationTitle);
    request.buttons = PromptButtons::YesNo;
    request.icon = PromptIcon::Question;
    request.defaultResult = PromptResult::No;
    if (document_.Context().Prompt().Ask(request).result != PromptResult::Yes) return false;
    document_.ClearAllSubResourceProfiles();
    profiles.Clear();
    return true;
  }
  std::vector<int> newDates{0};
  for (int row = 0; row < dateRows; ++row) {
    int date = 0;
    // A row whose text is not a usable date is left out of the new table.
    if (document_.ParseDate(cells_.GetItemText(row, 0), date) && date > 0) newDates.push_back(date);
  }
  // Rows may be typed in any order, while RebuildEscalationValues carries values forward in date
  // order. The initial 0 stays outside the sort.
  std::sort(newDates.begin() + 1, newDates.end());

  // The old table, row by row in the order of the rows' codes.
  const std::vector<CSubResourceEntry*> entries = EscalatedEntries(document_);
  const int oldN = profiles.GetPeriodCount();
  const auto dates = profiles.GetDates();
  // The profile dates run past the last period's start, so they are cut to one per period. They
  // are copied because the starts are about to be replaced.
  const std::size_t oldCount = std::min(static_cast<std::size_t>(std::max(oldN, 0)), dates.size());
  const std::vector<int> oldDates(dates.begin(), dates.begin() + static_cast<std::ptrdiff_t>(oldCount));
  std::vector<double> oldValues;
  std::vector<double> initials;
  oldValues.reserve(entries.size() * static_cast<std::size_t>(std::max(oldN, 0)));
  initials.reserve(entries.size());
  for (const CSubResourceEntry* entry : entries) {
    for (int m = 0; m < oldN; ++m) oldValues.push_back(document_.GetProfileValue(entry->Code, m));
    initials.push_back(entry->Amount);
  }
  const std::vector<double> values = RebuildEscalationValues(oldDates, oldValues, newDates, initials);
  // Comes after the old values are read and before the new ones are written, since the writes use
  // the new period numbers.
  profiles.SetPeriodStarts(newDates, document_.GetTimeAxisLength());
  const std::size_t newN = newDates.size();
  for (std::size_t e = 0; e < entries.size(); ++e) {
    for (std::size_t m = 0; m < newN; ++m)
      document_.SetSubResourceProfileValue(*entries[e], static_cast<int>(m), values[e * newN + m]);
  }
  return true;
}

}  // namespace quel
