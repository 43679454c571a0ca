/*
 * Keeps the profiled sub-resource amounts in one flat row-by-row array whose rows are owned by
 * entries through their negative codes. The table and the entries' codes must change together:
 * adding a row hands out the next code, and removing one renumbers the entries of the whole plan.
 * Reads go from a date to a period, from a code to a row, and then to one value. Loading from text
 * checks every field before it binds entries to rows, so a refused text leaves no entry pointing
 * into the table.
 */
#include "model/resources/sub_resource_profiles.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstddef>

#include "core/dates/number_conversion.h"
#include "model/records/plan_records.h"
#include "model/records/resource_record.h"

namespace quel {

namespace {

constexpr char kSeparator = '|';

std::size_t Size(int n) { return static_cast<std::size_t>(n); }

// The fields are views into the text, so it must outlive them. Empty fields in the middle are kept
// and later fail as numbers; only one empty field at the end is dropped.
std::vector<std::string_view> SplitFields(std::string_view text) {
  std::vector<std::string_view> fields;
  std::size_t from = 0;
  while (true) {
    const std::size_t at = text.find(kSeparator, from);
    fields.push_back(text.substr(from, at == std::string_view::npos ? std::string_view::npos : at - from));
    if (at == std::string_view::npos) break;
    from = at + 1;
  }
  // A separator after the last field is tolerated.
  if (fields.size() > 1 && fields.back().empty()) fields.pop_back();
  return fields;
}

// The number must fill the field apart from surrounding spaces; an empty field, trailing
// characters or a value too large for long long are refused.
bool ReadInt(std::string_view field, long long& value) {
  while (!field.empty() && field.front() == ' ') field.remove_prefix(1);
  while (!field.empty() && field.back() == ' ') field.remove_suffix(1);
  const auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), value);
  return error == std::errc() && end == field.data() + field.size() && !field.empty();
}

// Like ReadInt, accepts only a field used up to its end, trailing spaces aside, and also refuses
// infinities and NaN.
bool ReadValue(std::string_view field, double& value) {
  std::size_t used = 0;
  value = ParseDoublePrefix(field, &used);
  while (used < field.size() && field[used] == ' ') ++used;
  return used != 0 && used == field.size() && std::isfinite(value);
}

// Every profiled entry of the plan made constant.
bool MakeAllConstant(PlanRecords& records) {
  bool any = false;
  // Only codes that name a row are reset, so an entry whose Code is a risk index keeps it. The
  // rows themselves are left for the caller to drop.
  records.Resources().ForEach([&](CResource& resource) {
    for (CSubResourceEntry& entry : resource.SubResources) {
      if (!IsProfiledSubResourceCode(entry.Code)) continue;
      entry.Code = kSubResourceConstant;
      any = true;
    }
  });
  return any;
}

}  // namespace

int SubResourceProfiles::FindProfilePeriod(int date) const {
  if (periodCount_ <= 0) return 0;
  // The end of the axis, stored after the last start, is left out of the search, so dates at or
  // beyond it fall into the last period.
  const auto starts = std::span<const int>(dates_).first(Size(periodCount_));
  // The last start not after the date; before the first start: period 0.
  const auto after = std::upper_bound(starts.begin(), starts.end(), date);
  if (after == starts.begin()) return 0;
  // With starts 0, 10, 20 and date 15, the first later start is 20 at position 2, which gives
  // period 1. Date 10 gives 1 as well.
  return static_cast<int>(after - starts.begin()) - 1;
}

// Code -2 is row 0 and -4 is row 2. Constant amounts, risk indexes and codes beyond the last row
// all give -1, which callers treat as no row.
int SubResourceProfiles::RowOf(int code) const {
  if (!IsProfiledSubResourceCode(code)) return -1;
  const int row = ProfileRowOfSubResourceCode(code);
  return row < rowCount_ ? row : -1;
}

double SubResourceProfiles::GetProfileValue(int code, int period) const {
  const int row = RowOf(code);
  if (row < 0 || period < 0 || period >= periodCount_) return 0.0;
  // Rows lie end to end, each periodCount_ wide: with 3 periods, row 1 and period 2 are at offset
  // 5.
  return values_[Size(row) * Size(periodCount_) + Size(period)];
}

double SubResourceProfiles::GetSubResourceAmount(const CSubResourceEntry& entry, int period) const {
  // An entry that carries a risk index is not profiled, so it too answers with its Amount.
  return IsProfiledSubResourceCode(entry.Code) ? GetProfileValue(entry.Code, period) : entry.Amount;
}

bool SubResourceProfiles::SetSubResourceProfileValue(const CSubResourceEntry& entry, int period, double value) {
  const int row = RowOf(entry.Code);
  if (row < 0 || period < 0 || period >= periodCount_) return false;
  values_[Size(row) * Size(periodCount_) + Size(period)] = value;
  return true;
}

void SubResourceProfiles::SetPeriodStarts(std::span<const int> starts, int axisLength) {
  const int newCount = static_cast<int>(starts.size());
  // The new values are built aside because the old ones can only be read with the old row width.
  std::vector<double> values(Size(rowCount_) * Size(newCount), 0.0);
  for (int row = 0; row < rowCount_; ++row) {
    for (int p = 0; p < newCount; ++p) {
      // Going from 2 to 4 periods turns a row 5, 7 into 5, 7, 7, 7; going to 1 keeps just the 5.
      // With no earlier periods the index is -1 and the values stay 0.
      const int from = std::min(p, periodCount_ - 1);
      if (from >= 0) values[Size(row) * Size(newCount) + Size(p)] = values_[Size(row) * Size(periodCount_) + Size(from)];
    }
  }
  dates_.assign(starts.begin(), starts.end());
  // The dates are either empty or one longer than the period count; FindProfilePeriod and
  // ConvertDates rely on this.
  if (newCount > 0) dates_.push_back(axisLength);
  periodCount_ = newCount;
  values_ = std::move(values);
}

void SubResourceProfiles::AddSubResourceProfile(CSubResourceEntry& entry) {
  if (IsProfiledSubResourceCode(entry.Code)) return;
  // The code is taken before the count goes up, so it names the row appended next: with 2 rows
  // present it is -4. Adding at the end leaves the other codes valid.
  entry.Code = SubResourceCodeOfProfileRow(rowCount_);
  values_.insert(values_.end(), Size(periodCount_), entry.Amount);
  ++rowCount_;
}

void SubResourceProfiles::RemoveSubResourceProfile(PlanRecords& records, CSubResourceEntry& entry) {
  const int row = RowOf(entry.Code);
  if (row < 0) return;
  // Saved because the entry's Code is reset before the walk below, which needs the old code to
  // tell which rows came later.
  const int removedCode = entry.Code;
  const auto first = values_.begin() + static_cast<std::ptrdiff_t>(Size(row) * Size(periodCount_));
  values_.erase(first, first + periodCount_);
  --rowCount_;
  entry.Code = kSubResourceConstant;
  // Later rows have lower codes, so each rises by one: when row 1 (-3) goes, -4 becomes -3 and -2
  // stays. The removed entry is already constant and is skipped.
  records.Resources().ForEach([&](CResource& resource) {
    for (CSubResourceEntry& other : resource.SubResources)
      if (IsProfiledSubResourceCode(other.Code) && other.Code < removedCode) ++other.Code;
  });
  // Swapping with an empty vector gives the memory back, which clear() need not do. The periods
  // stay for rows added later.
  if (rowCount_ == 0) std::vector<double>().swap(values_);
}

// Periods and their dates survive, unlike in Clear, so new profiles can be added at once.
bool SubResourceProfiles::ClearAllSubResourceProfiles(PlanRecords& records) {
  const bool any = MakeAllConstant(records);
  rowCount_ = 0;
  std::vector<double>().swap(values_);
  return any;
}

void SubResourceProfiles::Clear() {
  periodCount_ = 0;
  rowCount_ = 0;
  dates_.clear();
  values_.clear();
}

std::string SubResourceProfiles::ProfilesToText(const PlanRecords& records) const {
  std::string text = std::to_string(rowCount_) + kSeparator + std::to_string(periodCount_);
  const auto add = [&](const std::string& field) {
    text += kSeparator;
    text += field;
  };
  for (int i = 0; i < records.GetResourceCount(); ++i) {
    const CResource& resource = *records.GetResource(i);
    for (int j = 0; j < resource.SubResourceCount(); ++j) {
      const int code = resource.SubResources[Size(j)].Code;
      // An entry whose code names no row is left out, since its triple would be refused on
      // reading.
      if (RowOf(code) < 0) continue;
      add(std::to_string(i));
      add(std::to_string(j));
      add(std::to_string(-code));
    }
  }
  // Only the starts are written; the end of the axis is supplied again by the caller of
  // ProfilesFromText.
  for (int p = 0; p < periodCount_; ++p) add(std::to_string(dates_[Size(p)]));
  for (const double value : values_) add(FormatDouble(value));
  return text;
}

bool SubResourceProfiles::ProfilesFromText(std::string_view text, int resourceBase, PlanRecords& records,
                                           int axisLength) {
  Clear();
  // Clear leaves the entries' codes alone, so they are reset here, before any return; otherwise
  // they would name rows that are gone. This covers resources below resourceBase too.
  MakeAllConstant(records);
  if (text.empty()) return true;
  const std::vector<std::string_view> fields = SplitFields(text);
  long long rows = 0;
  long long periods = 0;
  if (fields.size() < 2 || !ReadInt(fields[0], rows) || !ReadInt(fields[1], periods)) return false;
  if (rows < 0 || periods < 0 || periods > axisLength) return false;
  if (periods == 0) return true;
  // Each row belongs to one sub-resource entry, so no more rows than entries.
  long long entries = 0;
  records.Resources().ForEach([&](const CResource& resource) { entries += resource.SubResourceCount(); });
  if (rows > entries) return false;
  // Two counts, three fields per row, the starts and the values: 2 rows and 3 periods need 2 + 6 +
  // 3 + 6 = 17. The exact match keeps every field index below within range.
  const long long expected = 2 + 3 * rows + periods + rows * periods;
  if (static_cast<long long>(fields.size()) != expected) return false;

  // Check everything before anything of the plan changes.
  struct Binding {
    int resource;
    int entry;
    int code;
  };
  std::vector<Binding> bindings;
  std::vector<bool> rowTaken(static_cast<std::size_t>(rows), false);
  for (long long k = 0; k < rows; ++k) {
    long long resource = 0, entry = 0, minusCode = 0;
    if (!ReadInt(fields[Size(static_cast<int>(3 * k + 2))], resource) ||
        !ReadInt(fields[Size(static_cast<int>(3 * k + 3))], entry) ||
        !ReadInt(fields[Size(static_cast<int>(3 * k + 4))], minusCode))
      return false;
    resource += resourceBase;
    const CResource* record = resource >= 0 && resource < records.GetResourceCount()
                                  ? records.GetResource(static_cast<int>(resource))
                                  : nullptr;
    if (record == nullptr || entry < 0 || entry >= record->SubResourceCount()) return false;
    // Codes are stored positive, so 3 rows allow 2, 3 and 4. As there are as many triples as rows
    // and none may repeat a code, every row ends up with exactly one owner.
    if (minusCode < 2 || minusCode > rows + 1) return false;
    const auto row = static_cast<std::size_t>(minusCode - 2);
    if (rowTaken[row]) return false;
    rowTaken[row] = true;
    // An entry bound twice would keep only the last code and leave a row without an owner.
    for (const Binding& other : bindings)
      if (other.resource == resource && other.entry == entry) return false;
    bindings.push_back({static_cast<int>(resource), static_cast<int>(entry), static_cast<int>(-minusCode)});
  }
  const std::size_t dateField = Size(static_cast<int>(3 * rows + 2));
  std::vector<int> dates;
  for (long long p = 0; p < periods; ++p) {
    long long date = 0;
    if (!ReadInt(fields[dateField + static_cast<std::size_t>(p)], date)) return false;
    // Starts may be equal but not descend, because FindProfilePeriod searches them as a sorted
    // range.
    if (date < 0 || date > axisLength || (!dates.empty() && date < dates.back())) return false;
    dates.push_back(static_cast<int>(date));
  }
  const std::size_t valueField = dateField + static_cast<std::size_t>(periods);
  std::vector<double> values(static_cast<std::size_t>(rows * periods));
  for (std::size_t v = 0; v < values.size(); ++v)
    if (!ReadValue(fields[valueField + v], values[v])) return false;

  // Nothing can be refused from here on, so the codes and the table change together.
  for (const Binding& binding : bindings)
    records.GetResource(binding.resource)->SubResources[Size(binding.entry)].Code = binding.code;
  periodCount_ = static_cast<int>(periods);
  rowCount_ = static_cast<int>(rows);
  dates_ = std::move(dates);
  dates_.push_back(axisLength);
  values_ = std::move(values);
  return true;
}

// The values stay with their periods, so the mapping must keep the starts in ascending order.
void SubResourceProfiles::ConvertDates(const std::function<int(int)>& mapping, int axisLength) {
  // Without periods there are no dates at all, not even the end that is written below.
  if (periodCount_ == 0) return;
  for (int p = 0; p < periodCount_; ++p) dates_[Size(p)] = mapping(dates_[Size(p)]);
  dates_[Size(periodCount_)] = axisLength;
}

}  // namespace quel
