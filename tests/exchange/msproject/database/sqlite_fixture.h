#pragma once
// Test databases: a SQLite file made from the test's own statements.
#include <filesystem>
#include <string_view>

namespace quel {

// Creates `file` anew and runs `statements` in it; false on any error.
bool WriteSqliteFixture(const std::filesystem::path& file, std::string_view statements);

// A small project database: two projects (PROJ_ID 1 and 3) with typed
// header columns, and MSP_CALENDARS rows of both.
inline constexpr std::string_view kTwoProjectsSql = R"(
CREATE TABLE MSP_PROJECTS (PROJ_ID INTEGER, PROJ_NAME TEXT, PROJ_INFO_START_DATE DATETIME,
  PROJ_OPT_MINUTES_PER_DAY INTEGER, PROJ_OPT_CRITICAL_SLACK_LIMIT REAL, PROJ_OPT_HONOR_CONSTRAINTS BIT,
  PROJ_PROP_AUTHOR TEXT);
INSERT INTO MSP_PROJECTS VALUES (3, 'Bridge', 45292.5, 480, 0.0, -1, NULL);
INSERT INTO MSP_PROJECTS VALUES (1, 'Tunnel', 45000.0, 420, 2.5, 0, 'Ann');
CREATE TABLE MSP_CALENDARS (PROJ_ID INTEGER, CAL_UID INTEGER, CAL_NAME TEXT, CAL_IS_BASE_CAL BIT);
INSERT INTO MSP_CALENDARS VALUES (1, 1, 'Standard', -1);
INSERT INTO MSP_CALENDARS VALUES (1, 2, 'Night', -1);
INSERT INTO MSP_CALENDARS VALUES (3, 1, 'Standard', -1);
)";

}  // namespace quel
