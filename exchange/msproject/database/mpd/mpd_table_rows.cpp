/*
 * Builds and inserts the rows of one SQLite table from values set by column name. The constructor
 * reads the column list from the schema, creates the table and prepares an insert with one
 * parameter per column. Set stores a value at its column's index, and Insert binds the row in that
 * same order, runs the statement and empties the row for the next one. The connection is borrowed
 * and must stay open until the destructor has finalized the statement.
 */
#include "exchange/msproject/database/mpd/mpd_table_rows.h"

#include <sqlite3.h>

#include "exchange/msproject/database/mpd/mpd_schema.h"

namespace quel {
namespace {

constexpr long long kProjectId = 1;

// Takes the first word of each comma-separated part, so "A INTEGER, B TEXT" gives A and B. A type
// that itself contains a comma would be split into a false column.
std::vector<std::string> MpdColumnNames(std::string_view columns) {
  std::vector<std::string> names;
  std::size_t at = 0;
  while (at < columns.size()) {
    std::size_t end = columns.find(',', at);
    if (end == std::string_view::npos) end = columns.size();
    std::string_view part = columns.substr(at, end - at);
    while (!part.empty() && part.front() == ' ') part.remove_prefix(1);
    names.emplace_back(part.substr(0, part.find(' ')));
    at = end + 1;
  }
  return names;
}

// Must run before another call on the connection, because sqlite3_errmsg reports the latest
// failure.
[[noreturn]] void ThrowMpdError(sqlite3* db, const std::string& what) {
  throw MpdWriteError(what + ": " + sqlite3_errmsg(db));
}

const MpdTableSchema& MpdSchemaOf(std::string_view table) {
  const MpdTableSchema* schema = FindMpdTable(table);
  if (schema == nullptr) throw MpdWriteError("no table " + std::string(table));
  return *schema;
}

}  // namespace

// row_ takes its size from columns_, so columns_ has to stay declared before it in the class.
MpdTableRows::MpdTableRows(sqlite3* db, std::string_view table)
    : db_(db), table_(table), columns_(MpdColumnNames(MpdSchemaOf(table).columns)), row_(columns_.size()) {
  const std::string create = "CREATE TABLE " + table_ + " (" + std::string(MpdSchemaOf(table).columns) + ")";
  if (sqlite3_exec(db_, create.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) ThrowMpdError(db_, table_);
  std::string insert = "INSERT INTO " + table_ + " VALUES (";
  for (std::size_t c = 0; c < columns_.size(); ++c) insert += c == 0 ? "?" : ", ?";
  insert += ")";
  if (sqlite3_prepare_v2(db_, insert.c_str(), -1, &insert_, nullptr) != SQLITE_OK) ThrowMpdError(db_, table_);
}

MpdTableRows::~MpdTableRows() { sqlite3_finalize(insert_); }

std::size_t MpdTableRows::ColumnIndex(std::string_view column) const {
  for (std::size_t c = 0; c < columns_.size(); ++c)
    if (columns_[c] == column) return c;
  // A column name is the writer's own text: a wrong one is a fault here.
  throw MpdWriteError(table_ + " has no column " + std::string(column));
}

void MpdTableRows::Set(std::string_view column, MpdValue value) { row_[ColumnIndex(column)] = std::move(value); }

void MpdTableRows::Insert() {
  for (std::size_t c = 0; c < columns_.size(); ++c) {
    // SQLite numbers parameters from 1, the vectors from 0.
    const int slot = static_cast<int>(c) + 1;
    MpdValue& value = row_[c];
    if (columns_[c] == "PROJ_ID" && std::holds_alternative<std::monostate>(value)) value = kProjectId;
    int done = SQLITE_OK;
    if (const auto* integer = std::get_if<long long>(&value)) {
      done = sqlite3_bind_int64(insert_, slot, *integer);
    } else if (const auto* number = std::get_if<double>(&value)) {
      done = sqlite3_bind_double(insert_, slot, *number);
    } else if (const auto* text = std::get_if<std::string>(&value)) {
      done = sqlite3_bind_text(insert_, slot, text->c_str(), static_cast<int>(text->size()), SQLITE_TRANSIENT);
    } else {
      done = sqlite3_bind_null(insert_, slot);
    }
    if (done != SQLITE_OK) ThrowMpdError(db_, table_);
  }
  if (sqlite3_step(insert_) != SQLITE_DONE) ThrowMpdError(db_, table_);
  // The statement has to be reset before its parameters can be bound again.
  sqlite3_reset(insert_);
  sqlite3_clear_bindings(insert_);
  // Without this, a column left unset in the next row would repeat this row's value.
  for (MpdValue& value : row_) value = std::monostate{};
}

}  // namespace quel
