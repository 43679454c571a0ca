/*
 * Creates the Open Plan tables, checks that a file holds the main ones and answers which columns a
 * table has. The layout is written down twice, as SQL for CreateOpenPlanSchema and as the name
 * lists in Tables, and the two must be changed together. The user field columns come from one
 * generator that feeds the SQL, the lists and the lookup by field code, so those three agree.
 */
#include "exchange/openplan/openplan_schema.h"

#include <map>

#include "core/text.h"
#include "exchange/openplan/openplan_sqlite.h"

namespace quel::openplan {
namespace {

// Builds 30 names, ten for each of three kinds, with two-digit numbers: 9 gives user_chr09 and 10
// gives user_chr10.
std::vector<std::string> UserFieldColumns() {
  std::vector<std::string> columns;
  for (const char* kind : {"user_chr", "user_dte", "user_num"})
    for (int n = 1; n <= 10; ++n) columns.push_back(kind + std::string(n < 10 ? "0" : "") + std::to_string(n));
  return columns;
}

// Built on the first call and kept until the program ends, so references into it may be held.
// std::less<> lets find take a string_view without making a string. The project_locks table has no
// entry here.
const std::map<std::string, std::vector<std::string>, std::less<>>& Tables() {
  static const std::map<std::string, std::vector<std::string>, std::less<>> tables = [] {
    std::map<std::string, std::vector<std::string>, std::less<>> t;
    t["users"] = {"user_id", "password_hash"};
    t["projects"] = {"name",           "description",     "title",      "calendar_set", "minutes_per_day",
                     "minutes_per_week", "minutes_per_month", "start_date", "status_date"};
    std::vector<std::string> activity = {"project",     "seq",         "act_id",      "description", "act_type",
                                         "early_start", "early_finish", "late_start",  "late_finish", "orig_dur",
                                         "base_start",  "base_finish",  "act_start",   "act_finish",  "rem_dur",
                                         "opt_dur",     "pes_dur",      "distribution", "calendar"};
    // The 30 user fields follow the 19 fixed columns, 49 in all, in the order ActivityTable
    // creates them.
    for (std::string& column : UserFieldColumns()) activity.push_back(std::move(column));
    t["activities"] = std::move(activity);
    t["relationships"] = {"project", "act_id", "seq", "pred_id", "lag", "rel_type"};
    t["assignments"] = {"project", "act_id", "seq", "category", "resource", "quantity"};
    t["cost_entries"] = {"project", "act_id", "seq", "resource", "kind", "unit_cost"};
    t["calendar_sets"] = {"name"};
    t["calendars"] = {"calendar_set", "seq", "name", "pattern"};
    t["periods"] = {"calendar_set", "calendar", "day", "seq", "start_min", "finish_min"};
    t["holidays"] = {"calendar_set", "calendar", "seq", "holiday"};
    return t;
  }();
  return tables;
}

// Of the user fields, user_num columns hold REAL and the others TEXT. The key keeps two activities
// of a project from having the same seq; act_id carries no such rule.
std::string ActivityTable() {
  std::string sql =
      "CREATE TABLE IF NOT EXISTS activities (project TEXT NOT NULL, seq INTEGER NOT NULL, act_id TEXT NOT NULL,"
      " description TEXT, act_type TEXT, early_start TEXT, early_finish TEXT, late_start TEXT, late_finish TEXT,"
      " orig_dur TEXT, base_start TEXT, base_finish TEXT, act_start TEXT, act_finish TEXT, rem_dur TEXT,"
      " opt_dur TEXT, pes_dur TEXT, distribution TEXT, calendar TEXT";
  for (const std::string& column : UserFieldColumns())
    sql += ", " + column + (column.starts_with("user_num") ? " REAL" : " TEXT");
  sql += ", PRIMARY KEY (project, seq));";
  return sql;
}

}  // namespace

// Can be run on a database that already has the tables: IF NOT EXISTS leaves them as they are, so
// a column added to the SQL does not reach an existing table.
void CreateOpenPlanSchema(OpenPlanDb& db) {
  db.Exec(
      "CREATE TABLE IF NOT EXISTS users (user_id TEXT PRIMARY KEY COLLATE NOCASE, password_hash TEXT NOT NULL);"
      "CREATE TABLE IF NOT EXISTS projects (name TEXT PRIMARY KEY, description TEXT, title TEXT,"
      " calendar_set TEXT, minutes_per_day INTEGER, minutes_per_week INTEGER, minutes_per_month INTEGER,"
      " start_date TEXT, status_date TEXT);"
      "CREATE TABLE IF NOT EXISTS relationships (project TEXT NOT NULL, act_id TEXT NOT NULL, seq INTEGER NOT NULL,"
      " pred_id TEXT, lag TEXT, rel_type TEXT);"
      "CREATE TABLE IF NOT EXISTS assignments (project TEXT NOT NULL, act_id TEXT NOT NULL, seq INTEGER NOT NULL,"
      " category TEXT, resource TEXT, quantity REAL);"
      "CREATE TABLE IF NOT EXISTS cost_entries (project TEXT NOT NULL, act_id TEXT NOT NULL, seq INTEGER NOT NULL,"
      " resource TEXT, kind TEXT, unit_cost REAL);"
      "CREATE TABLE IF NOT EXISTS calendar_sets (name TEXT PRIMARY KEY);"
      "CREATE TABLE IF NOT EXISTS calendars (calendar_set TEXT NOT NULL, seq INTEGER NOT NULL, name TEXT,"
      " pattern TEXT);"
      "CREATE TABLE IF NOT EXISTS periods (calendar_set TEXT NOT NULL, calendar TEXT NOT NULL, day INTEGER NOT NULL,"
      " seq INTEGER NOT NULL, start_min INTEGER, finish_min INTEGER);"
      "CREATE TABLE IF NOT EXISTS holidays (calendar_set TEXT NOT NULL, calendar TEXT NOT NULL, seq INTEGER NOT NULL,"
      " holiday TEXT);"
      "CREATE TABLE IF NOT EXISTS project_locks (project TEXT PRIMARY KEY, mode TEXT NOT NULL, pid INTEGER NOT NULL,"
      " holder TEXT NOT NULL);"
      "CREATE INDEX IF NOT EXISTS relationships_by_activity ON relationships (project, act_id, seq);"
      "CREATE INDEX IF NOT EXISTS assignments_by_activity ON assignments (project, act_id, seq);"
      "CREATE INDEX IF NOT EXISTS cost_entries_by_activity ON cost_entries (project, act_id, seq);");
  db.Exec(ActivityTable());
  // Must come after the activities table is created, since SQLite cannot index a table that is not
  // there.
  db.Exec("CREATE INDEX IF NOT EXISTS activities_by_id ON activities (project, act_id);");
}

// Five tables are looked for by name; with four present the count is 4 and the file is refused.
// Their columns are not examined.
void CheckOpenPlanSchema(OpenPlanDb& db) {
  OpenPlanStatement check(db,
                          "SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name IN ('users', 'projects',"
                          " 'activities', 'calendar_sets', 'project_locks')");
  if (!check.Step() || check.Int(0) != 5) throw OpenPlanSqlError("The file is not an Open Plan database");
}

// An unknown table gives an empty list, not a failure. Both lists are static, so the reference
// returned stays valid.
const std::vector<std::string>& OpenPlanTableColumns(std::string_view table) {
  static const std::vector<std::string> none;
  const auto it = Tables().find(table);
  return it == Tables().end() ? none : it->second;
}

// Apart from case the whole name must match: USER_CHR01 gives user_chr01, while user_chr1 and
// user_num11 are refused. `column` is set only on a match, and from the generated list, not from
// the caller's text.
bool OpenPlanUserFieldColumn(std::string_view code, std::string& column) {
  const std::string lower = MakeLower(code);
  for (const std::string& candidate : UserFieldColumns())
    if (candidate == lower) {
      column = candidate;
      return true;
    }
  return false;
}

}  // namespace quel::openplan
