/*
 * Calls the small functions behind the print and page setup dialogs directly with plain values, so
 * no dialog has to run. The first group covers the printer line, the field checks, numbers typed
 * as text and the caption. The second covers the static limits on page counts and margins, and the
 * last test copies a setup. The tests share no state and can run in any order.
 */
#include "document/print/print_dialog_rules.h"

#include <gtest/gtest.h>

#include <string>

#include "document/print/page_setup.h"
#include "document/print/print_options.h"

namespace quel {
namespace {

TEST(PrintDialogRules, PrinterLineNamesThePortOrTheFileWhilePrintingToOne) {
  EXPECT_EQ("Office  on  lpt1", PrintDialogPrinterLine("Office", "lpt1", false));
  EXPECT_EQ("Office  on  FILE:", PrintDialogPrinterLine("Office", "lpt1", true));
  EXPECT_EQ("No default Printer", PrintDialogPrinterLine("", "lpt1", false));
  // The literal name "no default" counts as no printer, just like an empty name.
  EXPECT_EQ("No default Printer", PrintDialogPrinterLine("no default", "", false));
}

TEST(PrintDialogRules, PrintToFileIsOfferedOnlyForPrintersWithARealPort) {
  EXPECT_FALSE(PrintToFileAvailable("FILE:"));
  EXPECT_TRUE(PrintToFileAvailable("lpt1"));
  // An empty port still counts as real; only FILE: is refused here.
  EXPECT_TRUE(PrintToFileAvailable(""));
}

TEST(PrintDialogRules, FieldsAreCheckedFromThenToThenCopies) {
  struct Case {
    int from, to, copies;
    PrintField expected;
  };
  // {0, 0, 0} is wrong in all three fields and reports From, which shows the order. {5, 2, 99}
  // passes: the fields are checked one by one, and a first page above the last is not an error.
  const Case cases[] = {
      {1, 1, 1, PrintField::None},   {0, 0, 0, PrintField::From},   {1, 0, 0, PrintField::To},
      {1, 1, 0, PrintField::Copies}, {-3, 1, 1, PrintField::From},  {5, 2, 99, PrintField::None},
  };
  for (const Case& c : cases) {
    PrintOptions options;
    options.fromPage = c.from;
    options.toPage = c.to;
    options.copies = c.copies;
    EXPECT_EQ(c.expected, FirstFieldOutOfRange(options)) << c.from << " " << c.to << " " << c.copies;
  }
}

TEST(PrintDialogRules, FieldTextCountsOnlyItsLeadingDigits) {
  EXPECT_EQ(12, LeadingNumber("12abc"));
  EXPECT_EQ(0, LeadingNumber("abc"));
  EXPECT_EQ(0, LeadingNumber(""));
  EXPECT_EQ(0, LeadingNumber("-4"));
  // Twenty nines do not fit an int, so the number stops at one thousand million.
  EXPECT_EQ(1'000'000'000, LeadingNumber("99999999999999999999"));
}

TEST(PrintDialogRules, APrinterWithoutPapersLacksEveryPaper) {
  EXPECT_TRUE(PrinterHasPaper({1, 9, 8}, 9));
  EXPECT_FALSE(PrinterHasPaper({1, 8}, 9));
  EXPECT_FALSE(PrinterHasPaper({}, 9));
}

TEST(PrintDialogRules, PageSetupCaptionNamesTheKind) {
  CPageSetupBarchart barchart;
  barchart.pageSetupKind = kPageSetupBarchart;
  EXPECT_EQ("Current View (Gantt Chart) Page Setup", PageSetupDialogCaption(barchart));
  CPageSetup none;
  EXPECT_EQ("Current View () Page Setup", PageSetupDialogCaption(none));
}

TEST(PageSetupLimits, FitPageCountsStayWithinThePageRecords) {
  EXPECT_EQ(1, CPageSetup::ClampFitPages(0));
  EXPECT_EQ(1, CPageSetup::ClampFitPages(-7));
  EXPECT_EQ(99, CPageSetup::ClampFitPages(100));
  EXPECT_EQ(42, CPageSetup::ClampFitPages(42));
}

TEST(PageSetupLimits, MarginsMustLeaveABody) {
  // An A4 portrait page: 2100 x 2970 tenths of a millimetre.
  EXPECT_TRUE(CPageSetup::MarginsLeaveBody(2100, 2970, 10, 10, 10, 10));
  // Margins are whole millimetres while the page is in tenths: 104 + 105 = 209 mm leaves 10 tenths
  // of the 2100. One millimetre more, as in the next line, leaves nothing and is refused.
  EXPECT_TRUE(CPageSetup::MarginsLeaveBody(2100, 2970, 104, 105, 0, 0));
  EXPECT_FALSE(CPageSetup::MarginsLeaveBody(2100, 2970, 105, 105, 10, 10));
  EXPECT_FALSE(CPageSetup::MarginsLeaveBody(2100, 2970, 10, 10, 150, 147));
  EXPECT_FALSE(CPageSetup::MarginsLeaveBody(2100, 2970, -1, 10, 10, 10));
  // Ten times this margin exceeds a 32-bit int, so the answer must not rest on a wrapped product.
  EXPECT_FALSE(CPageSetup::MarginsLeaveBody(2100, 2970, 2'000'000'000, 0, 0, 0));
}

TEST(PageSetupCopies, CloneKeepsTheFieldsOfItsKind) {
  CPageSetupBarchart setup;
  setup.fixedColumns = 5;
  setup.timeRange = CPageSetupTimeRange::kDateRange;
  setup.rangeStart = 100;
  setup.leftMargin = 22;
  const auto copy = setup.Clone();
  // The cast gives null if the copy lost its derived kind, and the assertion then stops before the
  // dereference.
  const auto* barchart = dynamic_cast<const CPageSetupBarchart*>(copy.get());
  ASSERT_NE(barchart, nullptr);
  EXPECT_TRUE(*barchart == setup);
}

}  // namespace
}  // namespace quel
