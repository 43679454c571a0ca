#pragma once
// The column readers of the database import: a column the row lacks, or a
// NULL, gives the reader's default; numbers stored as texts are read as
// stored numbers.
#include <string>
#include <string_view>

#include "core/dates/ole_date_time.h"

namespace quel {

class CBrenmoDoc;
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
// The low 16 bits as a signed number: a stored true gives -1.
int GetShortColumn(const Recordset& rows, std::string_view column, int fallback);
// The date and time as plan time (the hour's period at 24 or 96 periods per
// day); 0 when missing, NULL or off the plan's time axis.
int GetDateColumn(const Recordset& rows, std::string_view column, const CBrenmoDoc& plan);
// The time of day as a period of the plan's day: the hour at 24, the
// quarter hour at 96, 0 in a day plan (and when missing or NULL).
int GetTimeOfDayColumn(const Recordset& rows, std::string_view column, int subUnitsPerDay);

}  // namespace quel
