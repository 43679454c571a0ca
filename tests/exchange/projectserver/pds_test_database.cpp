#include "tests/exchange/projectserver/pds_test_database.h"

#include <sqlite3.h>

#include <vector>

#include "exchange/msproject/database/mpd/mpd_writer.h"
#include "exchange/msproject/facade/msp_project_file.h"

namespace quel {

bool RunPdsTestStatements(const std::filesystem::path& file, std::string_view statements) {
  sqlite3* db = nullptr;
  if (sqlite3_open(file.c_str(), &db) != SQLITE_OK) {
    sqlite3_close(db);
    return false;
  }
  const std::string text(statements);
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
  sqlite3_prepare_v2(db, "SELECT name FROM sqlite_master WHERE type = 'table' AND name LIKE 'MSP_%'", -1, &list,
                     nullptr);
  while (list != nullptr && sqlite3_step(list) == SQLITE_ROW)
    tables.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(list, 0)));
  sqlite3_finalize(list);
  std::string views = "ALTER TABLE MSP_PROJECTS ADD COLUMN PROJ_PROP_KEYWORDS TEXT;";
  for (const std::string& table : tables)
    views += "CREATE VIEW " + table + "_PROJ_READVIEW AS SELECT * FROM " + table + ";";
  const bool done = sqlite3_exec(db, views.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
  if (!done) error = sqlite3_errmsg(db);
  sqlite3_close(db);
  return done;
}

}  // namespace quel
