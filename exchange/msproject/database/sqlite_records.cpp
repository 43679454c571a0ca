// SQLite files of the MSP_ tables: each table read whole; the table name
// is looked up among the file's tables (bound as a parameter) and only that
// stored name, quoted, goes into the statement.
#include <sqlite3.h>

#include <limits>

#include "core/text.h"
#include "exchange/msproject/database/record_errors.h"
#include "exchange/msproject/database/record_source.h"

namespace quel {
namespace {

struct StatementCloser {
  void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using StatementHandle = std::unique_ptr<sqlite3_stmt, StatementCloser>;

std::string QuoteName(std::string_view name) { return "\"" + ReplaceAll(name, "\"", "\"\"") + "\""; }

// What a column's declared type makes of its stored numbers: dates are OLE
// date numbers, booleans the database's -1/0 (any non-zero is true).
enum class DeclaredKind { Plain, Date, Bool };

DeclaredKind DeclaredKindOf(sqlite3_stmt* statement, int column) {
  const char* declared = sqlite3_column_decltype(statement, column);
  const std::string kind = MakeUpper(declared != nullptr ? declared : "");
  if (kind.find("DATE") != std::string::npos || kind.find("TIME") != std::string::npos) return DeclaredKind::Date;
  if (kind.find("BOOL") != std::string::npos || kind == "BIT") return DeclaredKind::Bool;
  return DeclaredKind::Plain;
}

Variant ReadValue(sqlite3_stmt* statement, int column, DeclaredKind kind) {
  const int type = sqlite3_column_type(statement, column);
  if (type == SQLITE_NULL) return Variant::Null();
  if (type == SQLITE_TEXT || type == SQLITE_BLOB) {
    const unsigned char* text = sqlite3_column_text(statement, column);
    return Variant::Text(text != nullptr ? reinterpret_cast<const char*>(text) : "");
  }
  if (kind == DeclaredKind::Date) return Variant::Date(sqlite3_column_double(statement, column));
  if (type == SQLITE_FLOAT) return Variant::R8(sqlite3_column_double(statement, column));
  const sqlite3_int64 number = sqlite3_column_int64(statement, column);
  if (kind == DeclaredKind::Bool) return Variant::Bool(number != 0);
  if (number < std::numeric_limits<std::int32_t>::min() || number > std::numeric_limits<std::int32_t>::max())
    return Variant::R8(static_cast<double>(number));
  return Variant::I4(static_cast<std::int32_t>(number));
}

// Keeps every row (taken, not copied): the whole-table read.
class TableCollector final : public RecordRowSink {
 public:
  explicit TableCollector(RecordTable& table) : table_(table) {}
  void Columns(const std::vector<std::string>& names) override { table_.columns = names; }
  void Row(std::vector<Variant>& values) override { table_.rows.push_back(std::move(values)); }

 private:
  RecordTable& table_;
};

class SqliteRecords : public RecordConnection {
 public:
  explicit SqliteRecords(const std::filesystem::path& file) {
    const int opened = sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READONLY, nullptr);
    if (opened != SQLITE_OK) {
      const std::string reason = db_ != nullptr ? sqlite3_errmsg(db_) : sqlite3_errstr(opened);
      sqlite3_close(db_);
      db_ = nullptr;
      throw RecordSourceError(E_FAIL, "Cannot open database '" + file.string() + "': " + reason);
    }
    // A damaged file shows here, before any table is read; the destructor
    // does not run when the constructor throws, so the connection is
    // closed here.
    try {
      StoredName("MSP_PROJECTS");
    } catch (...) {
      sqlite3_close(db_);
      db_ = nullptr;
      throw;
    }
  }
  ~SqliteRecords() override { sqlite3_close(db_); }
  SqliteRecords(const SqliteRecords&) = delete;
  SqliteRecords& operator=(const SqliteRecords&) = delete;

  RecordFileKind GetKind() const override { return RecordFileKind::Sqlite; }

 protected:
  bool ContainsTable(const std::string& table) override { return !StoredName(table).empty(); }

  RecordTable ReadTable(const std::string& table) override {
    RecordTable result;
    TableCollector collector(result);
    result.name = ScanStored(table, collector);
    return result;
  }

  void ScanRows(const std::string& table, RecordRowSink& sink) override { ScanStored(table, sink); }

 private:
  [[noreturn]] void Fail(HRESULT code, const std::string& text) const { throw RecordSourceError(code, text); }

  StatementHandle Prepare(const std::string& text) {
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v2(db_, text.c_str(), -1, &raw, nullptr) != SQLITE_OK) {
      sqlite3_finalize(raw);
      Fail(E_FAIL, sqlite3_errmsg(db_));
    }
    return StatementHandle(raw);
  }

  // The table's name as the file stores it; empty when there is none.
  std::string StoredName(const std::string& table) {
    StatementHandle statement =
        Prepare("SELECT name FROM sqlite_master WHERE type IN ('table','view') AND name = ?1 COLLATE NOCASE");
    sqlite3_bind_text(statement.get(), 1, table.c_str(), -1, SQLITE_TRANSIENT);
    const int step = sqlite3_step(statement.get());
    if (step == SQLITE_ROW) return reinterpret_cast<const char*>(sqlite3_column_text(statement.get(), 0));
    if (step != SQLITE_DONE) Fail(E_FAIL, sqlite3_errmsg(db_));
    return {};
  }

  // The table's rows into `sink`, one row's values at a time; gives the
  // stored name.
  std::string ScanStored(const std::string& table, RecordRowSink& sink) {
    std::string stored = StoredName(table);
    if (stored.empty()) Fail(E_FAIL, "The table '" + table + "' does not exist.");
    StatementHandle statement = Prepare("SELECT * FROM " + QuoteName(stored));
    const int count = sqlite3_column_count(statement.get());
    std::vector<std::string> columns;
    std::vector<DeclaredKind> kinds;
    for (int i = 0; i < count; ++i) {
      columns.emplace_back(sqlite3_column_name(statement.get(), i));
      kinds.push_back(DeclaredKindOf(statement.get(), i));
    }
    sink.Columns(columns);
    const auto width = static_cast<std::size_t>(count);
    std::vector<Variant> row;
    for (;;) {
      const int step = sqlite3_step(statement.get());
      if (step == SQLITE_DONE) break;
      if (step != SQLITE_ROW) Fail(E_FAIL, sqlite3_errmsg(db_));
      // A sink that took the last row's values leaves the row empty.
      row.resize(width);
      for (std::size_t i = 0; i < width; ++i) row[i] = ReadValue(statement.get(), static_cast<int>(i), kinds[i]);
      sink.Row(row);
    }
    return stored;
  }

  sqlite3* db_ = nullptr;
};

}  // namespace

std::unique_ptr<RecordConnection> OpenSqliteRecords(const std::filesystem::path& file) {
  return std::make_unique<SqliteRecords>(file);
}

}  // namespace quel
