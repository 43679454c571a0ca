#include "exchange/enterprise/load/xer_database_loader.h"

#include <algorithm>
#include <cctype>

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
    const std::string lower = MakeLower(TrimView(name));
    if (lower.empty()) continue;
    const auto column = std::find(known.begin(), known.end(), lower);
    if (column == known.end()) {
      report.skippedColumns.push_back(name);
      continue;
    }
    if (std::find(columns.begin(), columns.end(), *column) != columns.end()) continue;
    columns.push_back(*column);
    fields.push_back(file.FindXERField(name));
  }
  if (columns.empty()) return report;
  std::string sql = "INSERT INTO " + std::string(table) + " (";
  std::string values;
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
    for (std::size_t i = 0; i < fields.size(); ++i) {
      const std::string_view value = file.GetXERText(fields[i]);
      if (value.empty())
        params[i].reset();
      else
        params[i].emplace(value);
    }
    connection.Execute(sql, params);
    ++report.rows;
    if (clearsRecords) file.ClearXERRecord();
  }
  return report;
}

}  // namespace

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
  if (header.rfind("ERMHDR", 0) != 0) throw XerLoadError(xer.string() + " is not an XER file: no ERMHDR header line");
  if (!file.HasEndLine()) throw XerLoadError(xer.string() + " is cut short: it has no %E end line");
  file.SetCodePage(options.codePage);
  std::string damage;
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
  transaction.Commit();
  return report;
}

}  // namespace quel::enterprise
