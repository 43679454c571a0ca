#include "exchange/enterprise/access/sqlite_connection.h"

#include <sqlite3.h>

#include <charconv>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "exchange/xer/xer_table_access.h"

namespace quel::enterprise {
namespace {

[[noreturn]] void Fail(sqlite3* db, std::string_view what) {
  throw SqlError(std::string(what) + ": " + (db ? sqlite3_errmsg(db) : "out of memory"));
}

// A prepared statement, finalised on every path.
class Statement {
 public:
  Statement(sqlite3* db, std::string_view sql) : db_(db) {
    if (sqlite3_prepare_v2(db, sql.data(), static_cast<int>(sql.size()), &stmt_, nullptr) != SQLITE_OK)
      Fail(db, "SQLite statement");
  }
  ~Statement() { sqlite3_finalize(stmt_); }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;

  // Parameters are written $1 ... $n, as PostgreSQL wants them; SQLite
  // counts named parameters by first appearance, so each is bound by name.
  void Bind(const SqlParams& params) {
    const int count = sqlite3_bind_parameter_count(stmt_);
    for (int index = 1; index <= count; ++index) {
      const char* name = sqlite3_bind_parameter_name(stmt_, index);
      std::size_t number = 0;
      if (name == nullptr || name[0] != '$' ||
          std::from_chars(name + 1, name + std::char_traits<char>::length(name), number).ec != std::errc() ||
          number == 0 || number > params.size())
        throw SqlError("SQLite statement: parameter without a value");
      const SqlValue& value = params[number - 1];
      const int rc = value ? sqlite3_bind_text(stmt_, index, value->data(), static_cast<int>(value->size()),
                                               SQLITE_TRANSIENT)
                           : sqlite3_bind_null(stmt_, index);
      if (rc != SQLITE_OK) Fail(db_, "SQLite parameter");
    }
  }
  // True while there is a row.
  bool Step() {
    const int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    Fail(db_, "SQLite");
  }
  sqlite3_stmt* get() const { return stmt_; }
  // Ready for the next run with new parameters.
  void Reset() {
    sqlite3_reset(stmt_);
    sqlite3_clear_bindings(stmt_);
  }

 private:
  sqlite3* db_;
  sqlite3_stmt* stmt_ = nullptr;
};

// A statement kept prepared for many runs.
class PreparedSqlite final : public SqlStatement {
 public:
  PreparedSqlite(SqliteConnection& connection, sqlite3* db, std::string_view sql)
      : connection_(connection), db_(db), sql_(sql), statement_(db, sql) {}
  long long Execute(const SqlParams& params) override {
    connection_.LogStatement(sql_);
    statement_.Reset();
    statement_.Bind(params);
    try {
      while (statement_.Step()) {
      }
    } catch (const SqlError&) {
      statement_.Reset();
      throw;
    }
    const long long changed = sqlite3_changes64(db_);
    statement_.Reset();
    return changed;
  }

 private:
  SqliteConnection& connection_;
  sqlite3* db_;
  std::string sql_;
  Statement statement_;
};

}  // namespace

// The statements of the queries run last, by their text; one in use (a
// query run again from a row of its own) is not handed out twice.
class SqliteConnection::CachedStatements {
 public:
  static constexpr std::size_t kKept = 32;

  // A statement of `sql`, prepared now unless one is kept and free; given
  // back when the run ends, however it ends.
  class Lease {
   public:
    Lease(CachedStatements& cache, sqlite3* db, std::string_view sql) : cache_(cache) {
      for (std::size_t i = 0; i < cache.kept_.size(); ++i) {
        Kept& kept = cache.kept_[i];
        if (!kept.inUse && kept.sql == sql) {
          kept.inUse = true;
          kept.lastUse = ++cache.uses_;
          index_ = i;
          statement_ = kept.statement.get();
          return;
        }
      }
      owned_ = std::make_unique<Statement>(db, sql);
      statement_ = owned_.get();
      sql_ = sql;
    }
    ~Lease() {
      statement_->Reset();
      if (index_ != kNone) {
        cache_.kept_[index_].inUse = false;
        return;
      }
      cache_.Keep(sql_, std::move(owned_));
    }
    Lease(const Lease&) = delete;
    Lease& operator=(const Lease&) = delete;
    Statement& operator*() const { return *statement_; }
    Statement* operator->() const { return statement_; }

   private:
    static constexpr std::size_t kNone = static_cast<std::size_t>(-1);
    CachedStatements& cache_;
    std::size_t index_ = kNone;
    Statement* statement_ = nullptr;
    std::unique_ptr<Statement> owned_;
    std::string_view sql_;
  };

 private:
  struct Kept {
    std::string sql;
    std::unique_ptr<Statement> statement;
    bool inUse = false;
    unsigned long long lastUse = 0;
  };

  // A statement prepared for a run is kept unless its text is kept already
  // (a nested run of the same query); the one used longest ago makes room.
  void Keep(std::string_view sql, std::unique_ptr<Statement> statement) {
    for (const Kept& kept : kept_)
      if (kept.sql == sql) return;
    Kept* slot = nullptr;
    if (kept_.size() < kKept) {
      slot = &kept_.emplace_back();
    } else {
      for (Kept& kept : kept_)
        if (!kept.inUse && (slot == nullptr || kept.lastUse < slot->lastUse)) slot = &kept;
      if (slot == nullptr) return;
    }
    slot->sql.assign(sql);
    slot->statement = std::move(statement);
    slot->inUse = false;
    slot->lastUse = ++uses_;
  }

  std::vector<Kept> kept_;
  unsigned long long uses_ = 0;
};

namespace {

// A result row into `values`, each cell keeping its storage.
void ReadResultRow(sqlite3_stmt* statement, SqlRow& values) {
  const int count = sqlite3_column_count(statement);
  values.resize(static_cast<std::size_t>(count));
  for (int column = 0; column < count; ++column) {
    SqlValue& cell = values[static_cast<std::size_t>(column)];
    // The cell looked up once, not once for its type, its text and its
    // length: an export reads hundreds of thousands. Its value is read
    // here only, on the one thread that uses the connection (opened
    // without a mutex), as such a value may be.
    sqlite3_value* value = sqlite3_column_value(statement, column);
    if (sqlite3_value_type(value) == SQLITE_NULL) {
      cell.reset();
      continue;
    }
    const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(value));
    PutRowValue(cell, text != nullptr ? text : "", static_cast<std::size_t>(sqlite3_value_bytes(value)));
  }
}

// A query kept prepared for many runs, logged at its first.
class PreparedSqliteQuery final : public SqlQuery {
 public:
  PreparedSqliteQuery(SqliteConnection& connection, sqlite3* db, std::string_view sql)
      : connection_(connection), sql_(sql), statement_(db, sql) {}
  void Run(const SqlParams& params, const std::function<void(const SqlRow&)>& row) override {
    if (!logged_) connection_.LogStatement(sql_);
    logged_ = true;
    statement_.Reset();
    statement_.Bind(params);
    try {
      while (statement_.Step()) {
        ReadResultRow(statement_.get(), values_);
        row(values_);
      }
    } catch (...) {
      statement_.Reset();
      throw;
    }
    statement_.Reset();
  }

 private:
  SqliteConnection& connection_;
  std::string sql_;
  Statement statement_;
  SqlRow values_;
  bool logged_ = false;
};

// stored_number(value): numbers stay as they are, a text is read by the
// XER files' rule, anything else (NULL, a text that is no number) is NULL.
void StoredNumber(sqlite3_context* context, int /*count*/, sqlite3_value** values) {
  sqlite3_value* value = values[0];
  switch (sqlite3_value_type(value)) {
    case SQLITE_INTEGER:
    case SQLITE_FLOAT:
      sqlite3_result_double(context, sqlite3_value_double(value));
      return;
    case SQLITE_TEXT: {
      const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(value));
      double number = 0.0;
      if (text != nullptr &&
          ReadXerNumber(std::string_view(text, static_cast<std::size_t>(sqlite3_value_bytes(value))), number)) {
        sqlite3_result_double(context, number);
        return;
      }
      break;
    }
    default:
      break;
  }
  sqlite3_result_null(context);
}

}  // namespace

std::optional<double> SqlitePercentDone(const SqlValue& whole, const SqlValue& remaining) {
  // The tables keep their values as text, so stored_number reads each cell
  // by the XER rule, and a NULL or a text that is no number is NULL.
  double total = 0.0;
  double left = 0.0;
  if (!whole || !ReadXerNumber(*whole, total) || !(total > 0.0)) return std::nullopt;
  if (!remaining || !ReadXerNumber(*remaining, left)) return std::nullopt;
  // SQLite's real arithmetic in the statement's order; a NaN result is NULL.
  const double percent = (total - left) * 100.0 / total;
  if (std::isnan(percent)) return std::nullopt;
  return percent;
}

std::string_view SqliteRealText(double value, std::array<char, 32>& text) {
  sqlite3_snprintf(static_cast<int>(text.size()), text.data(), "%!.15g", value);
  return std::string_view(text.data());
}

SqliteConnection::SqliteConnection(const std::filesystem::path& file, SqliteOpenOptions options)
    : cached_(std::make_unique<CachedStatements>()) {
  const int flags = SQLITE_OPEN_READWRITE | (options.create ? SQLITE_OPEN_CREATE : 0) | SQLITE_OPEN_NOMUTEX;
  if (sqlite3_open_v2(file.c_str(), &db_, flags, nullptr) != SQLITE_OK) {
    const std::string reason = db_ ? sqlite3_errmsg(db_) : "out of memory";
    sqlite3_close(db_);
    db_ = nullptr;
    throw SqlError("Cannot open the database " + file.string() + ": " + reason);
  }
  sqlite3_busy_timeout(db_, 5000);
  sqlite3_extended_result_codes(db_, 1);
  const std::string storedNumber(kStoredNumberFunction);
  if (sqlite3_create_function_v2(db_, storedNumber.c_str(), 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS,
                                 nullptr, StoredNumber, nullptr, nullptr, nullptr) != SQLITE_OK) {
    const std::string reason = sqlite3_errmsg(db_);
    sqlite3_close(db_);
    db_ = nullptr;
    throw SqlError("Cannot open the database " + file.string() + ": " + reason);
  }
  try {
    // Reading the schema tells a file that is no database at once.
    Execute("SELECT count(*) FROM sqlite_master");
    Execute("PRAGMA foreign_keys = ON");
    if (options.cacheKiB > 0) {
      // The pragma takes no parameter; the number is our own, written here.
      Execute("PRAGMA cache_size = -" + std::to_string(options.cacheKiB));
    }
  } catch (const SqlError& error) {
    cached_.reset();
    sqlite3_close(db_);
    db_ = nullptr;
    throw SqlError("Cannot open the database " + file.string() + ": " + error.what());
  }
}

SqliteConnection::~SqliteConnection() {
  cached_.reset();
  sqlite3_close(db_);
}

long long SqliteConnection::Execute(std::string_view sql, const SqlParams& params) {
  LogStatement(sql);
  Statement statement(db_, sql);
  statement.Bind(params);
  while (statement.Step()) {
  }
  return sqlite3_changes64(db_);
}

void SqliteConnection::Query(std::string_view sql, const SqlParams& params,
                             const std::function<void(const SqlRow&)>& row) {
  LogStatement(sql);
  CachedStatements::Lease statement(*cached_, db_, sql);
  statement->Bind(params);
  SqlRow values;
  while (statement->Step()) {
    ReadResultRow(statement->get(), values);
    row(values);
  }
}

void SqliteConnection::QueryInto(std::string_view sql, const SqlParams& params, SqlRowSink& sink) {
  LogStatement(sql);
  CachedStatements::Lease statement(*cached_, db_, sql);
  statement->Bind(params);
  while (statement->Step()) {
    ReadResultRow(statement->get(), sink.NextRow());
    sink.RowRead();
  }
}

void SqliteConnection::ExecuteScript(std::string_view script) {
  const std::string text(script);
  char* message = nullptr;
  if (sqlite3_exec(db_, text.c_str(), nullptr, nullptr, &message) != SQLITE_OK) {
    const std::string reason = message ? message : sqlite3_errmsg(db_);
    sqlite3_free(message);
    throw SqlError("SQLite: " + reason);
  }
}

std::vector<std::string> SqliteConnection::Columns(std::string_view table) {
  std::vector<std::string> names;
  Query("SELECT lower(name) FROM pragma_table_info($1)", {std::string(table)},
        [&](const SqlRow& row) { names.push_back(row[0].value_or("")); });
  return names;
}

std::unique_ptr<SqlStatement> SqliteConnection::Prepare(std::string_view sql) {
  return std::make_unique<PreparedSqlite>(*this, db_, sql);
}

std::unique_ptr<SqlQuery> SqliteConnection::PrepareQuery(std::string_view sql) {
  return std::make_unique<PreparedSqliteQuery>(*this, db_, sql);
}

void SqliteConnection::SetBusyTimeout(int milliseconds) { sqlite3_busy_timeout(db_, milliseconds); }

void SqliteConnection::Begin() { Execute("BEGIN IMMEDIATE"); }
void SqliteConnection::Commit() { Execute("COMMIT"); }
void SqliteConnection::Rollback() { Execute("ROLLBACK"); }

}  // namespace quel::enterprise
