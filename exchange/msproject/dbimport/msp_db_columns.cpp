/*
 * Reads typed values from the current row of a recordset. Every reader starts at ValueOf, which
 * folds a missing column, the end of the rows, NULL and an empty value into one null pointer.
 * NumberOf then brings numbers, booleans, dates and numeric texts to a double, which each reader
 * rounds, limits or formats for its own type. The two plan time readers build on
 * GetDateTimeColumn. An unusable value ends in a default, not an error.
 */
#include "exchange/msproject/dbimport/msp_db_columns.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include "core/dates/number_conversion.h"
#include "core/text_format.h"
#include "document/brenmo_doc.h"
#include "exchange/msproject/database/record_source.h"
#include "model/dates/plan_dates.h"

namespace quel {
namespace {

// The pointer is not owned and refers to the current row's value, so it must be used before the
// recordset moves.
const Variant* ValueOf(const Recordset& rows, std::string_view column) {
  if (rows.IsEOF() || !rows.HasField(column)) return nullptr;
  const Variant& value = rows.GetField(column);
  return value.BaseType() == VT_NULL || value.BaseType() == VT_EMPTY ? nullptr : &value;
}

// False means there is no usable number: a type not listed, a text that does not parse, or an
// infinite or NaN value.
bool NumberOf(const Variant& value, double& number) {
  switch (value.BaseType()) {
    case VT_I2:
    case VT_I4:
    case VT_BOOL:
    case VT_CY: number = static_cast<double>(value.IntValue()); return true;
    case VT_R4:
    case VT_R8:
    case VT_DATE: number = value.RealValue(); return std::isfinite(number);
    case VT_BSTR: return ParseStoredDouble(value.TextValue(), number) && std::isfinite(number);
    default: return false;
  }
}

}  // namespace

bool IsNullColumn(const Recordset& rows, std::string_view column) { return ValueOf(rows, column) == nullptr; }

long GetLongColumn(const Recordset& rows, std::string_view column, long fallback) {
  const Variant* value = ValueOf(rows, column);
  double number = 0;
  if (value == nullptr || !NumberOf(*value, number)) return fallback;
  number = std::round(number);
  // The range is tested before the cast because converting a double that does not fit is
  // undefined. The limits are those of 32 bits even where long is wider.
  if (number < std::numeric_limits<std::int32_t>::min() || number > std::numeric_limits<std::int32_t>::max())
    return fallback;
  return static_cast<long>(number);
}

double GetDoubleColumn(const Recordset& rows, std::string_view column, double fallback) {
  const Variant* value = ValueOf(rows, column);
  double number = 0;
  return value != nullptr && NumberOf(*value, number) ? number : fallback;
}

bool GetBoolColumn(const Recordset& rows, std::string_view column, bool fallback) {
  const Variant* value = ValueOf(rows, column);
  double number = 0;
  return value != nullptr && NumberOf(*value, number) ? number != 0 : fallback;
}

std::string GetStringColumn(const Recordset& rows, std::string_view column, std::string_view fallback) {
  const Variant* value = ValueOf(rows, column);
  if (value == nullptr) return std::string(fallback);
  if (value->BaseType() == VT_BSTR) return value->TextValue();
  double number = 0;
  if (!NumberOf(*value, number)) return std::string(fallback);
  // Ids and counts keep every digit.
  if (std::fabs(number) < 9.0e15 && number == std::trunc(number))
    return Format("%lld", static_cast<long long>(number));
  return Format("%.15g", number);
}

OleDateTime GetDateTimeColumn(const Recordset& rows, std::string_view column) {
  const Variant* value = ValueOf(rows, column);
  double number = 0;
  if (value == nullptr || !NumberOf(*value, number)) return OleDateTime::Null();
  return OleDateTime(number);
}

int GetShortColumn(const Recordset& rows, std::string_view column, int fallback) {
  const Variant* value = ValueOf(rows, column);
  double number = 0;
  if (value == nullptr || !NumberOf(*value, number)) return fallback;
  number = std::round(number);
  // Written as a negated comparison so that NaN is refused as well.
  if (!(std::fabs(number) < 9.0e15)) return fallback;
  // Masking wraps the value instead of refusing it: 65535 gives -1 and 40000 gives -25536.
  return static_cast<std::int16_t>(static_cast<std::uint16_t>(static_cast<std::int64_t>(number) & 0xFFFF));
}

int GetDateColumn(const Recordset& rows, std::string_view column, const CBrenmoDoc& plan) {
  const OleDateTime value = GetDateTimeColumn(rows, column);
  if (!value.IsValid()) return 0;
  const int perDay = plan.GetSubUnitsPerDay();
  // Sub-units count from 1 here, and 0 stands for the whole day. 13:20 gives 14 at 24 periods and
  // 13 * 4 + 1 + 1 = 54 at 96.
  int subUnit = 0;
  if (perDay == 24) subUnit = value.GetHour() + 1;
  if (perDay == 96) subUnit = value.GetHour() * 4 + value.GetMinute() / 15 + 1;
  int date = 0;
  if (!plan.GetDates().PartsToDateChecked(value.GetYear(), value.GetMonth(), value.GetDay(), subUnit, date)) return 0;
  return date;
}

// Counts periods from 0, one less than the sub-unit in GetDateColumn: 13:20 gives 13 or 53. A
// missing value looks like midnight, so a caller that must tell them apart asks IsNullColumn
// first, as ReadMspShiftPeriods does.
int GetTimeOfDayColumn(const Recordset& rows, std::string_view column, int subUnitsPerDay) {
  const OleDateTime value = GetDateTimeColumn(rows, column);
  if (!value.IsValid()) return 0;
  if (subUnitsPerDay == 24) return value.GetHour();
  if (subUnitsPerDay == 96) return value.GetHour() * 4 + value.GetMinute() / 15;
  return 0;
}

}  // namespace quel
