#pragma once
// The tables of the stand-in's database, one per Open Plan object, with
// columns named by what they hold (activity fields by Open Plan's field
// codes: act_id, rem_dur, user_chr01 ...). Dates are ISO texts
// ("2024-03-05", or with "T13:30:00" for a time of day), NULL when not set;
// durations and lags are Open Plan's duration texts ("5d", "90t").
#include <string>
#include <string_view>
#include <vector>

namespace quel::openplan {

class OpenPlanDb;

// Creates the tables a new database lacks.
void CreateOpenPlanSchema(OpenPlanDb& db);
// Throws OpenPlanSqlError when the file is not a database of these tables.
void CheckOpenPlanSchema(OpenPlanDb& db);

// The columns of a table a fixture may fill, in table order; empty for a
// table the schema does not have.
const std::vector<std::string>& OpenPlanTableColumns(std::string_view table);

// Whether `code` is one of the activity user fields USER_CHR01 ... USER_NUM10
// (any case); its column name ("user_num03") in `column`.
bool OpenPlanUserFieldColumn(std::string_view code, std::string& column);

}  // namespace quel::openplan
