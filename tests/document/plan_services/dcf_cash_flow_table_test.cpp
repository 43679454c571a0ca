// The "Project Cash Flow" table and its CSV and clipboard texts, read back
// with the program's CSV reader.
#include "document/plan_services/dcf_cash_flow_table.h"

#include <gtest/gtest.h>

#include <charconv>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/text/csv_text.h"
#include "core/text/tokens.h"
#include "document/brenmo_doc.h"
#include "document/cashflow/discounting.h"
#include "document/cashflow/period_types.h"
#include "document/plan_settings.h"
#include "model/dates/plan_number_format.h"
#include "model/records/plan_records.h"
#include "platform/files/atomic_file.h"
#include "tests/document/document_test_context.h"
#include "tests/support/temp_config_dir.h"

namespace quel {
namespace {

// Builds the table from a cash series and its discounted counterpart, then turns it into CSV and
// clipboard text and takes both apart again to compare single fields. The table carries amounts
// formatted for display, while the exported texts carry plain numbers, so the tests look at both
// forms. The fixture fixes the cost decimals at two, which the expected amounts rely on. Period
// starts are checked by parsing the displayed dates back into the plan's own date numbers.
class DcfCashFlowTableTest : public ::testing::Test {
 protected:
  DcfCashFlowTableTest() { plan->GetNumberFormat().SetCostDecimals(2); }
  int Start() const { return plan->PlanInfo().StartDate; }
  std::vector<std::string> CsvLines(const DcfCashFlowTable& table) const {
    StringArray lines;
    // The CSV ends with a line break, and the split adds no empty line for it: a heading and three
    // rows give four lines.
    SplitAtText(lines, DcfCashFlowCsv(*plan, table), "\r\n");
    return lines;
  }

  DocumentTestContext test;
  std::unique_ptr<CBrenmoDoc> plan = test.MakeNewPlan();
};

TEST_F(DcfCashFlowTableTest, AnEmptySeriesGivesOnlyTheRateAndTheHeadings) {
  // Both series are empty, yet the rate and the headings are still written. The CSV puts them on
  // one line with a tab between, and the clipboard text gives the rate a line of its own.
  const DcfCashFlowTable table = BuildDcfCashFlowTable(*plan, kPeriodTypeMonth, Start(), 0.08, {}, {});
  EXPECT_TRUE(table.rows.empty());
  EXPECT_EQ(DcfCashFlowCsv(*plan, table),
            "Discount Rate = 8.00%\t\"Period\",\"Start Date\",\"cash\",\"discounted cash\",\"cash flow\","
            "\"discounted cash flow\"\r\n");
  EXPECT_EQ(DcfCashFlowClipboardText(*plan, table),
            "Discount Rate = 8.00%\r\nPeriod\tStart Date\tcash\tdiscounted cash\tcash flow\tdiscounted cash flow\r\n");
}

TEST_F(DcfCashFlowTableTest, NegativeAmountsGoOutAsPlainNumbersAndTheTotalsEndAtTheNpv) {
  const std::vector<double> cash{-1234.0, 500.0, 1000.0};
  std::vector<double> discounted;
  double npv = 0.0;
  // Fills the discounted series and the net present value, which the last row's running total has
  // to reach.
  DiscountCashFlow(kPeriodTypeMonth, 0.08, false, cash, discounted, npv);
  const DcfCashFlowTable table = BuildDcfCashFlowTable(*plan, kPeriodTypeMonth, Start(), 0.08, cash, discounted);
  ASSERT_EQ(table.rows.size(), 3u);
  // On screen a negative amount stands in parentheses with a thousands separator. The CSV field
  // below must read -1234.00 instead, so that a reader takes it as a number.
  EXPECT_EQ(table.rows[0].shown[0], "($1,234.00)");
  const std::vector<std::string> lines = CsvLines(table);
  ASSERT_EQ(lines.size(), 4u);
  // The header follows the rate text on its line.
  EXPECT_EQ(lines[0].rfind("Discount Rate = 8.00%\t\"Period\"", 0), 0u);
  EXPECT_EQ(CountCsvFields(lines[1]), 6);
  EXPECT_EQ(GetCsvField(lines[1], 0), "1");
  EXPECT_EQ(GetCsvField(lines[1], 1), plan->FormatDate(Start(), false));
  EXPECT_EQ(GetCsvField(lines[1], 2), "-1234.00");
  // Field 4 is the running total of the cash: -1234 + 500 = -734, and -734 + 1000 = 266.
  EXPECT_EQ(GetCsvField(lines[3], 4), "266.00");
  char expectedNpv[32];
  // The expected text is made with to_chars, which ignores the locale and so writes a point as the
  // decimal sign everywhere.
  const auto written = std::to_chars(expectedNpv, expectedNpv + sizeof expectedNpv, npv, std::chars_format::fixed, 2);
  EXPECT_EQ(GetCsvField(lines[3], 5), std::string(expectedNpv, written.ptr));
  StringArray copied;
  SplitAtText(copied, DcfCashFlowClipboardText(*plan, table), "\r\n");
  // The rate, the headings and three rows make five lines, so the first row of amounts is at index
  // 2.
  ASSERT_EQ(copied.size(), 5u);
  StringArray fields;
  // The added tab ends the sixth field the way the other five are ended.
  SplitTokens(fields, copied[2] + "\t", U'\t');
  ASSERT_EQ(fields.size(), 6u);
  EXPECT_EQ(fields[2], "-1234.00");
}

struct DcfPeriodCase {
  const char* name;
  int periodType;
  int firstDays;  // days from the start of period 2 to that of period 3
};

class DcfPeriodStarts : public DcfCashFlowTableTest, public ::testing::WithParamInterface<DcfPeriodCase> {};

TEST_P(DcfPeriodStarts, FollowThePeriodType) {
  // Only the period starts matter here, so all amounts and the rate are zero. Three periods are
  // the fewest that contain the step from the second to the third.
  const std::vector<double> zeros(3, 0.0);
  const DcfCashFlowTable table = BuildDcfCashFlowTable(*plan, GetParam().periodType, Start(), 0.0, zeros, zeros);
  const int unitsPerDay = plan->GetSubUnitsPerDay();
  int second = 0;
  int third = 0;
  ASSERT_TRUE(plan->ParseDate(table.rows[1].start, second, false));
  ASSERT_TRUE(plan->ParseDate(table.rows[2].start, third, false));
  // Parsed dates count planning units, not days, so the expected days are multiplied by the units
  // per day. Twelve weeks are 12 * 7 = 84 days.
  EXPECT_EQ(third - second, GetParam().firstDays * unitsPerDay);
}

INSTANTIATE_TEST_SUITE_P(Periods, DcfPeriodStarts,
                         ::testing::Values(DcfPeriodCase{"Day", kPeriodTypeDay, 1},
                                           DcfPeriodCase{"Week", kPeriodTypeWeek, 7},
                                           DcfPeriodCase{"TwelveWeeks", kPeriodTypeTwelveWeeks, 84}),
                         [](const ::testing::TestParamInfo<DcfPeriodCase>& shown) {
                           return std::string(shown.param.name);
                         });

TEST_F(DcfCashFlowTableTest, TheCsvIsUtf8AndAFileThatCannotBeCreatedIsToldAndNotWritten) {
  PlanNumberSettings numbers = plan->GetNumberFormat().Settings();
  // The euro sign lies outside ASCII and takes three bytes in UTF-8, so it would reveal a
  // conversion to another encoding.
  numbers.currencySymbol = "\u20ac";
  plan->GetNumberFormat().SetSettings(numbers);
  const DcfCashFlowTable table = BuildDcfCashFlowTable(*plan, kPeriodTypeWeek, Start(), 0.05, {10.0}, {10.0});
  EXPECT_EQ(table.rows[0].shown[0], "\u20ac10.00");
  TempDir folder;
  const std::filesystem::path file = folder.path() / "CashFlow.csv";
  std::string error;
  ASSERT_TRUE(SaveDcfCashFlowCsv(*plan, table, file, error)) << error;
  std::string bytes;
  ASSERT_TRUE(ReadWholeFile(file, bytes, error));
  // The file is compared byte for byte with the generated text, so a byte order mark or a changed
  // line end would fail here.
  EXPECT_EQ(bytes, DcfCashFlowCsv(*plan, table));
  EXPECT_EQ(bytes.substr(bytes.size() - 2), "\r\n");
  // The parent folder does not exist. Saving must report that through the result and the error
  // text, and must not create the folder and the file.
  const std::filesystem::path missing = folder.path() / "no such folder" / "CashFlow.csv";
  EXPECT_FALSE(SaveDcfCashFlowCsv(*plan, table, missing, error));
  EXPECT_FALSE(error.empty());
  EXPECT_FALSE(std::filesystem::exists(missing));
}

}  // namespace
}  // namespace quel
