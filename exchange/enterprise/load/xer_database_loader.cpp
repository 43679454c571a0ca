/*
 * Copies the tables of an XER file into the database and can then place the new projects under a
 * path of EPS nodes. The file is checked for its header and end line first; after that one
 * transaction spans all tables and the placing, and its commit is the last step. LoadTable turns
 * one table into a prepared INSERT and runs it for each record. Database errors are rethrown as
 * XerLoadError with the place in the file, while damage seen by the reader is noted through
 * callbacks and thrown after the table.
 */
#include "exchange/enterprise/load/xer_database_loader.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <set>

#include "core/text.h"
#include "exchange/enterprise/access/enterprise_schema.h"
#include "exchange/xer/xer_table_access.h"

namespace quel::enterprise {
namespace {

std::string Where(const XerTableAccess& file) {
  return file.GetPath().string() + ", line " + std::to_string(file.GetCurrentLine()) + " (table " +
         file.GetCurrentTable() + ")";
}

// Loads the current table's rows; the statement names only columns the
// database itself listed, so no text of the file enters it.
XerLoadReport::Table LoadTable(XerTableAccess& file, SqlConnection& connection, std::string_view table) {
  XerLoadReport::Table report;
  report.name = std::string(table);
  const std::vector<std::string> known = connection.Columns(table);
  file.ReadXERFieldNames();
  std::vector<std::string> columns;
  std::vector<XerTableAccess::Field> fields;
  for (const std::string& name : file.GetFieldNames()) {
    // The database side is matched in lower case without outer blanks, but the reader is asked
    // below for the field by the file's own spelling.
    const std::string lower = MakeLower(TrimView(name));
    if (lower.empty()) continue;
    const auto column = std::find(known.begin(), known.end(), lower);
    if (column == known.end()) {
      report.skippedColumns.push_back(name);
      continue;
    }
    // Two field names can come down to one column, such as "Task_ID" and "task_id". The first
    // wins, since an INSERT may not name a column twice.
    if (std::find(columns.begin(), columns.end(), *column) != columns.end()) continue;
    columns.push_back(*column);
    fields.push_back(file.FindXERField(name));
  }
  if (columns.empty()) return report;
  std::string sql = "INSERT INTO " + std::string(table) + " (";
  std::string values;
  // columns and fields run in parallel, so parameter $1 belongs to index 0. Two columns give
  // "(task_id, proj_id) VALUES ($1, $2)".
  for (std::size_t i = 0; i < columns.size(); ++i) {
    sql += (i ? ", " : "") + columns[i];
    values += (i ? ", $" : "$") + std::to_string(i + 1);
  }
  sql += ") VALUES (" + values + ")";
  // A short row keeps the previous row's values where the plan's own XER
  // import keeps them, so that a plan read from the database equals the
  // plan read from the file.
  static constexpr std::string_view kRowsStandAlone[] = {"RSRC", "RSRCRATE", "ROLES", "ROLERATE",
                                                         "TASKRSRC", "PROJCOST", "PROJRISK"};
  const bool clearsRecords = std::find(std::begin(kRowsStandAlone), std::end(kRowsStandAlone), table) !=
                             std::end(kRowsStandAlone);
  SqlParams params(columns.size());
  while (file.ReadXERRecord()) {
    // params is reused from record to record, so each position must be set or reset every time.
    for (std::size_t i = 0; i < fields.size(); ++i) {
      const std::string_view value = file.GetXERText(fields[i]);
      if (value.empty())
        params[i].reset();
      else
        params[i].emplace(value);
    }
    // This runs before the next record is read, so when it throws, the reader still stands on the
    // failing line and Where names it.
    connection.Execute(sql, params);
    ++report.rows;
    // Take a record "1, 5" followed by a short record "2". Cleared, the second is stored as 2 and
    // NULL; uncleared, as 2 and 5.
    if (clearsRecords) file.ClearXERRecord();
  }
  return report;
}

// The set is taken before and after a load to tell which projects are new. A database without the
// table counts as having none.
std::set<std::string> ProjectIdsIn(SqlConnection& connection) {
  std::set<std::string> ids;
  if (!connection.HasTable("PROJECT")) return ids;
  connection.Query("SELECT proj_id FROM PROJECT", {}, [&](const SqlRow& row) {
    if (!row.empty() && row[0]) ids.insert(*row[0]);
  });
  return ids;
}

// "Enterprise/North" gives "Enterprise" and "North". A leading, trailing or doubled slash yields
// an empty name and throws, as does an empty path, so the list returned has at least one name.
std::vector<std::string> EpsNames(std::string_view path) {
  std::vector<std::string> names;
  for (std::size_t start = 0;;) {
    const std::size_t slash = path.find('/', start);
    names.emplace_back(path.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start));
    if (names.back().empty()) throw XerLoadError("the EPS path \"" + std::string(path) + "\" has an empty name");
    if (slash == std::string_view::npos) return names;
    start = slash + 1;
  }
}

}  // namespace

// Walks down the path from the top level, taking the node that exists or inserting it. It opens no
// transaction of its own; LoadXerIntoDatabase calls it inside one, and another caller that wants
// all or nothing must do the same.
void PlaceProjectsInEps(SqlConnection& connection, std::string_view epsPath, const std::vector<std::string>& projectIds) {
  const std::vector<std::string> names = EpsNames(epsPath);
  // EPS ids are numbers kept as text; a new node takes the next one.
  long long nextId = 1;
  // The highest id is found by number here because as text "9" sorts after "17". Ids "9", "17" and
  // "x" give 18; those that do not start with a number are passed over.
  connection.Query("SELECT eps_id FROM EPS", {}, [&](const SqlRow& row) {
    if (row.empty() || !row[0]) return;
    long long id = 0;
    const std::string& text = *row[0];
    if (std::from_chars(text.data(), text.data() + text.size(), id).ec == std::errc() && id >= nextId) nextId = id + 1;
  });
  SqlValue parent;  // NULL: the top level
  for (const std::string& name : names) {
    // The top level needs its own statement, since in SQL a comparison with NULL by "=" is not
    // true for any row.
    const std::optional<SqlValue> found =
        parent ? connection.QueryValue("SELECT eps_id FROM EPS WHERE parent_eps_id = $1 AND eps_name = $2 "
                                       "ORDER BY seq_num LIMIT 1",
                                       {parent, name})
               : connection.QueryValue("SELECT eps_id FROM EPS WHERE parent_eps_id IS NULL AND eps_name = $1 "
                                       "ORDER BY seq_num LIMIT 1",
                                       {name});
    if (found && *found) {
      parent = *found;
      continue;
    }
    const std::optional<SqlValue> siblings =
        parent ? connection.QueryValue("SELECT count(*) FROM EPS WHERE parent_eps_id = $1", {parent})
               : connection.QueryValue("SELECT count(*) FROM EPS WHERE parent_eps_id IS NULL");
    long long count = 0;
    if (siblings && *siblings) {
      const std::string& text = **siblings;
      std::from_chars(text.data(), text.data() + text.size(), count);
    }
    // The sequence number is the sibling count plus one, so beside two siblings the new node gets
    // 3. It then becomes the parent for the next name.
    const std::string id = std::to_string(nextId++);
    // The name serves as the short name too: a path names nodes by one text.
    connection.Execute("INSERT INTO EPS (eps_id, parent_eps_id, eps_short_name, eps_name, seq_num) "
                       "VALUES ($1, $2, $3, $4, $5)",
                       {id, parent, name, name, std::to_string(count + 1)});
    parent = id;
  }
  // parent now holds the last node of the path. With no projects given, the nodes are still made.
  for (const std::string& project : projectIds)
    connection.Execute("UPDATE PROJECT SET eps_id = $1 WHERE proj_id = $2", {parent, project});
}

// Zero stands both for a table that was not loaded and for one loaded without rows.
long long XerLoadReport::Rows(std::string_view table) const {
  for (const Table& entry : tables)
    if (entry.name == table) return entry.rows;
  return 0;
}

XerLoadReport LoadXerIntoDatabase(const std::filesystem::path& xer, SqlConnection& connection,
                                  const XerLoadOptions& options) {
  XerTableAccess file(xer);
  if (!file.Open()) throw XerLoadError("Cannot open " + xer.string());
  const std::string header = file.ReadXERHeader();
  // rfind with position 0 tests only the start of the line, so the word further along does not
  // count.
  if (header.rfind("ERMHDR", 0) != 0) throw XerLoadError(xer.string() + " is not an XER file: no ERMHDR header line");
  if (!file.HasEndLine()) throw XerLoadError(xer.string() + " is cut short: it has no %E end line");
  file.SetCodePage(options.codePage);
  std::string damage;
  // The callbacks only note the first damage, and the table's remaining rows may still be
  // inserted. The throw after LoadTable leaves before the commit.
  file.SetLongRecordSink([&](std::string_view table, int line) {
    if (damage.empty())
      damage = xer.string() + ", line " + std::to_string(line) + " (table " + std::string(table) +
               "): more values than field names";
  });
  file.SetUnmarkedLineSink([&](std::string_view table, int line) {
    if (damage.empty())
      damage = xer.string() + ", line " + std::to_string(line) + " (table " + std::string(table) +
               "): a line that is no record";
  });

  XerLoadReport report;
  SqlTransaction transaction(connection);
  // The projects already there keep their place.
  const std::set<std::string> before = options.epsPath.empty() ? std::set<std::string>() : ProjectIdsIn(connection);
  // Tables are loaded in the order of their numbers, not in the order of the file. One that the
  // database or the file lacks is passed over.
  for (int number = kXerTableProjWbs; number <= kXerTableProjCost; ++number) {
    const std::string_view table = XerTableName(number);
    if (!connection.HasTable(table) || !file.SeekXERTable(number)) continue;
    try {
      report.tables.push_back(LoadTable(file, connection, table));
    } catch (const SqlError& error) {
      throw XerLoadError(Where(file) + ": " + error.what());
    }
    if (!damage.empty()) throw XerLoadError(damage);
  }
  if (!options.epsPath.empty()) {
    std::vector<std::string> loaded;
    // With projects 10 and 11 there before and 10, 11 and 12 now, only 12 is placed.
    for (const std::string& id : ProjectIdsIn(connection))
      if (!before.count(id)) loaded.push_back(id);
    try {
      PlaceProjectsInEps(connection, options.epsPath, loaded);
    } catch (const SqlError& error) {
      throw XerLoadError(xer.string() + ": placing the projects under " + options.epsPath + ": " + error.what());
    }
  }
  transaction.Commit();
  return report;
}

}  // namespace quel::enterprise
