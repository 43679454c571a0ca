/*
 * Writes the whole project into a temporary SQLite file within one transaction and renames it over
 * the target once it is complete. The table writers run in turn on one connection, each creating
 * its own tables. A failure in any of them arrives as MpdWriteError, which removes the temporary
 * file and becomes the error text.
 */
#include "exchange/msproject/database/mpd/mpd_writer.h"

#include <sqlite3.h>

#include <system_error>

#include "exchange/msproject/database/mpd/mpd_table_rows.h"
#include "exchange/msproject/database/mpd/mpd_table_writers.h"

namespace quel {
namespace {

// The connection, closed on every way out.
class MpdDatabase {
 public:
  explicit MpdDatabase(const std::filesystem::path& file) {
    if (sqlite3_open(file.c_str(), &db_) != SQLITE_OK) {
      // A failed open still gives a handle to close; the destructor does
      // not run for a constructor that throws.
      const std::string message = Message();
      sqlite3_close(db_);
      db_ = nullptr;
      throw MpdWriteError(message);
    }
  }
  ~MpdDatabase() { sqlite3_close(db_); }
  MpdDatabase(const MpdDatabase&) = delete;
  MpdDatabase& operator=(const MpdDatabase&) = delete;
  sqlite3* Get() const { return db_; }
  void Run(const char* statement) {
    if (sqlite3_exec(db_, statement, nullptr, nullptr, nullptr) != SQLITE_OK) throw MpdWriteError(Message());
  }

 private:
  std::string Message() const { return db_ != nullptr ? sqlite3_errmsg(db_) : "out of memory"; }
  sqlite3* db_ = nullptr;
};

}  // namespace

bool WriteMspProjectDatabase(const MspProjectFile& project, const std::string& name,
                             const std::filesystem::path& file, std::string& error) {
  std::filesystem::path temporary = file;
  temporary += ".part";
  std::error_code ignored;
  // A leftover from an interrupted run would already hold the tables, and CREATE TABLE would fail.
  std::filesystem::remove(temporary, ignored);
  try {
    {
      // The inner block closes the connection before the rename. Each writer has finalized its
      // statements by then, which sqlite3_close needs in order to succeed.
      MpdDatabase database(temporary);
      database.Run("BEGIN");
      WriteMpdProjectRow(database.Get(), project, name);
      WriteMpdCalendars(database.Get(), project);
      WriteMpdResources(database.Get(), project);
      WriteMpdTasks(database.Get(), project);
      WriteMpdFieldTables(database.Get(), project);
      database.Run("COMMIT");
    }
    std::error_code renamed;
    std::filesystem::rename(temporary, file, renamed);
    // Thrown so that a failed rename takes the same cleanup path.
    if (renamed) throw MpdWriteError(renamed.message());
  } catch (const MpdWriteError& failure) {
    std::filesystem::remove(temporary, ignored);
    error = file.string() + ": " + failure.what();
    return false;
  }
  return true;
}

}  // namespace quel
