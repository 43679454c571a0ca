#include "exchange/msproject/dbimport/msp_db_columns.h"

#include <cmath>
#include <limits>

#include "core/dates/number_conversion.h"
#include "core/text_format.h"
#include "exchange/msproject/database/record_source.h"

namespace quel {
namespace {

const Variant* ValueOf(const Recordset& rows, std::string_view column) {
  if (rows.IsEOF() || !rows.HasField(column)) return nullptr;
  const Variant& value = rows.GetField(column);
  return value.BaseType() == VT_NULL || value.BaseType() == VT_EMPTY ? nullptr : &value;
}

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
  if (NumberOf(*value, number)) return Format("%g", number);
  return std::string(fallback);
}

OleDateTime GetDateTimeColumn(const Recordset& rows, std::string_view column) {
  const Variant* value = ValueOf(rows, column);
  double number = 0;
  if (value == nullptr || !NumberOf(*value, number)) return OleDateTime::Null();
  return OleDateTime(number);
}

}  // namespace quel
