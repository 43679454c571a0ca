#pragma once
// The column readers of the database import: a column the row lacks, or a
// NULL, gives the reader's default; numbers stored as texts are read as
// stored numbers.
#include <string>
#include <string_view>

#include "core/dates/ole_date_time.h"

namespace quel {

class Recordset;

// Project ids above this are refused: a larger one sizes no list.
inline constexpr long kMaxMspProjects = 10000;

long GetLongColumn(const Recordset& rows, std::string_view column, long fallback);
double GetDoubleColumn(const Recordset& rows, std::string_view column, double fallback);
bool GetBoolColumn(const Recordset& rows, std::string_view column, bool fallback);
std::string GetStringColumn(const Recordset& rows, std::string_view column, std::string_view fallback = "");
// Null status when missing or NULL.
OleDateTime GetDateTimeColumn(const Recordset& rows, std::string_view column);
bool IsNullColumn(const Recordset& rows, std::string_view column);

}  // namespace quel
