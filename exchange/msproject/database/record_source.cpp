/*
 * Opens a project database by its connection text and serves its tables as recordsets. Open turns
 * the text into a file path, reads the first bytes and hands the file to the Jet or SQLite
 * backend. OpenRecordset parses the source, reads the named table whole on first use and keeps it
 * in cache_ under its upper-case name. Later calls share that copy or filter it into a new table,
 * so the backend sees neither columns nor conditions. ScanTable visits a cached copy when there is
 * one and otherwise streams the rows without caching them.
 */
#include "exchange/msproject/database/record_source.h"

#include <unistd.h>

#include <algorithm>
#include <fstream>

#include "core/text.h"
#include "exchange/msproject/database/record_errors.h"
#include "exchange/msproject/database/connection_text.h"
#include "exchange/msproject/database/record_statement.h"

namespace quel {
namespace {

// A number of the where clause matches an integer, boolean or whole double.
bool MatchesNumber(const Variant& value, std::int64_t number) {
  // Null, text and date values fall to the default and match no number, not even 0. A double
  // matches only when equal: 2.0 matches 2, 2.5 does not.
  switch (value.BaseType()) {
    case VT_I2:
    case VT_I4:
    case VT_BOOL: return value.IntValue() == number;
    case VT_R4:
    case VT_R8: return value.RealValue() == static_cast<double>(number);
    default: return false;
  }
}

// Lets a misspelt column fail with kRecordItemNotFound instead of giving an index that points
// outside the row.
std::size_t ColumnOrThrow(const RecordTable& table, std::string_view column) {
  const std::optional<std::size_t> at = table.FindColumn(column);
  if (!at)
    throw RecordSourceError(kRecordItemNotFound, "Item cannot be found in the collection corresponding to the "
                                                 "requested name or ordinal: " + std::string(column));
  return *at;
}

}  // namespace

std::optional<std::size_t> RecordTable::FindColumn(std::string_view column) const {
  // With duplicate names the first column wins.
  for (std::size_t i = 0; i < columns.size(); ++i)
    if (EqualsNoCase(columns[i], column)) return i;
  return std::nullopt;
}

RecordFileKind DetectRecordFileKind(std::string_view firstBytes) {
  // The explicit length 16 keeps the closing NUL in the comparison; a view built from the literal
  // alone would stop before it.
  if (firstBytes.substr(0, 16) == std::string_view("SQLite format 3\0", 16)) return RecordFileKind::Sqlite;
  // 19 is the 4 bytes skipped plus the 15 of the name. The size test must come first, since
  // substr(4) throws on a view shorter than 4.
  if (firstBytes.size() >= 19 &&
      (firstBytes.substr(4, 15) == "Standard Jet DB" || firstBytes.substr(4, 15) == "Standard ACE DB"))
    return RecordFileKind::Jet;
  return RecordFileKind::Unknown;
}

std::string ConnectionDataSource(std::string_view connectionText) {
  // The data source is the last part of the text: a file name may hold ';'.
  constexpr std::string_view key = "data source=";
  // Stops at the first place where the key fits, in any letter case. If there is none, at ends
  // where the key no longer fits and the result is empty.
  std::size_t at = 0;
  while (at + key.size() <= connectionText.size() && !EqualsNoCase(connectionText.substr(at, key.size()), key)) ++at;
  if (at + key.size() > connectionText.size()) return {};
  // Everything to the end belongs to the value: "Data Source=a;b.mdb; " gives "a;b.mdb", as just
  // the trailing semicolons and spaces are cut.
  std::string_view value = connectionText.substr(at + key.size());
  while (!value.empty() && (value.back() == ';' || value.back() == ' ')) value.remove_suffix(1);
  return std::string(value);
}

// False for an empty table, so a loop of MoveFirst and MoveNext never reaches the throw in
// MoveNext.
bool Recordset::MoveFirst() {
  row_ = 0;
  return !IsEOF();
}

bool Recordset::MoveNext() {
  // Stepping off the last row is allowed and returns false; a further step from there throws.
  if (IsEOF()) throw RecordSourceError(kRecordNoCurrentRow, "Either BOF or EOF is True, or the current record "
                                                            "has been deleted.");
  ++row_;
  return !IsEOF();
}

bool Recordset::MoveTo(std::size_t row) {
  // Clamped to the row count, so with 5 rows MoveTo(9) leaves row_ at 5, which is the end.
  row_ = std::min(row, table_->rows.size());
  return !IsEOF();
}

const Variant& Recordset::GetField(std::string_view name) const {
  // The column is looked up before the row, so an unknown name reports kRecordItemNotFound even
  // past the end.
  const std::size_t column = ColumnOrThrow(*table_, name);
  if (IsEOF()) throw RecordSourceError(kRecordNoCurrentRow, "Either BOF or EOF is True, or the current record "
                                                            "has been deleted.");
  return table_->rows[row_][column];
}

std::filesystem::path ConnectionFile(std::string_view connectionText) {
  // The server form names the database's folder and its file.
  if (IsServerConnectionText(connectionText)) {
    const auto pairs = ParseConnectionText(connectionText);
    const std::string folder = ConnectionValue(*pairs, "Data Source");
    const std::string catalog = ConnectionValue(*pairs, "Initial Catalog");
    // An empty path makes Open throw its "names no data source" error.
    if (folder.empty() || catalog.empty()) return {};
    return std::filesystem::path(folder) / catalog;
  }
  return ConnectionDataSource(connectionText);
}

std::unique_ptr<RecordConnection> RecordConnection::Open(std::string_view connectionText) {
  const std::filesystem::path file = ConnectionFile(connectionText);
  if (file.empty()) throw RecordSourceError(E_FAIL, "The connection names no data source.");
  std::ifstream in(file, std::ios::binary);
  if (!in) throw RecordSourceError(E_FAIL, "Could not find file '" + file.string() + "'.");
  std::string head(32, '\0');
  in.read(head.data(), static_cast<std::streamsize>(head.size()));
  // Cut to what was read, so a file shorter than 32 bytes is not judged by the padding zeros.
  head.resize(static_cast<std::size_t>(in.gcount()));
  switch (DetectRecordFileKind(head)) {
    case RecordFileKind::Sqlite: return OpenSqliteRecords(file);
    case RecordFileKind::Jet: return OpenJetRecords(file);
    case RecordFileKind::Unknown: break;
  }
  throw RecordSourceError(E_FAIL, "Unrecognized database format '" + file.string() + "'.");
}

bool RecordConnection::HasTable(std::string_view table) {
  // A cached table answers without asking the backend. The key must be made with MakeUpper as in
  // OpenRecordset, or the lookup would miss.
  if (cache_.count(MakeUpper(table)) != 0) return true;
  return ContainsTable(std::string(table));
}

void RecordConnection::ScanRows(const std::string& table, RecordRowSink& sink) {
  RecordTable whole = ReadTable(table);
  sink.Columns(whole.columns);
  for (std::vector<Variant>& row : whole.rows) sink.Row(row);
}

void RecordConnection::ScanTable(std::string_view table, RecordRowSink& sink) {
  const auto found = cache_.find(MakeUpper(table));
  if (found == cache_.end()) return ScanRows(std::string(table), sink);
  // The cached copy is shared: each row is lent as a copy.
  sink.Columns(found->second->columns);
  std::vector<Variant> lent;
  for (const std::vector<Variant>& row : found->second->rows) {
    // The sink may move the values out of the row, which would empty the cached table for its
    // other users.
    lent = row;
    sink.Row(lent);
  }
}

Recordset RecordConnection::OpenRecordset(std::string_view source) {
  // The server's process id of the connection: this process's.
  if (EqualsNoCase(source, "select @@spid")) {
    // One row with a single unnamed column, built here without touching the backend or the cache.
    RecordTable spid;
    spid.columns.emplace_back();
    spid.rows.push_back({Variant::I4(static_cast<std::int32_t>(::getpid()))});
    return Recordset(std::move(spid));
  }
  const RecordStatement statement = ParseRecordStatement(source);
  const std::string key = MakeUpper(statement.table);
  auto found = cache_.find(key);
  // ReadTable runs before the entry is made, so a failed read throws and leaves no entry behind.
  if (found == cache_.end())
    found = cache_.emplace(key, std::make_shared<const RecordTable>(ReadTable(statement.table))).first;
  const RecordTable& whole = *found->second;
  if (statement.equals.empty() && statement.columns.empty()) return Recordset(found->second);

  std::vector<std::pair<std::size_t, std::int64_t>> tests;
  // Names become positions once, before the row loop, so an unknown column throws even when the
  // table has no rows.
  for (const auto& [column, number] : statement.equals) tests.emplace_back(ColumnOrThrow(whole, column), number);
  std::vector<std::size_t> picked;
  if (statement.columns.empty()) {
    for (std::size_t i = 0; i < whole.columns.size(); ++i) picked.push_back(i);
  } else {
    for (const std::string& column : statement.columns) picked.push_back(ColumnOrThrow(whole, column));
  }
  RecordTable result;
  result.name = whole.name;
  for (std::size_t column : picked) result.columns.push_back(whole.columns[column]);
  for (const std::vector<Variant>& row : whole.rows) {
    bool keep = true;
    // The conditions are joined by "and": one mismatch drops the row, and no conditions keep it.
    for (const auto& [column, number] : tests) keep = keep && MatchesNumber(row[column], number);
    if (!keep) continue;
    std::vector<Variant>& out = result.rows.emplace_back();
    out.reserve(picked.size());
    for (std::size_t column : picked) out.push_back(row[column]);
  }
  return Recordset(std::move(result));
}

}  // namespace quel
