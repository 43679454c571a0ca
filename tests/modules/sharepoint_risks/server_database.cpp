/*
 * Builds a small SQLite database in the shape the risk lookup queries and lets tests add rows to
 * it. The whole content is one batch of SQL handed to the statement runner, which opens and closes
 * its own connection per call, so the file is free again before the lookup opens it. The batch
 * creates its tables unconditionally, so it needs a file that does not hold them yet.
 */
#include "tests/modules/sharepoint_risks/server_database.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

namespace quel::sharepoint {

// Returns void because the fatal ASSERT macros require it. Such a failure ends this function
// alone, and a caller carries on unless it checks. Opening creates the file when it does not
// exist.
void RunServerStatements(const std::filesystem::path& file, std::string_view statements) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  char* message = nullptr;
  const int result = sqlite3_exec(db, std::string(statements).c_str(), nullptr, nullptr, &message);
  // The message belongs to SQLite and is null on success, so it is copied before it is freed.
  const std::string reason = message != nullptr ? message : "";
  sqlite3_free(message);
  sqlite3_close(db);
  // Checked last, so the connection is closed even when the statements fail.
  ASSERT_EQ(result, SQLITE_OK) << reason;
}

// The port ends up in the server row alone. The ids tie the tables together: link (503, 603) has
// type 3 and object 700 has object type 3, so both are rows a correct lookup must skip, leaving
// task 12 for risk 503.
void WriteServerDatabase(const std::filesystem::path& file, int port) {
  RunServerStatements(file,
                      "CREATE TABLE MSP_PROJECTS (PROJ_ID INTEGER, PROJ_NAME TEXT);"
                      "CREATE VIEW MSP_PROJECTS_PROJ_READVIEW AS SELECT * FROM MSP_PROJECTS;"
                      "CREATE TABLE MSP_WEB_STS_SERVERS (WSTS_SERVER_ID INTEGER, WSTS_SERVER_NAME TEXT, "
                      "WSTS_SERVER_WEB_PORT INTEGER, WSTS_MANAGED_PATH TEXT);"
                      "CREATE TABLE MSP_WEB_PROJECTS (WPROJ_ID INTEGER, PROJ_NAME TEXT, WPROJ_STS_SUBWEB_NAME TEXT, "
                      "WSTS_SERVER_ID INTEGER);"
                      "CREATE TABLE MSP_WEB_OBJECTS (WOBJ_ID INTEGER, WOBJ_PROJ_ID INTEGER, WOBJ_TYPE INTEGER, "
                      "WOBJ_TP_ID INTEGER, WOBJ_LIST_NAME TEXT, WOBJ_TASK_ID INTEGER);"
                      "CREATE TABLE MSP_WEB_OBJECT_LINKS (WOBJLINK_OBJECT1 INTEGER, WOBJLINK_OBJECT2 INTEGER, "
                      "WOBJLINK_TYPE INTEGER);"
                      "INSERT INTO MSP_PROJECTS VALUES (1, 'Tower'), (2, 'O''Brien'), (3, 'Empty');"
                      "INSERT INTO MSP_WEB_STS_SERVERS VALUES (1, '127.0.0.1', " +
                          std::to_string(port) +
                          ", 'sites');"
                          "INSERT INTO MSP_WEB_PROJECTS VALUES (1, 'Tower', 'Tower', 1), (2, 'O''Brien', 'OBrien', 1), "
                          "(3, 'Empty', 'Empty', 1);"
                          // Risk objects: list items 1 to 3 of Tower, item 1 of O'Brien.
                          "INSERT INTO MSP_WEB_OBJECTS VALUES (501, 1, 5, 1, 'R&D Risks', NULL), "
                          "(502, 1, 5, 2, 'R&D Risks', NULL), (503, 1, 5, 3, 'R&D Risks', NULL), "
                          "(510, 2, 5, 1, 'Risks', NULL);"
                          // Task objects of Tower, and an issue object (type 3).
                          "INSERT INTO MSP_WEB_OBJECTS VALUES (601, 1, 2, NULL, NULL, 11), (602, 1, 2, NULL, NULL, 12), "
                          "(603, 1, 2, NULL, NULL, 13), (700, 1, 3, NULL, NULL, 14);"
                          // Risk 501: three tasks, the risk first or second; the same link twice
                          // counts once. Risk 503: one task, and links of other types.
                          "INSERT INTO MSP_WEB_OBJECT_LINKS VALUES (501, 601, 4), (602, 501, 4), (501, 603, 4), "
                          "(601, 501, 4), (503, 602, 4), (503, 603, 3), (503, 700, 4);");
}

}  // namespace quel::sharepoint
