#pragma once
// The plan's table of sub-resource amount profiles. A sub-resource amount
// (how many units of a sub-resource one unit of its parent holds) may
// change over time: the plan keeps one set of profile periods shared by
// every profiled amount and one row of values per profiled amount.
//
// Periods: P periods, period p running from Dates()[p] to Dates()[p+1] - 1;
// Dates() holds P + 1 plan times, the last one the end of the time axis.
// Rows: row r belongs to the one sub-resource entry whose Code is -(r + 2)
// (resource_record.h); the table keeps those codes dense when a row goes.
//
// The plan file stores the table as one text (ToText, FromText); a text
// whose counts or indexes do not fit the plan is refused as a whole.
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace quel {

class PlanRecords;
struct CSubResourceEntry;

class SubResourceProfiles {
 public:
  int GetPeriodCount() const { return periodCount_; }
  int GetRowCount() const { return rowCount_; }
  // P + 1 dates, or none while the table has no periods.
  std::span<const int> GetDates() const { return dates_; }
  // R x P values, row by row.
  std::span<const double> GetValues() const { return values_; }
  // Profiles matter only when the table has periods and rows and the plan
  // has resources.
  bool IsInUse(int resourceCount) const { return periodCount_ > 0 && rowCount_ > 0 && resourceCount > 0; }

  // The period that holds the date: dates before the first period belong
  // to the first, dates from the last period's start on to the last. 0 when
  // the table has no periods.
  int FindProfilePeriod(int date) const;
  // The value of the row named by a profiled code in the period; 0 for a
  // code or period outside the table.
  double GetProfileValue(int code, int period) const;
  // The entry's amount in the period: its profile value when profiled, else
  // its constant Amount.
  double GetSubResourceAmount(const CSubResourceEntry& entry, int period) const;
  // Sets the entry's value in the period; false (nothing changed) when the
  // entry is not profiled or the period is outside the table.
  bool SetSubResourceProfileValue(const CSubResourceEntry& entry, int period, double value);

  // Replaces the periods by periods starting at the given ascending dates,
  // the last one running to the end of the axis. Rows keep their values by
  // period position; added periods repeat a row's last value.
  void SetPeriodStarts(std::span<const int> starts, int axisLength);

  // Makes the entry's amount profiled: a new row whose values all equal its
  // constant Amount. An entry already profiled is left alone. The caller
  // removes a risk on the amount first (the entry must not hold one).
  void AddSubResourceProfile(CSubResourceEntry& entry);
  // Makes the entry's amount constant again: its row goes, its Code becomes
  // -1 and every entry of the plan naming a later row moves up one row. An
  // entry that is not profiled is left alone.
  void RemoveSubResourceProfile(PlanRecords& records, CSubResourceEntry& entry);
  // Makes every profiled entry of the plan constant and empties the rows;
  // true when any entry was profiled.
  bool ClearAllSubResourceProfiles(PlanRecords& records);
  // Empties the table (periods and rows) without touching any entry.
  void Clear();

  // The text form: '|'-separated R; P; for every resource i and each of
  // its profiled entries j the triple i, j, -Code; the P period starts;
  // the R x P values row by row, each as "%f".
  std::string ProfilesToText(const PlanRecords& records) const;
  // Reads the text form, resource indexes counted from resourceBase (a plan
  // merged in after others). The table is emptied first. A text whose
  // counts, indexes, codes or dates do not fit the plan is refused: false,
  // and the table stays empty with every profiled entry made constant. An
  // empty text or one with no periods gives an empty table (true).
  bool ProfilesFromText(std::string_view text, int resourceBase, PlanRecords& records, int axisLength);

  // Moves every date of the table through the mapping (a change of the
  // plan's planning units); the end of the axis becomes axisLength.
  void ConvertDates(const std::function<int(int)>& mapping, int axisLength);

 private:
  int RowOf(int code) const;

  int periodCount_ = 0;
  int rowCount_ = 0;
  std::vector<int> dates_;
  std::vector<double> values_;
};

}  // namespace quel
