#pragma once
// The reader of Microsoft Project databases (.mpd, .mdb): the connection,
// the project choice, the project header, the calendar tables and the end
// of the import (CImport::ImportMSPDatabase, CImport::SelectMSPProject).
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace quel {

class IProgressWindow;
class ImportReaders;

inline constexpr const char* kMspDatabaseConnection = "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=%s";
inline constexpr const char* kMspDatabaseWarnings = "QuellarionMSPWarnings";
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
  bool importResourceCalendars = false;
  bool runScheduleCheck = false;
};

// The project names by slot (PROJ_ID - 1) of the rows' PROJ_IDs and names:
// the list grows to the largest id and never shrinks.
std::vector<std::string> MspProjectSlots(const std::vector<std::pair<long, std::string>>& rows);

// Whether a progress report asks the reader to stop: Cancel was pressed or
// the window was closed (a run without a window goes on).
bool ProgressStopped(int reported, const IProgressWindow* window);

void RegisterProjectDatabaseReader(ImportReaders& readers,
                                   std::function<std::unique_ptr<IProgressWindow>()> makeProgressWindow);

}  // namespace quel
