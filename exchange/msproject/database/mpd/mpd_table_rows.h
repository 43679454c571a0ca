#pragma once
// Rows of one table of the database being written: the row's values are
// set by column name, unset columns stay NULL, and every row goes through
// one prepared statement of the table's columns with bound values.
#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace quel {

// A failure of the database being written, with SQLite's text.
class MpdWriteError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

using MpdValue = std::variant<std::monostate, long long, double, std::string>;

class MpdTableRows {
 public:
  // Creates the table (one of MpdTables) and prepares its insert.
  MpdTableRows(sqlite3* db, std::string_view table);
  ~MpdTableRows();
  MpdTableRows(const MpdTableRows&) = delete;
  MpdTableRows& operator=(const MpdTableRows&) = delete;

  // Sets a column of the row being built (PROJ_ID is 1 unless set).
  void Set(std::string_view column, MpdValue value);
  void SetFlag(std::string_view column, bool value) { Set(column, static_cast<long long>(value ? 1 : 0)); }
  // Writes the row and starts the next one.
  void Insert();

 private:
  std::size_t ColumnIndex(std::string_view column) const;

  sqlite3* db_;
  std::string table_;
  std::vector<std::string> columns_;
  std::vector<MpdValue> row_;
  sqlite3_stmt* insert_ = nullptr;
};

}  // namespace quel
