#pragma once
// The few SQLite calls the Open Plan stand-in makes: a connection that
// closes itself and statements that finalise themselves, with failures as
// OpenPlanSqlError naming what failed and SQLite's reason.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace quel::openplan {

class OpenPlanSqlError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
  // SQLITE_BUSY or SQLITE_LOCKED: another connection holds the database.
  bool busy = false;
};

class OpenPlanDb {
 public:
  // Opens an existing file; `create` makes a missing one.
  OpenPlanDb(const std::filesystem::path& file, bool create);
  ~OpenPlanDb();
  OpenPlanDb(const OpenPlanDb&) = delete;
  OpenPlanDb& operator=(const OpenPlanDb&) = delete;

  void Exec(std::string_view sql);
  sqlite3* Handle() const { return db_; }

 private:
  sqlite3* db_ = nullptr;
};

class OpenPlanStatement {
 public:
  OpenPlanStatement(OpenPlanDb& db, std::string_view sql);
  ~OpenPlanStatement();
  OpenPlanStatement(const OpenPlanStatement&) = delete;
  OpenPlanStatement& operator=(const OpenPlanStatement&) = delete;

  // Parameters from 1.
  void BindText(int index, std::string_view text);
  void BindInt(int index, std::int64_t value);
  void BindReal(int index, double value);
  void BindNull(int index);
  // True while there is a row.
  bool Step();
  void Reset();

  bool IsNull(int column) const;
  std::string Text(int column) const;
  std::optional<std::string> OptionalText(int column) const;
  std::int64_t Int(int column) const;
  double Real(int column) const;

 private:
  sqlite3* db_;
  sqlite3_stmt* stmt_ = nullptr;
};

}  // namespace quel::openplan
