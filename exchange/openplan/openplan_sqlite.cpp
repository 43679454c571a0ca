/*
 * Wraps a SQLite connection and its prepared statements so that both are released by their
 * destructors and failed opens, prepares and steps become OpenPlanSqlError. A statement borrows
 * the connection's handle, so it must be destroyed before the OpenPlanDb it was made from. Its use
 * runs in order: bind parameters from 1, step, then read columns from 0 while Step returns true.
 */
#include "exchange/openplan/openplan_sqlite.h"

#include <sqlite3.h>

namespace quel::openplan {
namespace {

[[noreturn]] void ThrowSqlite(sqlite3* db, int code, std::string_view what) {
  OpenPlanSqlError error(std::string(what) + ": " + (db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(code)));
  // The low byte is the primary code and the higher bits refine it: SQLITE_BUSY_SNAPSHOT, 517,
  // masks to 5, which is SQLITE_BUSY.
  const int primary = code & 0xFF;
  error.busy = primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
  throw error;
}

}  // namespace

OpenPlanDb::OpenPlanDb(const std::filesystem::path& file, bool create) {
  // One connection serves one thread: no locking inside SQLite for it.
  const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX | (create ? SQLITE_OPEN_CREATE : 0);
  const int rc = sqlite3_open_v2(file.c_str(), &db_, flags, nullptr);
  if (rc != SQLITE_OK) {
    // SQLite usually hands back a handle even when opening fails. The message belongs to that
    // handle, so it is copied before the close, and the close is needed here because the
    // destructor does not run when a constructor throws.
    const std::string reason = db_ != nullptr ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
    sqlite3_close(db_);
    db_ = nullptr;
    throw OpenPlanSqlError("Cannot open the Open Plan database " + file.string() + ": " + reason);
  }
  // Another process may hold the database for a moment (a save); a longer
  // hold is reported as busy.
  sqlite3_busy_timeout(db_, 200);
}

OpenPlanDb::~OpenPlanDb() { sqlite3_close(db_); }

void OpenPlanDb::Exec(std::string_view sql) {
  // sqlite3_exec needs a terminating zero, which a string_view does not promise.
  const std::string text(sql);
  const int rc = sqlite3_exec(db_, text.c_str(), nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) ThrowSqlite(db_, rc, "SQLite");
}

OpenPlanStatement::OpenPlanStatement(OpenPlanDb& db, std::string_view sql) : db_(db.Handle()) {
  const int rc = sqlite3_prepare_v2(db_, sql.data(), static_cast<int>(sql.size()), &stmt_, nullptr);
  if (rc != SQLITE_OK) ThrowSqlite(db_, rc, "SQLite statement");
}

OpenPlanStatement::~OpenPlanStatement() { sqlite3_finalize(stmt_); }

void OpenPlanStatement::BindText(int index, std::string_view text) {
  // SQLITE_TRANSIENT makes SQLite copy the text, so callers may pass temporaries.
  sqlite3_bind_text(stmt_, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}
void OpenPlanStatement::BindInt(int index, std::int64_t value) { sqlite3_bind_int64(stmt_, index, value); }
void OpenPlanStatement::BindReal(int index, double value) { sqlite3_bind_double(stmt_, index, value); }
void OpenPlanStatement::BindNull(int index) { sqlite3_bind_null(stmt_, index); }

bool OpenPlanStatement::Step() {
  const int rc = sqlite3_step(stmt_);
  if (rc == SQLITE_ROW) return true;
  if (rc == SQLITE_DONE) return false;
  ThrowSqlite(db_, rc, "SQLite");
}

void OpenPlanStatement::Reset() {
  sqlite3_reset(stmt_);
  // sqlite3_reset alone keeps the old parameter values.
  sqlite3_clear_bindings(stmt_);
}

bool OpenPlanStatement::IsNull(int column) const { return sqlite3_column_type(stmt_, column) == SQLITE_NULL; }

std::string OpenPlanStatement::Text(int column) const {
  const unsigned char* text = sqlite3_column_text(stmt_, column);
  if (text == nullptr) return {};
  // The byte count is asked for after the text, so it refers to the UTF-8 form, and it keeps zero
  // bytes inside the value.
  return std::string(reinterpret_cast<const char*>(text), static_cast<std::size_t>(sqlite3_column_bytes(stmt_, column)));
}

std::optional<std::string> OpenPlanStatement::OptionalText(int column) const {
  // Tested before Text, since a column's reported type is undefined once reading has converted it.
  // This keeps NULL apart from an empty text; Text returns an empty string for both.
  if (IsNull(column)) return std::nullopt;
  return Text(column);
}

std::int64_t OpenPlanStatement::Int(int column) const { return sqlite3_column_int64(stmt_, column); }
double OpenPlanStatement::Real(int column) const { return sqlite3_column_double(stmt_, column); }

}  // namespace quel::openplan
