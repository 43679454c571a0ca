#pragma once
// An enterprise database in one SQLite file.
#include <array>
#include <filesystem>
#include <memory>
#include <optional>
#include <string_view>

#include "exchange/enterprise/access/sql_connection.h"

struct sqlite3;

namespace quel::enterprise {

struct SqliteOpenOptions {
  // Create the file when it is missing (install); otherwise a missing file
  // is an error, not a new empty database.
  bool create = false;
  // Upper bound of the page cache in KiB; 0 keeps SQLite's default.
  long long cacheKiB = 0;
};

// What SQLite gives for "CASE WHEN stored_number(whole) > 0 THEN
// (stored_number(whole) - stored_number(remaining)) * 100 /
// stored_number(whole) END" over two cells of the tables (texts or NULL),
// worked out without a statement: the same real value, or none where it
// gives NULL.
std::optional<double> SqlitePercentDone(const SqlValue& whole, const SqlValue& remaining);
// The text SQLite gives a real value when a column is read as text, put
// into `text`.
std::string_view SqliteRealText(double value, std::array<char, 32>& text);

class SqliteConnection final : public SqlConnection {
 public:
  // Opens the file; throws SqlError when it cannot be opened or is no
  // database.
  explicit SqliteConnection(const std::filesystem::path& file, SqliteOpenOptions options = {});
  ~SqliteConnection() override;
  SqliteConnection(const SqliteConnection&) = delete;
  SqliteConnection& operator=(const SqliteConnection&) = delete;

  SqlEngine Engine() const override { return SqlEngine::kSqlite; }
  long long Execute(std::string_view sql, const SqlParams& params = {}) override;
  void Query(std::string_view sql, const SqlParams& params,
             const std::function<void(const SqlRow&)>& row) override;
  void QueryInto(std::string_view sql, const SqlParams& params, SqlRowSink& sink) override;
  void ExecuteScript(std::string_view script) override;
  std::vector<std::string> Columns(std::string_view table) override;
  std::unique_ptr<SqlStatement> Prepare(std::string_view sql) override;
  std::unique_ptr<SqlQuery> PrepareQuery(std::string_view sql) override;
  void SetBusyTimeout(int milliseconds) override;
  void Begin() override;
  void Commit() override;
  void Rollback() override;

 private:
  class CachedStatements;
  sqlite3* db_ = nullptr;
  // The statements of queries run again and again (each export asks the
  // table's columns and prepares its query), kept prepared; SQLite
  // prepares one again itself when the schema changed. Released before the
  // database is closed.
  std::unique_ptr<CachedStatements> cached_;
};

}  // namespace quel::enterprise
