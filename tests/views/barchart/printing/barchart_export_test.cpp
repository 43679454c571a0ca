// The Gantt view's sheet as a delimited file: headings, quoting in both
// forms, sub-unit columns, the rows the view shows, the file's bytes, and
// what the command does when the user cancels or the file cannot be written.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/resource_strings.h"
#include "document/brenmo_doc.h"
#include "model/dates/plan_dates.h"
#include "model/fields/task_field_ids.h"
#include "platform/files/atomic_file.h"
#include "tests/support/temp_config_dir.h"
#include "tests/views/barchart/commands/view_undo_test_plan.h"
#include "views/barchart/printing/barchart_export.h"
#include "views/barchart/printing/barchart_output_commands.h"
#include "views/string_ids.h"

namespace quel {
namespace {

namespace fs = std::filesystem;

// Checks the exported table at three levels: the text from ExportViewText, the bytes written by
// WriteViewContents, and the whole command with its messages. The fixture gives the shared test
// plan an id, a description and a start column, and the text has one heading line followed by a
// line for each shown row. In memory the lines end in a plain newline, which Lines splits at; in
// the file they end in CR LF and the characters are in code page 1252. The command gets its file
// from a callback that fills in path and type and returns false to cancel.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t from = 0;
  // Each search begins after the newline just found, so an empty line gives an empty string. Text
  // after the last newline is dropped.
  for (std::size_t at = text.find('\n'); at != std::string::npos; at = text.find('\n', from)) {
    lines.push_back(text.substr(from, at - from));
    from = at + 1;
  }
  return lines;
}

class BarchartExportTest : public ViewUndoPlanTest {
 protected:
  void SetUp() override {
    ViewUndoPlanTest::SetUp();
    BarchartSettings& settings = View().Settings();
    // Left and right sheet share one column array: 0 and 1 are on the left, 2 is the first on the
    // right.
    settings.m_leftColumnCount = 2;
    settings.m_rightColumnCount = 1;
    SetColumn(0, task_field::kId, "ID", "");
    // A heading in two parts, which the export joins with a space. It need not match the field
    // beneath it.
    SetColumn(1, task_field::kDescription, "Early", "Start");
    SetColumn(2, task_field::kStart, "Start", "");
    View().CompileColumnFormulas();
  }
  void SetColumn(int column, int field, const std::string& first, const std::string& second) {
    ColumnDef& def = View().Settings().m_columns[static_cast<std::size_t>(column)];
    def.SetFieldId(Plan().GetTaskFields(), field);
    def.m_strHeading1 = first;
    def.m_strHeading2 = second;
  }
  static std::string ReadFile(const fs::path& file) {
    std::string bytes;
    std::string error;
    // EXPECT rather than ASSERT, because a fatal assertion cannot be used in a function that
    // returns a value.
    EXPECT_TRUE(ReadWholeFile(file, bytes, error)) << error;
    return bytes;
  }

  TempDir folder;
};

TEST_F(BarchartExportTest, HeadingsJoinTheirLinesAndAnIdHeadingIsWrittenId) {
  SetColumn(2, task_field::kRemainingDuration, "Duration", "");
  const std::vector<std::string> lines = Lines(ExportViewText(View(), ','));
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines[0], "Id,Early Start,Duration");
  EXPECT_EQ(GetExportHeading(View(), 0, ','), "ID") << "only the file's first heading changes";
}

TEST_F(BarchartExportTest, RowsFollowTheViewAndLeaveOutContractedAndFilteredTasks) {
  // Contracting S1 hides the rows below it but not S1 itself, which is why S1 is still in the
  // expected list.
  SelectRow("S1");
  View().OnContractSummary();
  std::vector<std::string> ids;
  // The id is the first column, so it ends at the line's first comma.
  for (const std::string& line : Lines(ExportViewText(View(), ',')))
    ids.push_back(line.substr(0, line.find(',')));
  EXPECT_EQ(ids, (std::vector<std::string>{"Id", "S1", "S3", "C", "D"}));
}

TEST_F(BarchartExportTest, ACommaInATextIsQuotedInBothForms) {
  Task("D").Description = "Pour, then cure";
  // The quotes are expected with a tab as separator too, where the comma could not split the
  // field. Having the separator on both sides in the search shows that they enclose the whole
  // field.
  for (const char separator : {',', '\t'}) {
    const std::string text = ExportViewText(View(), separator);
    EXPECT_NE(text.find(std::string("D") + separator + "\"Pour, then cure\"" + separator), std::string::npos)
        << "separator " << static_cast<int>(separator);
  }
}

TEST_F(BarchartExportTest, WithSubUnitsADateColumnIsCutAtItsFirstColonIntoTwoColumns) {
  // More than one unit to the day is what gives the start column its second heading and field.
  Plan().GetDates().Settings().numOfSubUnits = 24;
  ASSERT_GT(Plan().GetDates().GetUnitsPerDay(), 1);
  const std::vector<std::string> lines = Lines(ExportViewText(View(), ','));
  ASSERT_GE(lines.size(), 2u);
  EXPECT_EQ(lines[0], "Id,Early Start,Start," + LoadResString(kStrSubUnitsHeading));
  const CTask& task = *Plan().GetTask(View().GetTaskAtRow(0));
  const std::string date = Plan().GetTaskFieldText(task_field::kStart, task);
  const std::size_t colon = date.find(':');
  // A text a:b:c would become a,b:c, as only the first colon counts. Without a colon the comma is
  // still written, so the row keeps as many fields as the heading.
  const std::string expected =
      colon == std::string::npos ? date + "," : date.substr(0, colon) + "," + date.substr(colon + 1);
  // The inner find gives the first comma and the outer one the second, which leaves the start date
  // and its sub-units. This relies on the first row's description having no comma.
  EXPECT_EQ(lines[1].substr(lines[1].find(',', lines[1].find(',') + 1) + 1), expected);
}

TEST_F(BarchartExportTest, TheFileEndsItsLinesWithCrLfInTheProgramsCharacterSet) {
  // Two bytes in the plan's UTF-8 text, C3 A9, which must become the single byte E9 in the file.
  Task("D").Description = "Caf\xC3\xA9";
  const fs::path file = folder.path() / "out.csv";
  CFileException error;
  ASSERT_EQ(WriteViewContents(View(), file, 1, error), ExportOutcome::Written);
  const std::string bytes = ReadFile(file);
  // With position 0, rfind can match only at the very start, so this tests how the file begins.
  EXPECT_EQ(bytes.rfind("Id,Early Start,Start\r\n", 0), 0u);
  EXPECT_NE(bytes.find("Caf\xE9"), std::string::npos) << "one byte in code page 1252";
  EXPECT_EQ(bytes.find("\n"), bytes.find("\r\n") + 1);
}

// Writing a character the code page lacks used to become '?' without a
// word: the file is written and the user is told once.
TEST_F(BarchartExportTest, CharactersTheFileCannotHoldAreReportedOnceAfterWriting) {
  Task("C").Description = "\xE4\xB8\xAD";
  Task("D").Description = "\xE6\x96\x87";
  const fs::path file = folder.path() / "wide.csv";
  // The prompt may already hold messages, so the rise is checked: 1 for the file, although two
  // tasks have such characters.
  const std::size_t before = Prompt().Messages().size();
  ASSERT_TRUE(ExportBarchartContents(View(), [&](BarchartExportChoice& choice) {
    choice.path = file;
    // Type 2 separates with tabs, as the heading below shows, where type 1 gave commas.
    choice.typeIndex = 2;
    return true;
  }));
  ASSERT_TRUE(fs::exists(file));
  EXPECT_NE(ReadFile(file).find("Id\tEarly Start\tStart\r\n"), std::string::npos);
  ASSERT_EQ(Prompt().Messages().size(), before + 1);
  EXPECT_EQ(Prompt().Messages().back().text, LoadResString(kStrExportCharactersReplaced));
}

TEST_F(BarchartExportTest, CancelWritesNothingAndAnUnwritablePathGivesTheFileError) {
  const fs::path file = folder.path() / "never.csv";
  EXPECT_FALSE(ExportBarchartContents(View(), [&](BarchartExportChoice& choice) {
    // The path is filled in even here, so it is the false return that keeps the file from being
    // written.
    choice.path = file;
    return false;
  }));
  EXPECT_FALSE(fs::exists(file));
  const std::size_t before = Prompt().Messages().size();
  // Neither folder above the file exists, so it cannot be opened. The command must then return
  // false and leave one message that is not empty.
  const fs::path unwritable = folder.path() / "missing" / "folder" / "out.csv";
  EXPECT_FALSE(ExportBarchartContents(View(), [&](BarchartExportChoice& choice) {
    choice.path = unwritable;
    return true;
  }));
  EXPECT_FALSE(fs::exists(unwritable));
  ASSERT_EQ(Prompt().Messages().size(), before + 1);
  EXPECT_FALSE(Prompt().Messages().back().text.empty());
}

}  // namespace
}  // namespace quel
