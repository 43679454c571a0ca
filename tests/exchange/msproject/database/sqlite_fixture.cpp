/*
 * Builds a SQLite file from SQL text, first deleting the one at that path.
 */
#include "tests/exchange/msproject/database/sqlite_fixture.h"

#include <sqlite3.h>

#include <string>
#include <system_error>

namespace quel {

bool WriteSqliteFixture(const std::filesystem::path& file, std::string_view statements) {
  std::error_code ignored;
  std::filesystem::remove(file, ignored);
  sqlite3* db = nullptr;
  if (sqlite3_open(file.c_str(), &db) != SQLITE_OK) {
    // sqlite3_open can hand back a handle even when it fails, so it is closed here too.
    sqlite3_close(db);
    return false;
  }
  const std::string text(statements);
  const bool done = sqlite3_exec(db, text.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
  sqlite3_close(db);
  return done;
}

}  // namespace quel
