// The batch update file: its columns, cut values and warnings, the file on
// disk and the plan's date format around the write.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "document/brenmo_doc.h"
#include "exchange/olderplanner/mallor_batch_file.h"
#include "model/dates/plan_dates.h"
#include "model/fields/task_field_ids.h"
#include "model/fields/task_fields.h"
#include "model/fields/task_schedule_fields.h"
#include "model/records/task_record.h"
#include "tests/exchange/olderplanner/mallor_import_run.h"
#include "tests/exchange/olderplanner/mallor_project_writer.h"

namespace quel {
namespace {

// Kind 0 makes a CDI line and kind 1 a place in the CODE area, where start is a zero-based offset:
// start 2 with length 3 fills characters 2 to 4. The field member stays unset here, since the
// tasks built below look values up by the item's code.
CMallorCDIObject BatchItem(int kind, const std::string& code, int length, int start = 0) {
  CMallorCDIObject item;
  item.kind = kind;
  item.code = code;
  item.length = length;
  item.start = start;
  return item;
}

// A task whose every item shows the value given for its code.
MallorBatchTask BatchTask(const std::string& id, int type, std::map<std::string, std::string> values) {
  // The map is moved into the closure, so the task keeps its values after the parameter is gone. A
  // code without an entry shows as an empty string, which lets a test pass {} to get blank items.
  return {id, type, [values = std::move(values)](const CMallorCDIObject& item) {
            const auto found = values.find(item.code);
            return found == values.end() ? std::string() : found->second;
          }};
}

// The folder goes to the CHDR line, the project to the PROJ lines and the user name to the end of
// the first PROJ line. kBatchHead below is the text this header must give, so the two have to
// change together.
const MallorBatchHeader kBatchHeader{"/data/proj", "ABCD", "ANNE"};
const std::string kBatchHead =
    "CHDR /data/proj\nPROJ ABCD EXECUTE                                 ANNE\nUPDATE  YES YES\n";

// The column is ten characters wide. A number other than zero stands at the right and loses its
// front digits when too long: 12345678901 becomes 2345678901. Other IDs, "0" and the empty one
// among them, stand at the left and lose their end. A line break inside an ID turns into a blank,
// or it would split the record.
TEST(MallorBatchFile, ActivityIdColumn) {
  const struct {
    const char* id;
    const char* column;
  } cases[] = {{"1000", "      1000"}, {"A1000", "A1000     "}, {"0007", "      0007"}, {"0", "0         "},
               {"X7", "X7        "},  {"12345678901", "2345678901"}, {"ABCDEFGHIJKL", "ABCDEFGHIJ"},
               {"", "          "}, {"7\nX", "       7 X"}};
  for (const auto& c : cases) EXPECT_EQ(FormatMallorActivityId(c.id), c.column) << c.id;
}

// Inside the text the project name has four characters, padded or cut, while the file name takes
// it whole. ABCDEF therefore gives PROJ ABCD in a file called ABCDEF_bat.txt.
TEST(MallorBatchFile, ProjectColumnAndFileName) {
  EXPECT_EQ(GetMallorBatchProjectName("AB"), "AB  ");
  EXPECT_EQ(GetMallorBatchProjectName("ABCDEF"), "ABCD");
  EXPECT_EQ(MallorBatchFileName("ABCDEF"), "ABCDEF_bat.txt");
}

// With no items a task adds nothing, but the head and the closing RETURN and PROJ lines are still
// written. The last line has no line break behind it.
TEST(MallorBatchFile, AnEmptyMappingGivesTheFrameOnly) {
  std::string warnings;
  const std::string text = BuildMallorBatchText(kBatchHeader, {}, {BatchTask("1000", kTaskNormal, {})}, warnings);
  EXPECT_EQ(text, kBatchHead + "RETURN\nPROJ ABCD END");
  EXPECT_EQ(warnings, "");
}

// One item of either kind shows both line forms. The text "12.5" is padded to its length of 6, and
// "XY" to 3.
TEST(MallorBatchFile, ItemAndCodeLinesOfTheExample) {
  const MallorCDIList items = {BatchItem(0, "AREA", 6), BatchItem(1, "XY", 3, 2)};
  std::string warnings;
  const std::string text = BuildMallorBatchText(
      kBatchHeader, items, {BatchTask("1000", kTaskNormal, {{"AREA", "12.5"}, {"XY", "XY"}})}, warnings);
  // The code area has 64 characters and marks the places no item covers with asterisks: two before
  // the item, three for "XY ", then 59 more.
  EXPECT_EQ(text, kBatchHead + "CDI       1000                      AREA   12.5  \n" +
                      "CODE       1000 **XY " + std::string(59, '*') + "\nRETURN\nPROJ ABCD END");
  EXPECT_EQ(warnings, "");
}

// Summaries and monitors are left out, and the other types shown here are written. The code has no
// value, so an empty value doesn't keep a task from getting its line.
TEST(MallorBatchFile, WhichTasksGetLines) {
  const MallorCDIList items = {BatchItem(1, "C", 1)};
  const struct {
    int type;
    bool written;
  } cases[] = {{kTaskNormal, true}, {kTaskSummary, false}, {2, true}, {kTaskMonitor, false}, {4, true}, {5, true}};
  for (const auto& c : cases) {
    std::string warnings;
    const std::string text = BuildMallorBatchText(kBatchHeader, items, {BatchTask("T", c.type, {})}, warnings);
    // An ID that isn't a number stands at the left of its column, so "T" follows "CODE " directly
    // and this search finds it.
    EXPECT_EQ(text.find("CODE T") != std::string::npos, c.written) << c.type;
  }
}

// An empty value and one of blanks both write a D in place of a value. A value over the item's
// length is cut and warned of: 123456789 at length 6 leaves 123456. The carriage return and the
// line feed become one blank each, so "a\r\nb" takes four places and two more are padding.
TEST(MallorBatchFile, ValuesAreCutBlankOrCleaned) {
  const struct {
    const char* value;
    const char* line;
    const char* warning;
  } cases[] = {
      {"", "CDI       1000                      AREA D \n", ""},
      {"   ", "CDI       1000                      AREA D \n", ""},
      {"123456789", "CDI       1000                      AREA   123456\n",
       "Task       1000, CDI Field AREA was truncated from '123456789' to '123456'\r\n"},
      {"a\r\nb", "CDI       1000                      AREA   a  b  \n", ""},
  };
  for (const auto& c : cases) {
    std::string warnings;
    const std::string text = BuildMallorBatchText(
        kBatchHeader, {BatchItem(0, "AREA", 6)}, {BatchTask("1000", kTaskNormal, {{"AREA", c.value}})}, warnings);
    // The head in front and RETURN behind are part of the search, so the item's line must stand
    // alone between them.
    EXPECT_NE(text.find(kBatchHead + c.line + "RETURN\n"), std::string::npos) << c.value << "\n" << text;
    EXPECT_EQ(warnings, c.warning) << c.value;
  }
}

// Two kinds of loss are told apart. A value longer than its item is cut with a warning, while an
// item that runs past character 64 is clipped silently: length 4 at start 62 keeps WX, and at
// start 64 nothing. In the last case the items overlap and the later one wins: QRST is placed
// first, then QR over its characters 2 and 3, giving QRQR.
TEST(MallorBatchFile, CodeAreaPlacesCutsAndClips) {
  const struct {
    MallorCDIList items;
    const char* value;
    std::string area;
    bool warned;
  } cases[] = {
      {{BatchItem(1, "A", 3, 0)}, "ABCDE", "ABC" + std::string(61, '*'), true},
      {{BatchItem(1, "A", 3, 0)}, "", "   " + std::string(61, '*'), false},
      {{BatchItem(1, "A", 4, 62)}, "WXYZ", std::string(62, '*') + "WX", false},
      {{BatchItem(1, "A", 4, 64)}, "WXYZ", std::string(64, '*'), false},
      {{BatchItem(1, "A", 4, 0), BatchItem(1, "A", 2, 2)}, "QRST", "QRQR" + std::string(60, '*'), true},
  };
  for (const auto& c : cases) {
    std::string warnings;
    EXPECT_EQ(BuildMallorCodeArea(c.items, BatchTask("1", kTaskNormal, {{"A", c.value}}), warnings), c.area);
    EXPECT_EQ(warnings.empty(), !c.warned) << warnings;
  }
  // The warning shows the ID as it stands in its ten-character column, hence the run of blanks
  // before 1000.
  std::string warnings;
  BuildMallorCodeArea({BatchItem(1, "RESP", 3)}, BatchTask("1000", kTaskNormal, {{"RESP", "ABCDE"}}), warnings);
  EXPECT_EQ(warnings, "Task       1000, Activity code RESP was truncated from 'ABCDE' to 'ABC'\r\n");
}

// Binary mode keeps the carriage returns that the tests look for. The size is taken first and the
// whole file read in one go; file_size throws if the file doesn't exist, which fails the test.
std::string FileBytes(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  std::string bytes(static_cast<std::size_t>(std::filesystem::file_size(path)), '\0');
  file.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return bytes;
}

// The text is built with bare line feeds and gets its carriage returns on the way to disk, with
// none added after the last line. A folder that doesn't exist is not created; the write returns
// false.
TEST(MallorBatchFile, TheFileEndsItsLinesInCrLf) {
  MallorImportRun run;
  const std::filesystem::path path = run.Folder() / "X_bat.txt";
  ASSERT_TRUE(WriteMallorBatchText(path, "A\nB\nC"));
  EXPECT_EQ(FileBytes(path), "A\r\nB\r\nC");
  EXPECT_FALSE(WriteMallorBatchText(run.Folder() / "missing" / "X_bat.txt", "A"));
}

// The calendar works on all seven days and the activity has no constraint, so its early start is
// the project start, 8 January 2024. The expected ES value further down rests on that.
MallorTestProject BatchProject() {
  MallorTestProject project;
  project.Header(MallorDateNumber(2024, 1, 8), MallorDateNumber(2024, 1, 8), 5, "Batch");
  project.AddCalendar({1, 5, "Seven day", {68, 68, 68, 68, 68, 68, 68}});
  project.Activity({.id = "1000", .description = "Dig", .planned = 2, .remaining = 2});
  return project;
}

TEST(MallorBatchFile, ThePlanWritesItsFieldsBesideTheProject) {
  MallorImportRun run;
  ASSERT_EQ(run.Import(BatchProject().Write(run.Folder())), 1) << run.AllWarnings();
  CBrenmoDoc& plan = run.Plan();
  // The plan starts with slashes in its dates, so the test can see both that the file uses another
  // format and that the plan gets its own back.
  plan.GetDates().Settings().m_eDateFormat = edfDD_MM_YYYY_slash;
  MallorCDIList items = {BatchItem(0, "DESC", 6), BatchItem(0, "ES", 12)};
  // The code is the name written to the file, and the field decides which plan value is read. Here
  // the real task fields are used instead of the lookup by code in the tests above.
  items[0].field = CFieldName(plan.GetTaskFields(), task_field::kDescription);
  items[1].field = CFieldName(plan.GetTaskFields(), task_field::kEarlyStart);
  // The second pass names a folder that was never made, so the write fails. The path must still be
  // filled in, and the date format restored, on that way out too.
  for (const bool creatable : {true, false}) {
    const MallorBatchHeader header{(creatable ? run.Folder() : run.Folder() / "gone").string(), "ABCDEF", "ANNE"};
    std::filesystem::path path;
    std::string warnings;
    EXPECT_EQ(WriteMallorBatchFile(plan, header, items, path, warnings), creatable);
    EXPECT_EQ(path, std::filesystem::path(header.folder) / "ABCDEF_bat.txt");
    EXPECT_EQ(plan.GetDates().Settings().m_eDateFormat, edfDD_MM_YYYY_slash);
    if (!creatable) continue;
    const std::string bytes = FileBytes(path);
    EXPECT_NE(bytes.find("PROJ ABCD EXECUTE"), std::string::npos);
    // The value follows its code after three blanks, whatever the code's length: "Dig" is padded
    // to 6, and the seven characters of 08JAN24 to 12.
    EXPECT_NE(bytes.find("CDI       1000                      DESC   Dig   \r\n"), std::string::npos) << bytes;
    // Dates in the upper-case form without separators: "08JAN24".
    EXPECT_NE(bytes.find("ES   08JAN24     \r\n"), std::string::npos) << bytes;
  }
}

}  // namespace
}  // namespace quel
