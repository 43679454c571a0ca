#pragma once
// One connection to an enterprise database, whatever engine holds it. Every
// statement is fixed text of our own with numbered parameters ($1, $2, ...);
// values from outside (files, scripts, users) only ever travel as bound
// parameters, never inside the statement's text.
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace quel::enterprise {

// A value as the tables keep it: text, or NULL.
using SqlValue = std::optional<std::string>;
using SqlRow = std::vector<SqlValue>;
using SqlParams = std::vector<SqlValue>;

// Puts a column's text into a row's cell, NULL when there is none. The
// engines fill one row again for each row of a result, and the cells keep
// their storage from the row before: an export reads some eighty texts a
// row, and a new string for each cost more than the query.
inline void PutRowValue(SqlValue& cell, const char* text, std::size_t length) {
  if (text == nullptr)
    cell.reset();
  else if (cell)
    cell->assign(text, length);
  else
    cell.emplace(text, length);
}

enum class SqlEngine { kSqlite, kPostgreSql };

// A function both engines know: stored_number(text) is the number a stored
// text holds, read as the XER files write numbers (blanks around it, a
// point as decimal mark, an exponent allowed), NULL for a text that is no
// finite number. The tables keep every value as text; a cast would read
// "x" as 0 on SQLite and fail the statement on PostgreSQL.
inline constexpr std::string_view kStoredNumberFunction = "stored_number";

// A statement or connection failed; the text is the engine's own reason.
class SqlError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A statement prepared once and run many times with new parameters (the
// write-back's upserts). It belongs to its connection and must not outlive it.
class SqlStatement {
 public:
  virtual ~SqlStatement() = default;
  // Runs it; the number of rows it changed.
  virtual long long Execute(const SqlParams& params) = 0;
};

// Where a query's rows are read to by a caller that keeps them: each row
// goes straight into storage the sink lends (its cells keeping their
// storage from an earlier row), not through a row of the engine's own.
class SqlRowSink {
 public:
  virtual ~SqlRowSink() = default;
  // The row the next result row is read into.
  virtual SqlRow& NextRow() = 0;
  // The row last lent holds a result row now.
  virtual void RowRead() = 0;
};

// A query prepared once and run again with new parameters (a look-up by
// key). It belongs to its connection and must not outlive it.
class SqlQuery {
 public:
  virtual ~SqlQuery() = default;
  virtual void Run(const SqlParams& params, const std::function<void(const SqlRow&)>& row) = 0;
};

class SqlConnection {
 public:
  virtual ~SqlConnection() = default;
  virtual SqlEngine Engine() const = 0;

  // Runs one statement; the number of rows it changed.
  virtual long long Execute(std::string_view sql, const SqlParams& params = {}) = 0;
  // Runs one query, handing each row to `row` in order.
  virtual void Query(std::string_view sql, const SqlParams& params,
                     const std::function<void(const SqlRow&)>& row) = 0;
  // The same, each row read into the sink's storage.
  virtual void QueryInto(std::string_view sql, const SqlParams& params, SqlRowSink& sink) = 0;
  // Runs a script of our own (the schema): several statements, no parameters.
  virtual void ExecuteScript(std::string_view script) = 0;
  // The columns of a table in lower case, in table order; empty when the
  // database has no such table. The name is bound, never spliced.
  virtual std::vector<std::string> Columns(std::string_view table) = 0;

  // Prepares a statement for repeated runs; each run is logged as a statement.
  virtual std::unique_ptr<SqlStatement> Prepare(std::string_view sql) = 0;
  // Prepares a query for repeated runs. An engine that keeps none
  // prepared runs it anew each time (and logs each run).
  virtual std::unique_ptr<SqlQuery> PrepareQuery(std::string_view sql);
  // How long a statement waits for another connection's lock before it fails
  // (engines without such a wait ignore it).
  virtual void SetBusyTimeout(int /*milliseconds*/) {}

  virtual void Begin() = 0;
  virtual void Commit() = 0;
  virtual void Rollback() = 0;

  // The first column of the first row, if any.
  std::optional<SqlValue> QueryValue(std::string_view sql, const SqlParams& params = {});
  bool HasTable(std::string_view table) { return !Columns(table).empty(); }

  // Hands the text of every statement (never its parameters) to `log`.
  void SetStatementLog(std::function<void(std::string_view)> log) { statementLog_ = std::move(log); }

  void LogStatement(std::string_view sql) const {
    if (statementLog_) statementLog_(sql);
  }

 private:
  std::function<void(std::string_view)> statementLog_;
};

// A transaction that is rolled back unless committed.
class SqlTransaction {
 public:
  explicit SqlTransaction(SqlConnection& connection) : connection_(connection) { connection_.Begin(); }
  ~SqlTransaction();
  SqlTransaction(const SqlTransaction&) = delete;
  SqlTransaction& operator=(const SqlTransaction&) = delete;
  void Commit();

 private:
  SqlConnection& connection_;
  bool done_ = false;
};

}  // namespace quel::enterprise
