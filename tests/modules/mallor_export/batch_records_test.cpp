// Records of the batch input file, each written to a real file and read back.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "modules/mallor_export/batch/batch_error.h"
#include "tests/modules/mallor_export/batch_file_fixture.h"

namespace quel::mallor::testing {
namespace {

// The cast matters for the sign: a negative count would turn into a huge size and the string
// constructor would throw, so the column sums below have to stay at zero or above.
std::string B(int count) { return std::string(static_cast<std::size_t>(count), ' '); }
// One day of the resource calendar takes 25 columns, a mark for each of the 24 hours and a closing
// blank. The seven days of a week therefore add up to 175 columns, the last blank included.
std::string Day24(char c) { return std::string(24, c) + " "; }

// A row must write exactly one line, because the test reads it back through OnlyLine(). The name
// becomes part of the test's name, so it has to be unique in the table and made of letters, digits
// and underscores.
struct RecordCase {
  const char* name;
  std::function<void(BatchOperations&)> write;
  std::string expected;
};

// GoogleTest finds this overload by the argument's type, so it has to stay in the namespace of
// RecordCase. Without it a failing case would be printed as the raw bytes of the struct.
void PrintTo(const RecordCase& c, std::ostream* os) { *os << c.name; }

// BatchFileTest already derives from ::testing::Test, so the parameter comes in through
// WithParamInterface; TestWithParam would bring in a second Test base.
class BatchRecordTest : public BatchFileTest, public ::testing::WithParamInterface<RecordCase> {};

// OnlyLine() closes the file before reading it, so a row's write has to be complete by then. The
// comparison covers the whole line, trailing blanks included, and a field that is one column too
// wide shifts all that follows and fails.
TEST_P(BatchRecordTest, WritesTheFixedColumns) {
  GetParam().write(writer_);
  EXPECT_EQ(OnlyLine(), GetParam().expected);
}

// OLE dates count days, with the time of day as the fraction: 14:30 adds 14.5 / 24 to the value of
// 5 March. The same day can thus be passed with and without a time.
const double kMarch5 = BatchTestDate(2007, 3, 5);
const double kMarch5At1430 = BatchTestDate(2007, 3, 5, 14, 30);
const double kMarch7 = BatchTestDate(2007, 3, 7);
const double kJanuary1 = BatchTestDate(2008, 1, 1);

// Expected lines are built from the printed text plus counted blanks, so the column of a field can
// be checked by adding up. "PROJ ABCD ADD" has 13 characters and B(37) fills up to 50, which puts
// PLANNER in column 51; REMOVE needs 16 + 34 and EXECUTE 17 + 33 for the same column. When a
// keyword changes length, its blanks must change with it.
const RecordCase kRecordCases[] = {
    {"NewProjectPutsTheUserInColumn51", [](BatchOperations& w) { w.CreateNewProject(0); },
     "PROJ ABCD ADD" + B(37) + "PLANNER" + B(6) + "0"},
    {"RemoveProject", [](BatchOperations& w) { w.DeleteProject(); }, "PROJ ABCD REMOVE" + B(34) + "PLANNER"},
    {"CalendarInDays", [](BatchOperations& w) { w.LoadCalendarIntoPlan(68, 0, true, 0, 0, 0); },
     "PROJ ABCD CALENDARD" + B(15) + "MON Y"},
    {"CalendarWithShifts",
     [](BatchOperations& w) { w.LoadCalendarIntoPlan(72, 6, false, 2, 8.0 / 24, 0.5); },
     "PROJ ABCD CALENDARH 2 08:00 12:00 SUN N"},
    {"Execute", [](BatchOperations& w) { w.ProcessActivityData(); }, "PROJ ABCD EXECUTE" + B(33) + "PLANNER"},
    {"End", [](BatchOperations& w) { w.TerminateBatchFile(); }, "PROJ ABCD END"},
    {"TitleDataWithUser", [](BatchOperations& w) { w.AddTitleData(true); }, "PROJ ABCD TITLE DATA" + B(30) + "PLANNER"},
    {"ActivityInput", [](BatchOperations& w) { w.AddOrUpdateActivityData(29, true, false, false); }, "  INPUT YES NO"},
    {"CompanyDetails", [](BatchOperations& w) { w.AddCompanyDetails("Acme", "Bridge"); },
     "DRT1 ACME" + B(36) + "BRIDGE"},
    {"CodeDefinition", [](BatchOperations& w) { w.AddActivityCode(15, 1, "OPTD", 4, "Optimistic"); },
     "CDEF CODE 1  04 OPTD OPTIMISTIC"},
    {"ScheduleDates",
     [](BatchOperations& w) { w.StoreProjectScheduleInfo(kMarch5, kMarch5At1430, 0, kJanuary1, 0, false, true); },
     "PCAL 05Mar07" + B(7) + "05Mar07 14:30 " + B(14) + "  " + B(14) + "D 01Jan08 "},
    {"DailyCalendar",
     [](BatchOperations& w) {
       // Days count from 0 for Monday, so 0 and 4 come out as MON and FRI. The title is
       // upper-cased and filled to 17 columns (8 + 9), while the text of working days goes out as
       // passed, here 20 + 8 = 28 characters or seven slots of four.
       w.StoreCalendarCharacteristicsDaily("1", 0, 4, "Standard", "MON TUE WED THU FRI " + B(8), false);
     },
     "MCAL 1 " + B(7) + "MON" + B(3) + "FRI" + B(21) + "STANDARD" + B(9) + "MON TUE WED THU FRI " + B(8)},
    {"LetterCalendarIdBecomesOne",
     [](BatchOperations& w) { w.StoreCalendarCharacteristicsDaily("a", 0, 6, "", "X", true); },
     "MCAL 1 D" + B(6) + "MON" + B(3) + "SUN" + B(21) + B(17) + "X"},
    {"OneDayHoliday",
     [](BatchOperations& w) { w.SetCalendarNonWorkPeriodsAndExceptions("2", 'H', kMarch7, kMarch7, false, false); },
     "MHOL 2   H   07Mar07" + B(8) + " 07Mar07" + B(8)},
    {"ResourceCalendarSundayFirst",
     [](BatchOperations& w) { w.StoreResourceCalendar("crew1", 8, true, {true, true, true, true, true, false, false}); },
     "RCAL A CREW1    " + std::string(" 8 Y ") + Day24('*') + Day24('1') + Day24('1') + Day24('1') + Day24('1') +
         Day24('1') + Day24('*')},
    {"Successors",
     [](BatchOperations& w) {
       // Each successor takes 22 columns: id 11, type 2, four blanks, lag 4 and a mark. Types 2, 0
       // and 3 give FS, SS and FF. A lag of 10000 leaves its columns blank, whereas 0 is written
       // as "   0", and true puts the * in the last column.
       w.AssignActivityRelationships(50, "1000", {{{"2000", 2, 10000, false}, {"3000", 0, -999, true}, {"4000", 3, 0, false}}},
                                     false);
     },
     "SUCC 1000" + B(7) + "2000" + B(7) + "FS" + B(8) + " " + "3000" + B(7) + "SS" + B(4) + "-999*" + "4000" + B(7) +
         "FF" + B(4) + "   0 "},
    {"EmptySuccessorSlots",
     [](BatchOperations& w) { w.AssignActivityRelationships(38, "a1", {{{"b2", 9, 1, false}, {}, {}}}, true); },
     "PREDDa1" + B(9) + "B2" + B(9) + "D " + B(4) + "   1 " + B(44)},
    {"Activity",
     [](BatchOperations& w) {
       // The duration is a type letter and four right-aligned columns, "O   5". The percentage is
       // left unset and gives three blanks instead of a zero. The title keeps its case, unlike the
       // titles of many other records, and fills 48 columns (6 + 42).
       BatchActivity a;
       a.id = "1000";
       a.durationType = 'O';
       a.duration = 5;
       a.calendarId = "1";
       a.title = "Design";
       a.activityType = 2;
       w.ProjectActivities(a);
     },
     "ACTVA1000" + B(6) + "O   5" + B(3) + "Design" + B(42) + B(2) + B(12) + "1" + B(5) + " 2"},
    {"ActivityWithFractionAndImposedDate",
     [](BatchOperations& w) {
       // The counterpart of the row above: no duration and no title, which leave 5 and 48 blanks
       // around the percentage " 40". Date type 9 becomes MS, and the imposed date follows with
       // its time and no blank between them, "05Mar0714:30".
       BatchActivity a;
       a.inputType = 'C';
       a.id = "x";
       a.percentComplete = 40;
       a.dateType = 9;
       a.imposedDateAndTime = kMarch5At1430;
       a.fractionalPercentComplete = 12.5;
       a.longestPathFlag = 'L';
       a.levellingType = 3;
       w.ProjectActivities(a);
     },
     "ACTVCX" + B(9) + B(5) + " 40" + B(48) + "MS05Mar0714:30  12.5L 3"},
    {"Assignment",
     [](BatchOperations& w) {
       // Amounts take eight columns with two decimals, so 12.5 becomes "   12.50". Amounts that
       // are not set still print as "    0.00" after TDC and ETC, and the driven duration flag of
       // 1 ends the line with a *.
       BatchAssignment r;
       r.activityId = "1000";
       r.resource = "crew";
       r.originalAmount = 12.5;
       r.rtc = 'R';
       r.duration = 4;
       r.drivenDurationFlag = 1;
       w.AssignResources(r);
     },
     "RESR 1000" + B(6) + " CREW" + B(4) + "   12.50R" + B(3) + "   4" + B(3) + B(11) + " TDC    0.00ETC    0.00" +
         B(2) + " " + B(5) + "*"},
    {"CodeValues", [](BatchOperations& w) { w.AssignActivityCodesToActivity("a1", false, "3   5   12  "); },
     "CODE A1" + B(9) + "3   5   12  "},
    {"WbsOfActivity", [](BatchOperations& w) { w.AssignWBStoActivity("1000", "001.002"); }, "WBSA 1000" + B(7) + "001.002"},
    {"WbsTitle", [](BatchOperations& w) { w.DefineWBSTitleStructure("001", "Phase one", false); },
     "WBST" + B(4) + "001" + B(46) + "PHASE ONE"},
    {"WbsLevel", [](BatchOperations& w) { w.DefineWBSStructureLevels(1, 3, false); }, "WBSD" + B(6) + " 1  3 ."},
    {"ResourceDictionary",
     [](BatchOperations& w) { w.DefineResourcesinResourcesDictionary("crew", "Site crew", false, "", false, "day", false); },
     "RETL CREW" + B(5) + B(12) + " " + " DAY " + "SITE CREW" + B(31) + " "},
    {"Rate",
     [](BatchOperations& w) { w.DefinePricePerUnitForResources("crew", false, false, {{{25, 0}, {}, {}, {}}}); },
     "RATE CREW" + B(4) + " " + "   25.00" + B(24)},
    {"Limits",
     [](BatchOperations& w) { w.StoreResourceLimits("crew", false, false, {3, 5, 0}, {}); },
     "RLIM CREW" + B(4) + B(4) + "    3" + B(4) + "    5 UNTIL " + B(16) + B(21) + B(16)},
    {"DeleteCodes", [](BatchOperations& w) { w.DeleteActivityCode(15, 1); }, "CDEFDCODE 1"},
    {"ControlCharactersBecomeBlanks",
     [](BatchOperations& w) { w.AssignWBStoActivity("1\r\n2", "A\tB"); }, "WBSA 1  2" + B(7) + "A B"},
    // Records the export does not write.
    {"ChangedHeadingStartsInColumn15", [](BatchOperations& w) { w.ChangeReportCenterHeading("Report", "v1"); },
     "DRT2" + B(10) + "REPORT" + B(42) + "V1"},
    {"HeadingStartsInColumn14", [](BatchOperations& w) { w.ReportCenterHeading("Report", "v1"); },
     "DRT2" + B(9) + "REPORT" + B(42) + "V1"},
    {"CalendarListFromMarch2007", [](BatchOperations& w) { w.PrintProjectCalendars(kMarch7, 0); },
     "PROJ ABCD CALENDAR LIST" + B(27) + "PLANNER" + B(8) + "0307"},
    {"ActivityDatesWithoutResume",
     [](BatchOperations& w) { w.StoreActivityDates("1", kMarch5, kMarch5At1430, 0, 0, 0, 0); },
     "DATE 1" + B(10) + "05Mar07" + B(8) + "05Mar07 14:30  " + B(45)},
    {"ResourceHolidayCutsTheName", [](BatchOperations& w) { w.DefineResourceHolidays("resource10", kMarch5, 1); },
     "RHOL A RESOURCE 05Mar07 " + std::string(24, '1')},
    {"GenerateAll", [](BatchOperations& w) { w.GenerateDifferentOutpuAndFileOptions("ABCD", "C:\\DATA\\", false); },
     "GENERATE ALL   ABCD " + B(10) + "C:\\DATA\\ABCDPROJ.TXT"},
    {"HourlyCalendar",
     [](BatchOperations& w) {
       // The fourteen values are seven pairs, one pair to a block of 12 columns, each a fraction
       // of a day: 8.0 / 24 prints as " 8" and 17.0 / 24 as "17". The braces set the other twelve
       // to zero, which the expected text relies on.
       std::array<double, 14> hours{};
       hours[0] = 8.0 / 24;
       hours[1] = 17.0 / 24;
       w.StoreCalendarCharacteristicsHourly("3", hours, "Shifts", false);
     },
     "MCAL 3 " + B(7) + " 8    17" + B(4) + [] {
       // Builds the six blocks of the pairs left at zero. Zeros are printed as hours here and not
       // blanked, so they take up 6 * 12 = 72 columns before the title.
       std::string rest;
       for (int i = 0; i < 6; ++i) rest += " 0     0" + B(4);
       return rest;
     }() + "SHIFTS"},
    {"CostCategories",
     [](BatchOperations& w) { w.StoreCostAccountCategories({{{'L', "Labour"}, {0, "x"}, {'M', ""}, {}, {}, {}}}, true); },
     "ACATDL LABOUR   " + B(55)},
    {"Targets", [](BatchOperations& w) { w.CreateNewTargetSchedule(1, "base", true); },
     "PROJ ABCD ESTABLISH TARGET SCHEDULE-1 BASE" + B(8) + "PLANNER"},
    {"Alias", [](BatchOperations& w) { w.DefineActivityIDOrCodesAliases("act", "Id", "Activity id"); },
     "ALIA ACT" + B(13) + "ID   ACTIVITY ID"},
};

// The generator names each test after its row, as in
// Records/BatchRecordTest.WritesTheFixedColumns/Execute, so one record can be picked with a test
// filter. Without it the tests would be numbered and their names would shift when a row is added.
INSTANTIATE_TEST_SUITE_P(Records, BatchRecordTest, ::testing::ValuesIn(kRecordCases),
                         [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

// Project names are cut to 4 characters and user names to 8, both in upper case: "planner01" loses
// its last digit. The getters return the shortened names, not the ones passed in.
TEST_F(BatchFileTest, NamesAreCutAndUpperCased) {
  writer_.SetProjectName("abcde");
  writer_.SetUserName("planner01");
  EXPECT_EQ(writer_.GetProjectName(), "ABCD");
  EXPECT_EQ(writer_.GetUserName(), "PLANNER0");
}

// Compares the raw bytes, since Lines() strips the endings that matter here. PrintLineBreak(2) has
// to give two bare CR LF pairs with no blanks in them.
TEST_F(BatchFileTest, LinesEndInCrLfAndBlankLinesAreEmpty) {
  writer_.PrintLineBreak(2);
  writer_.PrintReturn();
  EXPECT_EQ(Bytes(), "\r\n\r\nRETURN\r\n");
}

TEST_F(BatchFileTest, TextsAreWrittenInCodePage1252) {
  writer_.AddCompanyDetails("", "Café € 日");
  // The é is upper-cased before it becomes the single byte C9, the euro sign becomes 80, and a
  // character the code page lacks gives one ? and not one for each of its UTF-8 bytes. The blanks
  // after C9 and 80 also end the escapes; a hex digit there would be read as part of them.
  EXPECT_EQ(OnlyLine(), "DRT1 " + B(40) + "CAF\xC9 \x80 ?");
}

// Numbers never lose digits: a value longer than its columns is an error
// that names the record, the field and the value.
struct MustFitCase {
  const char* name;
  std::function<void(BatchOperations&)> write;
  // Each of these texts must occur somewhere in the error message; their order and the wording
  // around them are left open.
  std::vector<std::string> named;
};

void PrintTo(const MustFitCase& c, std::ostream* os) { *os << c.name; }

class BatchMustFitTest : public BatchFileTest, public ::testing::WithParamInterface<MustFitCase> {};

// FAIL() returns from the test when the write goes through. An exception of another type is not
// caught here and reaches GoogleTest, which reports it as a failure too.
TEST_P(BatchMustFitTest, RaisesAnErrorNamingTheField) {
  try {
    GetParam().write(writer_);
    FAIL() << "no error";
  } catch (const BatchError& error) {
    for (const std::string& part : GetParam().named) EXPECT_NE(std::string(error.what()).find(part), std::string::npos) << error.what();
  }
}

// Each value is longer than its columns: 123456 has six digits for the five of a limit. Numbered
// fields count from one in the message, so a bad price in the fourth slot is named "price per unit
// 4".
const MustFitCase kMustFitCases[] = {
    {"LimitOf123456", [](BatchOperations& w) { w.StoreResourceLimits("crew", false, false, {123456, 0, 0}, {}); },
     {"RLIM", "normal limit 1", "123456"}},
    {"AmountOfNineDigits",
     [](BatchOperations& w) {
       // With its two decimals the amount is the 12 characters "123456789.00", against eight
       // columns. The message shows the value as it would have been written.
       BatchAssignment r;
       r.activityId = "1";
       r.resource = "crew";
       r.originalAmount = 123456789;
       w.AssignResources(r);
     },
     {"RESR", "original amount", "123456789.00"}},
    {"Rate", [](BatchOperations& w) { w.DefinePricePerUnitForResources("c", false, false, {{{}, {}, {}, {1e6, 0}}}); },
     {"RATE", "price per unit 4", "1000000.00"}},
    {"Duration",
     [](BatchOperations& w) {
       BatchActivity a;
       a.id = "1";
       a.durationType = 'O';
       a.duration = 12345;
       w.ProjectActivities(a);
     },
     {"ACTV", "duration", "12345"}},
};

INSTANTIATE_TEST_SUITE_P(Fields, BatchMustFitTest, ::testing::ValuesIn(kMustFitCases),
                         [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

// A finished file comes first, then a second writer opens the same path, writes one good record
// and fails on the next. The earlier content must survive all three steps, so opening may not
// empty the file at the path.
TEST_F(BatchFileTest, AFailedRunLeavesTheEarlierFileAsItWas) {
  writer_.TerminateBatchFile();
  writer_.CloseTextFile();
  {
    // The inner block matters: it destroys the second writer before the folder is examined, so
    // whatever its destructor removes is gone by then.
    BatchOperations second;
    second.SetProjectName("ABCD");
    second.CreateTextFile(path_);
    second.CreateNewProject(0);
    EXPECT_THROW(second.StoreResourceLimits("crew", false, false, {123456, 0, 0}, {}), BatchError);
  }  // the run ends without closing the file
  std::ifstream in(path_, std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()), "PROJ ABCD END\r\n");
  // One entry means that the abandoned run left no second file beside the earlier one.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder_), std::filesystem::directory_iterator()), 1);
}

// The missing parent folder is not created on the way. After the failed call the writer has no
// file, and writing a record raises BatchError too instead of losing the line silently.
TEST_F(BatchFileTest, AFolderThatIsMissingCannotBeCreated) {
  BatchOperations other;
  EXPECT_THROW(other.CreateTextFile((folder_ / "missing" / "ABCD.txt").string()), BatchError);
  EXPECT_THROW(other.PrintReturn(), BatchError);
}

}  // namespace
}  // namespace quel::mallor::testing
