// The project database writer, read back by Python's sqlite3 module, and
// the database copies older Microsoft Project versions save for the file
// import.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "exchange/msproject/database/mpd/mpd_writer.h"
#include "exchange/msproject/facade/msp_project_file.h"
#include "scheduling/calendars/calendar_record.h"
#include "scheduling/calendars/plan_calendars.h"
#include "tests/exchange/msproject/database/mpd_oracle_project.h"
#include "tests/exchange/msproject/fileimport/msp_reader_fixture.h"
#include "tests/support/program_output.h"
#include "tests/support/temp_config_dir.h"

namespace quel {
namespace {

MspProjectFile MpdOracleFile() {
  MspProjectFile file;
  std::string error;
  EXPECT_TRUE(file.LoadText(MpdOracleProject(), error)) << error;
  return file;
}

// The rows of each query as Python's sqlite3 module reads them: one line a
// row, values joined by "|", numbers with four decimals, NULL empty; each
// query's rows end with a line "--".
std::string PythonRows(const std::filesystem::path& file, const std::vector<std::string>& queries) {
  // With -c, Python puts the file in sys.argv[1] and the queries from sys.argv[2] on, so the SQL
  // needs no quoting inside the script. Only float values go through %.4f: a stored third of a day
  // prints as 0.3333 while an integer 480 stays 480, which lets the expected text tell the two
  // apart.
  std::vector<std::string> arguments = {
      "-c",
      "import sqlite3, sys\n"
      "c = sqlite3.connect(sys.argv[1])\n"
      "for q in sys.argv[2:]:\n"
      "  for row in c.execute(q):\n"
      "    print('|'.join('' if v is None else ('%.4f' % v if isinstance(v, float) else str(v)) for v in row))\n"
      "  print('--')\n",
      file.string()};
  arguments.insert(arguments.end(), queries.begin(), queries.end());
  // The fallback text holds no "--" line, so the caller's search for the first marker fails and
  // prints this text.
  return ProgramOutput("python3", arguments).value_or("python3 failed");
}

// Binary mode keeps line-end translation out of the byte comparison.
std::string MpdFileBytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

TEST(MspProjectDatabaseWriter, PythonsSqliteReadsEveryTableInTheDatabasesUnits) {
  TempDir folder;
  const std::filesystem::path file = folder.path() / "Oracle.mpd";
  std::string error;
  ASSERT_TRUE(WriteMspProjectDatabase(MpdOracleFile(), "Oracle", file, error)) << error;
  // The skip comes after the write, so the writer's own success is still tested where Python is
  // absent.
  if (!ProgramOutput("python3", {"-c", "import sqlite3"})) GTEST_SKIP() << "python3 is not installed";
  struct Case {
    const char* query;
    const char* rows;
  };
  // Dates are OLE day numbers and times are fractions of a day: 45355.3333 is 4 March 2024 08:00,
  // and the shifts 0.3333 to 0.5000 and 0.5417 to 0.7083 are 08:00 to 12:00 and 13:00 to 17:00.
  // Durations are tenths of a minute, so at 480 minutes a day 14400 is three days and the link lag
  // 4800 is one.
  const Case cases[] = {
      {"select PROJ_ID, PROJ_NAME, PROJ_INFO_CAL_NAME, PROJ_OPT_MINUTES_PER_DAY, PROJ_OPT_CURRENCY_POSITION, "
       "PROJ_INFO_START_DATE, PROJ_PROP_TITLE from MSP_PROJECTS",
       "1|Oracle|Standard|480|3|45355.3333|Oracle bridge\n"},
      // Week days 1 (Sunday) to 7 with their shifts, then the exception from
      // midnight to midnight (whole days read back as integers, as SQLite
      // keeps them in a date column).
      {"select CAL_UID, CD_DAY_OR_EXCEPTION, CD_WORKING, CD_FROM_DATE, CD_TO_DATE, CD_FROM_TIME1, CD_TO_TIME1, "
       "CD_FROM_TIME2, CD_TO_TIME2 from MSP_CALENDAR_DATA where CD_DAY_OR_EXCEPTION in (0, 1, 2)",
       "1|1|0||||||\n1|2|1|||0.3333|0.5000|0.5417|0.7083\n1|0|1|45362|45363|0.3750|0.5000||\n"},
      {"select CAL_UID, CAL_BASE_UID, RES_UID, CAL_IS_BASE_CAL, CAL_NAME from MSP_CALENDARS",
       "1|-1||1|Standard\n2|1|1|0|Crew\n"},
      {"select TASK_UID, TASK_OUTLINE_NUM, TASK_IS_SUMMARY, TASK_IS_MILESTONE, TASK_REM_DUR, TASK_DUR_FMT, "
       "TASK_FIXED_COST, typeof(TASK_START_DATE) from MSP_TASKS where TASK_UID > 0",
       "1|1|1|0|24000|7||real\n2|1.1|0|0|14400|7|12000.0000|real\n3|1.2|0|0|9600|7||real\n4|2|0|1|0|7||real\n"},
      {"select LINK_PRED_UID, LINK_SUCC_UID, LINK_TYPE, LINK_LAG, LINK_LAG_FMT from MSP_LINKS",
       "2|3|1|4800|7\n3|4|3|0|7\n"},
      {"select RES_UID, RES_NAME, RES_TYPE, RES_CAL_UID, RES_STD_RATE, RES_MAX_UNITS from MSP_RESOURCES",
       "1|Crew|1|2|40.0000|1.5000\n"},
      {"select TASK_UID, RES_UID, ASSN_UNITS, ASSN_WORK, ASSN_REM_WORK from MSP_ASSIGNMENTS",
       "2|1|1.0000|1440000.0000|1440000.0000\n"},
      // Costs in hundredths, durations in tenths of minutes.
      {"select NUM_REF_UID, NUM_FIELD_ID, NUM_VALUE from MSP_NUMBER_FIELDS",
       "2|188743767|12.5000\n2|188743786|25000.0000\n"},
      {"select DUR_FIELD_ID, DUR_VALUE, DUR_FMT from MSP_DURATION_FIELDS", "188743783|9600|7\n"},
      {"select FLAG_REF_UID, FLAG_VALUE from MSP_FLAG_FIELDS", "2|1\n3|0\n"},
      {"select DATE_FIELD_ID, DATE_VALUE from MSP_DATE_FIELDS", "188743945|45356.3333\n"},
      {"select TEXT_REF_UID, TEXT_VALUE from MSP_TEXT_FIELDS", "2|North pit\n3|Slab\n"},
      {"select c.CODE_REF_UID, o.OC_CACHED_FULL_NAME from MSP_CODE_FIELDS c join MSP_OUTLINE_CODES o "
       "on o.CODE_UID = c.CODE_UID",
       "2|Civil.Earth\n3|Civil.Concrete\n"},
      {"select a.ATTRIB_FIELD_ID, a.ATTRIB_ID, s.AS_VALUE from MSP_FIELD_ATTRIBUTES a join MSP_ATTRIBUTE_STRINGS s "
       "on s.AS_ID = a.AS_ID",
       "188744096|206|Discipline\n"},
      {"select CONV_STRING from MSP_CONVERSIONS where CONV_VALUE in (188743731, 188744096)",
       "Task Text1\nTask Outline Code1\n"},
  };
  std::vector<std::string> queries;
  // The output does not name its query, so answers are matched to cases by position and both lists
  // must keep the same order.
  for (const Case& c : cases) queries.emplace_back(c.query);
  const std::string rows = PythonRows(file, queries);
  std::size_t at = 0;
  for (const Case& c : cases) {
    const std::size_t end = rows.find("--\n", at);
    // This has to stop the test: with npos, end + 3 would wrap round to 2 and the next search
    // would start inside the first answer.
    ASSERT_NE(end, std::string::npos) << rows;
    EXPECT_EQ(rows.substr(at, end - at), c.rows) << c.query;
    // Steps over the two dashes and the line end to the first row of the next query. An expected
    // row must therefore not end in "--".
    at = end + 3;
  }
}

TEST(MspProjectDatabaseWriter, AFailedWriteLeavesTheOldDatabase) {
  TempDir folder;
  const std::filesystem::path file = folder.path() / "Oracle.mpd";
  std::string error;
  ASSERT_TRUE(WriteMspProjectDatabase(MpdOracleFile(), "Oracle", file, error)) << error;
  const std::string before = MpdFileBytes(file);
  // The temporary file's place is taken by a folder.
  std::filesystem::create_directories(folder.path() / "Oracle.mpd.part" / "held");
  // The folder in the temporary file's place is not empty, so a plain remove cannot clear it. The
  // project name differs from the first write, so that a write that did go through would not give
  // the same content.
  EXPECT_FALSE(WriteMspProjectDatabase(MpdOracleFile(), "Other", file, error));
  EXPECT_NE(error.find("Oracle.mpd"), std::string::npos) << error;
  EXPECT_EQ(MpdFileBytes(file), before);
  // With no parent folder the writer has to report failure, and must not create the folder on the
  // way.
  EXPECT_FALSE(WriteMspProjectDatabase(MpdOracleFile(), "Oracle", folder.path() / "missing" / "x.mpd", error));
  EXPECT_FALSE(std::filesystem::exists(folder.path() / "missing"));
}

// Microsoft Project before version 12: the file import saves each project
// as a database copy through the stand-in and reads the exceptions there.
class MspDatabaseCopies : public MspReaderTest {
 protected:
  // The writer is handed over at registration, before a test body runs, so the copies come from
  // WriteMspProjectDatabase.
  MspDatabaseCopies() { RegisterMSProjectClass(registry, WriteMspProjectDatabase); }
  // The result of the lookup is used unchecked, so call this only after a successful Read() of a
  // project with a calendar "Standard".
  const CalendarRecord& Standard() { return *plan->GetCalendars().GetCalendar(plan->FindCalendar("Standard")); }
  bool Logged(const std::string& part) const {
    for (const std::string& text : LogTexts())
      if (text.find(part) != std::string::npos) return true;
    return false;
  }
};

TEST_F(MspDatabaseCopies, Version11ReadsTheExceptionsOfTheCopiesAndRemovesThem) {
  ScopedEnvironmentVariable version("QUEL_MSP_VERSION", "11.0");
  // With 24 sub-units a day one sub-unit is an hour. The 24-character pattern and the distance of
  // 24 below rest on this, and it is set before Reset() and Read() so that both run with it.
  mappings.settings.lastPlanningUnit = 24;
  Reset();
  ASSERT_TRUE(Read(Write("Oracle.xml", MpdOracleProject())));
  // A two-day working exception is one exception a day, 09:00 to 12:00.
  const CalendarRecord& standard = Standard();
  // Guards the indexes 0 and 1 used below.
  ASSERT_EQ(standard.Exceptions.size(), 2u);
  for (const CalendarExceptionRecord& exception : standard.Exceptions) {
    std::string hours;
    for (int value : exception.WorkTime) hours += value != 0 ? '1' : '0';
    // Characters 9, 10 and 11, counted from 0, are the hours that begin at 09:00, 10:00 and 11:00.
    // The shift's end at 12:00 is exclusive, so character 12 is "0".
    EXPECT_EQ(hours, "000000000111000000000000");
  }
  // 24 hourly sub-units apart means the two exceptions fall on consecutive days.
  EXPECT_EQ(standard.Exceptions[1].StartDate - standard.Exceptions[0].StartDate, 24);
  EXPECT_FALSE(Logged("There was a problem bringing in all the calendar exceptions"));
  EXPECT_FALSE(std::filesystem::exists(test.Files() / "MSP Import Files"));
}

}  // namespace
}  // namespace quel
