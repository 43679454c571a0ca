#pragma once
// The writers of the database's tables, each over the project's records;
// every one throws MpdWriteError when the database refuses a row.
#include <string>

struct sqlite3;

namespace quel {

class MspProjectFile;

// MSP_PROJECTS: the project's one row.
void WriteMpdProjectRow(sqlite3* db, const MspProjectFile& project, const std::string& name);
// MSP_CALENDARS and MSP_CALENDAR_DATA: base and resource calendars, their
// week days and exceptions.
void WriteMpdCalendars(sqlite3* db, const MspProjectFile& project);
// MSP_RESOURCES and MSP_ASSIGNMENTS.
void WriteMpdResources(sqlite3* db, const MspProjectFile& project);
// MSP_TASKS and MSP_LINKS.
void WriteMpdTasks(sqlite3* db, const MspProjectFile& project);
// The custom field tables: names, aliases, values and outline codes.
void WriteMpdFieldTables(sqlite3* db, const MspProjectFile& project);

}  // namespace quel
