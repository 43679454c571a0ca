#pragma once
// The reader of Microsoft Project databases (.mpd, .mdb): the connection,
// the project choice, the project header, the calendar tables and the end
// of the import (CImport::ImportMSPDatabase, CImport::SelectMSPProject).
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "exchange/msp_xml/msp_xml_parameters.h"
#include "exchange/msproject/dbimport/msp_task_index.h"

namespace quel {

class ApplicationContext;
class CBrenmoDoc;
class IProgressWindow;
class ImportReaders;
class RecordSourceError;
class Recordset;

inline constexpr const char* kMspDatabaseConnection = "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=%s";
inline constexpr const char* kMspDatabaseWarnings = "QuellarionMSPWarnings";
// The calendar of everything Microsoft Project counts in elapsed time.
inline constexpr const char* kMspElapsedCalendar = "eDays_MSP";
// The dialog of the project choice ("Select Project").
inline constexpr int kMspProjectChoiceDialogId = 2372;

// What one database import learns along the way.
struct MspDatabaseState {
  std::string tableSuffix;
  std::string projectFilter;
  int projectId = 1;
  int minutesPerDay = 480;
  std::string projectCalendarName;
  int projectCalendar = 0;
  std::map<long, int> calendarIndex;
  // CAL_UID of a resource calendar made to the CAL_UID of its base calendar.
  std::map<long, long> resourceCalendarBase;
  // RES_UID to the plan resource made from it.
  std::map<long, int> resourceIndex;
  MspImportMappings mappings;
  // The imported tasks by TASK_UID and by outline number.
  MspTaskIndex tasks;
  // The plan refused a task: the import stops after the task table.
  bool taskTableFull = false;
  // Field number to its name (MSP_CONVERSIONS).
  std::map<long, std::string> fieldNames;
  // CODE_UID to "<field number>|<full name>" (MSP_OUTLINE_CODES), in
  // CODE_UID order so code lists come out the same on every run.
  std::map<long, std::string> outlineCodes;
  // AS_ID to its text (MSP_ATTRIBUTE_STRINGS).
  std::map<long, std::string> attributeStrings;
  // Field number to the AS_ID of its alias (MSP_FIELD_ATTRIBUTES).
  std::map<long, long> fieldAliasIds;
  // The names of the flag fields read: empty values become "No" at the end.
  std::vector<std::string> flagFields;
  bool importResourceCalendars = false;
  bool runScheduleCheck = false;
};

// The project names by slot (PROJ_ID - 1) of the rows' PROJ_IDs and names:
// the list grows to the largest id and never shrinks.
std::vector<std::string> MspProjectSlots(const std::vector<std::pair<long, std::string>>& rows);

// Whether a progress report asks the reader to stop: Cancel was pressed or
// the window was closed (a run without a window goes on).
bool ProgressStopped(int reported, const IProgressWindow* window);

// The error box of a failure outside the table readers (6868).
void ShowMspRecordError(ApplicationContext& context, const RecordSourceError& error);
// The project header's values of the current row that the file and server
// routes share: title, author, company, critical float, currency, minutes
// per day, project calendar, subject, title and first day of the week.
void ReadMspProjectHeader(CBrenmoDoc& plan, const Recordset& projects, MspDatabaseState& state);

void RegisterProjectDatabaseReader(ImportReaders& readers,
                                   std::function<std::unique_ptr<IProgressWindow>()> makeProgressWindow);

}  // namespace quel
