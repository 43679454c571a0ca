// Jet databases saved by Microsoft Project itself (tests/data/msproject-
// database, see its README), read through the whole import. What each test
// expects was read out of the same file with Debian's mdbtools
// (`mdb-export FILE MSP_CALENDARS`, `... MSP_CALENDAR_DATA`).
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/resource_strings.h"
#include "document/brenmo_doc.h"
#include "exchange/msp_xml/msp_import_mappings.h"
#include "exchange/msproject/dbimport/msp_database_import.h"
#include "exchange/string_ids.h"
#include "model/dates/plan_dates.h"
#include "tests/exchange/msproject/database/msp_import_run.h"
#include "tests/support/source_tree.h"

namespace quel {
namespace {

std::filesystem::path JetFile(const char* name) {
  return SourceTreePath("tests/data") / "msproject-database" / name;
}

class MspJetFiles : public MspDatabaseImportRun {
 protected:
  // The working hours of a day of August or September 2006.
  std::vector<int> WorkingHours(const std::string& calendarName, int month, int day) {
    const int calendar = Plan().FindCalendar(calendarName);
    EXPECT_GE(calendar, 0) << calendarName;
    std::vector<int> hours;
    for (int h = 0; h < 24 && calendar >= 0; ++h) {
      int date = 0;
      if (Plan().GetDates().PartsToDateChecked(2006, month, day, h + 1, date) && Plan().IsWorkingPeriod(calendar, date))
        hours.push_back(h);
    }
    return hours;
  }
};

// mpp9calendar: base calendars Standard (1), Test Calendar (5), 24 Hours
// (6), Night Shift (7) and Test Calendar 2 (9); shift times carry the date
// 23 August 2006, the project's start.
TEST_F(MspJetFiles, BaseCalendarsOfASavedProjectKeepTheirShifts) {
  test_.GetProfile().WriteProfileInt(kMspMappingsSection, "LastPlanningUnit", 24);
  ASSERT_EQ(Import(JetFile("mpp9calendar.mpd")), 1);
  EXPECT_TRUE(Warned(LoadResString(kStrImportSuccessful)));
  ASSERT_EQ(Plan().GetSubUnitsPerDay(), 24);
  std::vector<std::string> names = Plan().GetCalendarNames();
  for (const char* name : {"Test Calendar", "24 Hours", "Night Shift", "Test Calendar 2"})
    EXPECT_GE(Plan().FindCalendar(name), 0) << name;
  EXPECT_EQ(names.back(), kMspElapsedCalendar);
  const std::string standard = Plan().FindCalendar("Standard_MSP") >= 0 ? "Standard_MSP" : "Standard";
  const std::vector<int> office{8, 9, 10, 11, 13, 14, 15, 16};
  struct Day {
    const char* calendar;
    int month;
    int day;
    std::vector<int> hours;
  };
  // Monday 28 August to Sunday 3 September 2006.
  for (const Day& d : {Day{"Night Shift", 8, 28, {23}}, Day{"Night Shift", 8, 29, {0, 1, 2, 4, 5, 6, 7, 23}},
                       Day{"Night Shift", 9, 2, {0, 1, 2, 4, 5, 6, 7}}, Day{"Night Shift", 9, 3, {}},
                       Day{"Test Calendar 2", 8, 28, {9, 10, 11, 13, 14, 15, 16}}, Day{"Test Calendar 2", 8, 29, office},
                       Day{"Test Calendar 2", 9, 2, {}}, Day{"Test Calendar", 8, 30, office}}) {
    EXPECT_EQ(WorkingHours(d.calendar, d.month, d.day), d.hours) << d.calendar << " " << d.month << "/" << d.day;
  }
  EXPECT_EQ(WorkingHours("24 Hours", 9, 3).size(), 24u);
  EXPECT_EQ(WorkingHours(standard, 8, 31), office);
  EXPECT_TRUE(WorkingHours(standard, 9, 2).empty()) << "Saturday";
}

}  // namespace
}  // namespace quel
