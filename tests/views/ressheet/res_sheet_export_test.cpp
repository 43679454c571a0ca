// The resource sheet's export text read back by an RFC 4180 reader of our
// own: headings, periods from the first value on, quoting with either
// separator and the file's number texts.
#include "views/ressheet/res_sheet_export.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "model/dates/plan_number_format.h"
#include "model/records/resource_record.h"
#include "tests/document/files/plan_components_fixture.h"
#include "tests/support/temp_config_dir.h"
#include "tests/views/ressheet/res_sheet_test_plan.h"
#include "views/ressheet/res_sheet_settings.h"

namespace quel {
namespace {

using Records = std::vector<std::vector<std::string>>;

// Fields separated by `separator`, records by "\n"; a quoted field may hold
// separators, line breaks and doubled quotes.
Records ReadDelimited(const std::string& text, char separator) {
  Records records;
  std::vector<std::string> record;
  std::string field;
  bool quoted = false;
  // Tells a quote that opens a field from one inside unquoted text. It stays set after the closing
  // quote, so only the field's first character can open quoting.
  bool fieldStarted = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (quoted) {
      // The doubled quote has to be tested before the closing one, or its first half would end the
      // field. The input "a""b" reads as a"b, with the second quote skipped.
      if (c == '"' && i + 1 < text.size() && text[i + 1] == '"') {
        field += '"';
        ++i;
      } else if (c == '"') {
        quoted = false;
      } else {
        field += c;
      }
    } else if (c == '"' && !fieldStarted) {
      quoted = true;
      fieldStarted = true;
    } else if (c == separator) {
      record.push_back(field);
      field.clear();
      fieldStarted = false;
    } else if (c == '\n') {
      // A record is stored only at its line end, so an unfinished last line is left in record and
      // field and fails the check after the loop.
      record.push_back(field);
      records.push_back(record);
      record.clear();
      field.clear();
      fieldStarted = false;
    } else {
      // A carriage return lands here as ordinary text, so text read from a file must have its CRs
      // removed first.
      field += c;
      fieldStarted = true;
    }
  }
  // This has to be an EXPECT: a gtest ASSERT returns without a value, which doesn't compile in a
  // function returning Records.
  EXPECT_TRUE(record.empty() && field.empty()) << "the text ends with a line end";
  return records;
}

// Feeds the export with series written by hand, so a test picks the figures of each period itself
// instead of deriving them from tasks.
class ResSheetExportTest : public PlanComponentsTest {
 protected:
  ResSheetExportTest() {
    // The comma in the description makes this field need quotes in a comma-separated file.
    EXPECT_TRUE(document->AddResource("R2", "Welder, night", kLoadingNormal, 10.0, document->GetStandardCalendar(),
                                       false, true, false));
    EXPECT_TRUE(document->AddResource("R3", "Fitter", kLoadingNormal, 10.0, document->GetStandardCalendar(), false,
                                       true, false));
    r2 = document->FindResourceById("R2");
    r3 = document->FindResourceById("R3");
    settings.columns[1].m_field.FieldId = kSheetFieldDescription;
    // The two heading lines are written as one field, "Full Description".
    settings.columns[1].m_strHeading1 = "Full";
    settings.columns[1].m_strHeading2 = "Description";
    // Only Supply and Remaining are on, so a resource gives two records in that order, and a text
    // has 1 + 2 * rows records with its heading.
    settings.showLines = {1, 1, 0, 0, 0, 0};
  }
  ResSheetExportRow Row(int resource, std::vector<double> supply, std::vector<double> remaining) {
    ResSheetExportRow row;
    row.resource = resource;
    row.series.supply = std::move(supply);
    row.series.remaining = std::move(remaining);
    // Sized from the row's own copy, because the parameter has been moved from by now.
    row.series.overDemand.assign(row.series.supply.size(), 0);
    row.series.limitedSupply = true;
    return row;
  }
  std::string Export(const std::vector<ResSheetExportRow>& rows, char separator) {
    // The label carries the period's index in the series, so the headings show which periods were
    // left out.
    return ResSheetExportText(*document, settings, rows, [](int period) { return "P" + std::to_string(period); },
                              separator);
  }

  ResSheetSettings settings;
  int r2 = -1;
  int r3 = -1;
};

TEST_F(ResSheetExportTest, PeriodsBeforeTheFirstValueOfAnyRowAreLeftOut) {
  const std::vector<ResSheetExportRow> rows = {Row(r2, {0, 0, 4, 4}, {0, 0, 0, 3}), Row(r3, {0, 2, 2, 2}, {0, 0, 1, 1})};
  // R2 has its first value in period 2 and R3 in period 1. The earliest one counts for the whole
  // file, so R2 gets a 0.00 under P1 and the columns stay aligned.
  EXPECT_EQ(FirstExportedPeriod(rows), 1);
  const Records records = ReadDelimited(Export(rows, ','), ',');
  ASSERT_EQ(records.size(), 5u);
  EXPECT_EQ(records[0], (std::vector<std::string>{"Resource Name", "Full Description", "P1", "P2", "P3"}));
  EXPECT_EQ(records[1], (std::vector<std::string>{"R2", "Welder, night", "0.00", "4.00", "4.00"}));
  EXPECT_EQ(records[2], (std::vector<std::string>{"R2", "Welder, night", "0.00", "0.00", "3.00"}));
  EXPECT_EQ(records[3], (std::vector<std::string>{"R3", "Fitter", "2.00", "2.00", "2.00"}));
}

TEST_F(ResSheetExportTest, TheTabFileStillQuotesCommasAndQuotesLineBreaksAndTabs) {
  document->GetResource(r3)->Description = "Fitter\tand\nhelper";
  const std::vector<ResSheetExportRow> rows = {Row(r2, {1}, {1}), Row(r3, {1}, {1})};
  const std::string text = Export(rows, '\t');
  // Looks at the raw text, since the reader returns the same field with or without the quotes.
  EXPECT_NE(text.find("\"Welder, night\""), std::string::npos);
  const Records records = ReadDelimited(text, '\t');
  ASSERT_EQ(records.size(), 5u);
  EXPECT_EQ(records[1][1], "Welder, night");
  EXPECT_EQ(records[3][1], "Fitter\tand\nhelper");
  // Two fixed columns and one period: the tab inside the description didn't split the field.
  EXPECT_EQ(records[3].size(), 3u);
}

TEST_F(ResSheetExportTest, FileNumbersHaveNoThousandsSeparatorAndCostsThePlansDecimals) {
  settings.decimalPlaces = 2;
  std::vector<ResSheetExportRow> rows = {Row(r2, {1234.5}, {0})};
  // The same value reads "1,234.50" in the sheet; the file leaves out the thousands separator.
  EXPECT_EQ(ReadDelimited(Export(rows, ','), ',')[1].back(), "1234.50");
  settings.valueKind = u'c';
  settings.decimalPlaces = 4;
  // For costs the plan's setting wins over the sheet's four decimal places, so 1234.5 is written
  // with one.
  document->GetNumberFormat().SetCostDecimals(1);
  EXPECT_EQ(ReadDelimited(Export(rows, ','), ',')[1].back(), "1234.5");
  // Record 1 is the Supply line, the one that shows a dash once supply is unlimited.
  rows[0].series.limitedSupply = false;
  EXPECT_EQ(ReadDelimited(Export(rows, ','), ',')[1].back(), " - ");
}

TEST_F(ResSheetExportTest, AllZeroSeriesWriteNoPeriodsAndHiddenZerosAreEmpty) {
  std::vector<ResSheetExportRow> rows = {Row(r2, {0, 0}, {0, 0})};
  // -1 means that no row has a value; the records then hold only the two fixed columns.
  EXPECT_EQ(FirstExportedPeriod(rows), -1);
  Records records = ReadDelimited(Export(rows, ','), ',');
  EXPECT_EQ(records[0].size(), 2u);
  EXPECT_EQ(records[1].size(), 2u);
  settings.hideZeros = 1;
  // Period 0 is kept because Remaining has a 2 there, though Supply is 0. The hidden zero becomes
  // an empty field, not a missing one, so later values keep their column.
  rows = {Row(r2, {0, 3}, {2, 0})};
  records = ReadDelimited(Export(rows, ','), ',');
  EXPECT_EQ(records[1], (std::vector<std::string>{"R2", "Welder, night", "", "3.00"}));
  EXPECT_EQ(records[2], (std::vector<std::string>{"R2", "Welder, night", "2.00", ""}));
}

// The view's export on a real plan, written to a file and read back.
class ResSheetExportFileTest : public ResSheetTestPlan {
 protected:
  std::string ReadFile(const std::filesystem::path& path) const {
    // Binary mode keeps the line ends as written; text mode on Windows would turn CR LF into LF
    // and hide what the test checks.
    std::ifstream file(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
  }
  static std::string WithoutCr(const std::string& text) {
    std::string out;
    for (const char c : text)
      if (c != '\r') out += c;
    return out;
  }
  TempDir folder;
};

TEST_F(ResSheetExportFileTest, TheFileHasCrLfLinesFromTheFirstVisibleRowAndTheFirstValueOn) {
  MakeThreeTasks(true);
  AddResource("R2", true);
  MakeSheet();
  // R2 is put first so that scrolling down one row later leaves R1 alone.
  sheet->Settings().displayList = "R2\tR1";
  sheet->RecalcLayout();
  const std::filesystem::path path = folder.path() / "sheet.txt";
  // The flag picks the separator: true writes tabs and false commas, as the two reads in this test
  // show.
  ASSERT_TRUE(sheet->ExportContents(path, true));
  const std::string bytes = ReadFile(path);
  ASSERT_FALSE(bytes.empty());
  EXPECT_EQ(bytes.substr(bytes.size() - 2), "\r\n");
  EXPECT_EQ(std::count(bytes.begin(), bytes.end(), '\n'), std::count(bytes.begin(), bytes.end(), '\r'));
  Records records = ReadDelimited(WithoutCr(bytes), '\t');
  // A heading and three lines for each of two resources. R1 is second in the list, so its block
  // starts at record 4, after the heading and R2's three.
  ASSERT_EQ(records.size(), 1U + 2 * 3);
  EXPECT_EQ(records[0][0], "Resource Name");
  EXPECT_EQ(records[0][1], "Row Description");
  // The first period written is R1's first day of work: Supply 2, Remaining 4.
  EXPECT_EQ(records[0][2], document->FormatDate(Task(Index("A")).Start, false));
  EXPECT_EQ(records[4][0], "R1");
  EXPECT_EQ(records[4][2], "2.00");
  EXPECT_EQ(records[5][2], "4.00");
  EXPECT_EQ(records[6][2], "2.00");

  // Scrolled down one row, R2 is left out.
  sheet->SetFirstVisibleRow(1);
  ASSERT_TRUE(sheet->ExportContents(path, false));
  records = ReadDelimited(WithoutCr(ReadFile(path)), ',');
  ASSERT_EQ(records.size(), 1U + 3);
  EXPECT_EQ(records[1][0], "R1");
}

TEST_F(ResSheetExportFileTest, NoRowsOrAnUnwritableFolderWriteNothingAndSaySo) {
  // A plan without resources leaves no rows.
  while (document->GetRecords().GetResourceCount() > 0) ASSERT_TRUE(document->GetRecords().RemoveResourceRecord(0));
  // Opened only once the resources are gone, so the sheet starts without a row.
  MakeSheet();
  ASSERT_EQ(sheet->RowCount(), 0);
  const std::filesystem::path path = folder.path() / "none.csv";
  EXPECT_FALSE(sheet->ExportContents(path, false));
  EXPECT_FALSE(std::filesystem::exists(path));
  ASSERT_FALSE(context.Prompt().Shown().empty());
  EXPECT_EQ(context.Prompt().Shown().back().text, "There are no resource values to export");

  AddResource("R1", true);
  sheet->RecalcLayout();
  // Makes sure there is a row to export, so the failure below comes from the folder and not from
  // an empty sheet.
  ASSERT_EQ(sheet->RowCount(), 1);
  const std::filesystem::path missing = folder.path() / "no such folder" / "sheet.csv";
  // Counted just before the call, as the earlier message is still in the list; the failed write
  // must add exactly one.
  const std::size_t shown = context.Prompt().Shown().size();
  EXPECT_FALSE(sheet->ExportContents(missing, false));
  EXPECT_FALSE(std::filesystem::exists(missing));
  EXPECT_EQ(context.Prompt().Shown().size(), shown + 1);
}

}  // namespace
}  // namespace quel
