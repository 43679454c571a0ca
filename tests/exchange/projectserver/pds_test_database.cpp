/*
 * Builds the SQLite file that plays the server's database and lets tests alter it afterwards. The
 * builder writes the project's tables from XML, lists them, and then runs one batch of SQL that
 * adds the read views and write tables. Both functions open and close their own connection, so
 * nothing stays open between calls.
 */
#include "tests/exchange/projectserver/pds_test_database.h"

#include <sqlite3.h>

#include <vector>

#include "exchange/msproject/database/mpd/mpd_writer.h"
#include "exchange/msproject/facade/msp_project_file.h"

namespace quel {

bool RunPdsTestStatements(const std::filesystem::path& file, std::string_view statements) {
  sqlite3* db = nullptr;
  if (sqlite3_open(file.c_str(), &db) != SQLITE_OK) {
    // SQLite hands out a handle even when opening fails, so it is closed here too.
    sqlite3_close(db);
    return false;
  }
  // A string_view need not end in a null character, which sqlite3_exec relies on.
  const std::string text(statements);
  // Execution stops at the first error. Statements before it stay in effect unless the text opens
  // a transaction itself.
  const bool done = sqlite3_exec(db, text.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
  sqlite3_close(db);
  return done;
}

bool WritePdsTestDatabase(const std::filesystem::path& file, const std::string& projectXml, std::string& error) {
  MspProjectFile project;
  if (!project.LoadText(projectXml, error)) return false;
  if (!WriteMspProjectDatabase(project, "Oracle", file, error)) return false;
  sqlite3* db = nullptr;
  if (sqlite3_open(file.c_str(), &db) != SQLITE_OK) {
    sqlite3_close(db);
    error = "cannot open " + file.string();
    return false;
  }
  std::vector<std::string> tables;
  sqlite3_stmt* list = nullptr;
  // The names are read before the write tables are created, so those get no read views.
  sqlite3_prepare_v2(db, "SELECT name FROM sqlite_master WHERE type = 'table' AND name LIKE 'MSP_%'", -1, &list,
                     nullptr);
  while (list != nullptr && sqlite3_step(list) == SQLITE_ROW)
    tables.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(list, 0)));
  sqlite3_finalize(list);
  std::string views = "ALTER TABLE MSP_PROJECTS ADD COLUMN PROJ_PROP_KEYWORDS TEXT;";
  for (const std::string& table : tables)
    views += "CREATE VIEW " + table + "_PROJ_READVIEW AS SELECT * FROM " + table + ";";
  // The write views: tables of their own, as the write-back fills them.
  views +=
      "CREATE TABLE MSP_PROJECTS_PROJ_WRITEVIEW (PROJ_ID INTEGER, PROJ_OPT_MINUTES_PER_DAY INTEGER, "
      "PROJ_EXT_EDITED_DATE INTEGER, PROJ_EXT_EDITED_DUR INTEGER, PROJ_EXT_EDITED_NUM INTEGER, "
      "PROJ_EXT_EDITED_TEXT INTEGER, PROJ_EXT_EDITED INTEGER);"
      "INSERT INTO MSP_PROJECTS_PROJ_WRITEVIEW SELECT PROJ_ID, PROJ_OPT_MINUTES_PER_DAY, 0, 0, 0, 0, 0 FROM MSP_PROJECTS;";
  // For DUR this makes MSP_DURATION_FIELDS_PROJ_WRITEVIEW with DUR_VALUE as INTEGER and the
  // additional DUR_FMT column, which the other kinds lack.
  for (const char* kind : {"TEXT", "NUM", "DATE", "DUR"}) {
    const std::string k = kind;
    const std::string table = k == "TEXT" ? "MSP_TEXT_FIELDS" : k == "NUM" ? "MSP_NUMBER_FIELDS" : k == "DATE" ? "MSP_DATE_FIELDS" : "MSP_DURATION_FIELDS";
    const std::string type = k == "TEXT" ? "TEXT" : k == "DATE" ? "DATETIME" : k == "DUR" ? "INTEGER" : "REAL";
    views += "CREATE TABLE " + table + "_PROJ_WRITEVIEW (PROJ_ID INTEGER, " + k + "_CATEGORY INTEGER, " + k +
             "_REF_UID INTEGER, " + k + "_FIELD_ID INTEGER, " + k + "_VALUE " + type + (k == "DUR" ? ", DUR_FMT INTEGER" : "") + ");";
    // Each row is keyed as the server's tables are.
    views += "CREATE UNIQUE INDEX " + k + "_WRITE_KEY ON " + table + "_PROJ_WRITEVIEW (PROJ_ID, " + k + "_CATEGORY, " + k +
             "_REF_UID, " + k + "_FIELD_ID);";
  }
  const bool done = sqlite3_exec(db, views.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
  // The message belongs to the connection and must be copied before it is closed.
  if (!done) error = sqlite3_errmsg(db);
  sqlite3_close(db);
  return done;
}

}  // namespace quel
