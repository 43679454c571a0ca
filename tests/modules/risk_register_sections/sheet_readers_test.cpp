// The readers of a register workbook's sheets, over workbooks made with the
// spreadsheet facade: the Options sheet, the row scan, the conversions, and
// the loader's stricter rules.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "core/app/shell_port.h"
#include "core/text/user_locale.h"
#include "modules/risk_register_sections/register_sheet_readers.h"
#include "platform/spreadsheet/excel/excel_application.h"

namespace quel::regsections {
namespace {

// Builds a workbook of six sheets for each test. A test fills cells through Put, Text and Number,
// calls Read, and checks the loaded register and the step messages. The members are declared in
// the order they depend on each other: the application uses the shell, and the workbook belongs to
// the application, so the order must stay.
class SheetReaders : public ::testing::Test {
 protected:
  SheetReaders() : application_(shell_, UserLocale{}), book_(application_.Workbooks().Add()) {
    ExcelSheets sheets = book_.Sheets();
    while (sheets.Count() < 6) sheets.Add();
    // Sheets count from 1, while sheets_ counts from 0: Item(1) becomes sheets_[0], the Options
    // sheet.
    for (int i = 1; i <= 6; ++i) sheets_.push_back(sheets.Item(i));
    FillOptions();
  }
  ExcelWorksheet& Options() { return *sheets_[0]; }
  ExcelWorksheet& Risks() { return *sheets_[1]; }
  ExcelWorksheet& Actions() { return *sheets_[2]; }
  ExcelWorksheet& Quantitative() { return *sheets_[3]; }
  ExcelWorksheet& Impacts() { return *sheets_[4]; }
  ExcelWorksheet& History() { return *sheets_[5]; }
  RegisterWorkbookSheets All() {
    return {&Options(), &Risks(), &Actions(), &Quantitative(), &Impacts(), &History()};
  }
  static void Put(ExcelWorksheet& sheet, std::uint32_t row, char column, const CellValue& value) {
    // The letter becomes a column number from 1, as 'B' gives 2 and 'Z' 26. Only single capital
    // letters work.
    sheet.Cells(row, static_cast<std::uint32_t>(column - 'A' + 1)).SetValue(value);
  }
  static void Text(ExcelWorksheet& sheet, std::uint32_t row, char column, const std::string& text) {
    Put(sheet, row, column, CellValue::OfText(text));
  }
  static void Number(ExcelWorksheet& sheet, std::uint32_t row, char column, double number) {
    Put(sheet, row, column, CellValue::OfNumber(number));
  }
  // The numeric cells every Options sheet needs.
  void FillOptions() {
    // Without numbers in these cells the Options readers fail, so every test starts from a sheet
    // that reads and then changes single cells.
    for (std::uint32_t row : {19u, 20u, 21u, 22u, 23u, 24u, 25u, 56u}) Number(Options(), row, 'B', 0);
    Number(Options(), 22, 'C', 0);
    // Each cell holds its own row number, so a value taken from the wrong row shows: rgbTarget
    // must be 36 and the score option 45.
    for (std::uint32_t row = 36; row <= 45; ++row) Number(Options(), row, 'B', row);
  }
  bool Read(const SheetReaderRules& rules = kImportReaderRules) {
    // Cleared so that repeated reads do not add up. The cells are not cleared: whatever a test
    // wrote before stays for its next Read.
    loaded = LoadedRegister();
    steps.clear();
    return ReadRegisterWorkbook(All(), loaded, locale, rules, [this](const std::string& s) { steps.push_back(s); });
  }

  HeadlessShell shell_;
  ExcelApplication application_;
  ExcelWorkbook& book_;
  std::vector<std::unique_ptr<ExcelWorksheet>> sheets_;
  UserLocale locale;
  LoadedRegister loaded;
  std::vector<std::string> steps;
};

TEST_F(SheetReaders, TheOptionsSheetGivesScenariosSchemeDetailsAndOptions) {
  // The count in row 56 sets how many names follow, here rows 57 and 58. The scenarios come after
  // them as pairs of a link flag and a linked name, in rows 60 and 61 and rows 63 and 64. Row 65
  // lies past the second pair.
  Number(Options(), 56, 'B', 2);
  Text(Options(), 57, 'B', "Current");
  Text(Options(), 58, 'B', "Target");
  Text(Options(), 60, 'B', "1");
  Text(Options(), 61, 'B', "Current");
  Number(Options(), 63, 'B', 0);
  Text(Options(), 64, 'B', "Target");
  Text(Options(), 65, 'B', "not read");
  Number(Options(), 22, 'B', 12.5);
  Number(Options(), 22, 'C', 20);
  Text(Options(), 16, 'B', "0");
  Text(Options(), 16, 'F', "150");
  Text(Options(), 26, 'F', "500000");
  // Scores fill columns B to Z, 25 cells. Blank ones are kept as empty texts, so a score's
  // position in the list still tells its column.
  Number(Options(), 18, 'B', 1);
  Number(Options(), 18, 'Z', 72);
  Text(Options(), 4, 'B', "2.2");
  // Numeric cells do not go through the user's decimal sign: 12.5 must stay 12.5 under a comma
  // locale.
  locale.decimalSymbol = ",";
  ASSERT_TRUE(Read());
  EXPECT_EQ(loaded.colQuantData, (std::vector<std::string>{"Current", "Target"}));
  ASSERT_EQ(loaded.colScenarios.size(), 2u);
  EXPECT_EQ(loaded.colScenarios[0].m_nImpactsLinked, "1");
  EXPECT_EQ(loaded.colScenarios[0].m_strLinkedTo, "Current");
  EXPECT_EQ(loaded.colScenarios[1].m_nImpactsLinked, "0");
  EXPECT_EQ(loaded.colScenarios[1].m_strLinkedTo, "Target");
  EXPECT_EQ(loaded.objPid.nGreenScore, 12.5);
  EXPECT_EQ(loaded.objPid.nRedScore, 20);
  EXPECT_EQ(loaded.objPid.strSchVLow, "0");
  EXPECT_EQ(loaded.objPid.strSchVHigh, "150");
  EXPECT_EQ(loaded.objPid.strCostVHigh, "500000");
  ASSERT_EQ(loaded.objPid.colPIDScores.size(), 25u);
  EXPECT_EQ(loaded.objPid.colPIDScores.front(), "1");
  EXPECT_EQ(loaded.objPid.colPIDScores[1], "");
  EXPECT_EQ(loaded.objPid.colPIDScores.back(), "72");
  EXPECT_EQ(loaded.objDetails.strVersion, "2.2");
  EXPECT_EQ(loaded.objDetails.strCurrency, "");
  EXPECT_EQ(loaded.objOptions.nRGBTarget, 36);
  EXPECT_EQ(loaded.objOptions.nIncludeRisksWithScore, 45);
  // Nine readers each report one step on success; a failed reader leaves 8, which the tests below
  // count on.
  EXPECT_EQ(steps.size(), 9u);

  // The names and pairs are still in the sheet, but a count of 0 means none of them is read.
  Number(Options(), 56, 'B', 0);
  ASSERT_TRUE(Read());
  EXPECT_TRUE(loaded.colQuantData.empty());
  EXPECT_TRUE(loaded.colScenarios.empty());
}

TEST_F(SheetReaders, ANonNumericOptionFailsItsReaderAndTheOthersStillRun) {
  for (const auto& [row, column] : {std::pair{19u, 'B'}, {22u, 'C'}, {25u, 'B'}, {36u, 'B'}, {45u, 'B'}, {56u, 'B'}}) {
    Text(Options(), row, column, "x");
    // A header in row 2 and one risk in row 3 show that the risks are read although an Options
    // reader failed.
    Text(Risks(), 2, 'A', "ID");
    Text(Risks(), 3, 'A', "R1");
    EXPECT_FALSE(Read()) << column << row;
    EXPECT_EQ(steps.size(), 8u) << column << row;
    EXPECT_EQ(loaded.colQualRisks.size(), 1u);
    // Made numeric again, so the next round fails through its own cell alone.
    Number(Options(), row, column, 1);
  }
  // An empty one fails too.
  Options().Cells(24, 2).SetValue(CellValue());
  // An empty cell is not taken as 0 here.
  EXPECT_FALSE(Read());
}

TEST_F(SheetReaders, AHugeScenarioCountReadsNoMoreThanTheUsedRows) {
  // The last used row is 57, which leaves room for one name. A loop over the stated count would
  // run a billion times.
  Number(Options(), 56, 'B', 1e9);
  Text(Options(), 57, 'B', "Only");
  ASSERT_TRUE(Read());
  EXPECT_EQ(loaded.colQuantData.size(), 1u);
  EXPECT_EQ(loaded.colScenarios.size(), 1u);
}

TEST_F(SheetReaders, RowsAreScannedFromTheHeaderToThreeEmptyKeys) {
  // The header in row 5, data rows 6, 9 (two empty between) and 13 (three).
  Text(Risks(), 5, 'A', "Risk ID");
  for (std::uint32_t row : {6u, 9u, 13u}) Text(Risks(), row, 'A', "R" + std::to_string(row));
  ASSERT_TRUE(Read());
  // After R9, rows 10 to 12 are three empty keys in a row, which ends the scan before R13. The two
  // empty rows after R6 do not end it.
  ASSERT_EQ(loaded.colQualRisks.size(), 2u);
  EXPECT_EQ(loaded.colQualRisks[1].strRiskID, "R9");

  // Headings in row 1 and data from row 2: row 2 is taken for the header.
  for (std::uint32_t row : {5u, 6u, 9u, 13u}) Risks().Cells(row, 1).SetValue(CellValue());
  Text(Risks(), 1, 'A', "Risk ID");
  Text(Risks(), 2, 'A', "R1");
  Text(Risks(), 3, 'A', "R2");
  ASSERT_TRUE(Read());
  ASSERT_EQ(loaded.colQualRisks.size(), 1u);
  EXPECT_EQ(loaded.colQualRisks[0].strRiskID, "R2");

  // A key column empty down to the last used row reads nothing and succeeds.
  Text(Actions(), 40, 'A', "name only");
  ASSERT_TRUE(Read());
  // Actions are keyed by the risk ID in column B. The text in column A only stretches the used
  // range to row 40, and without a key no header is found.
  EXPECT_TRUE(loaded.colRiskActions.empty());
}

TEST_F(SheetReaders, CellsConvertAsTheirColumnsSay) {
  Text(Risks(), 2, 'A', "ID");
  // Column V marks a risk as quantitative. True in either case and "T" set the flag, "Yes" does
  // not, and an empty cell counts as set.
  const struct {
    CellValue flag;
    int expected;
  } flags[] = {{CellValue::OfText("True"), 1}, {CellValue::OfText("true"), 1}, {CellValue::OfText("T"), 1},
               {CellValue::OfText("Yes"), 0}, {CellValue(), 1}, {CellValue::OfBoolean(false), 0}};
  std::uint32_t row = 3;
  for (const auto& f : flags) {
    Text(Risks(), row, 'A', "R" + std::to_string(row));
    Put(Risks(), row, 'V', f.flag);
    ++row;
  }
  Number(Risks(), 3, 'H', 12.5);
  // Records take one line each, so a line break in a cell is replaced by a marker text.
  Text(Risks(), 3, 'R', "two\nlines");
  Text(Actions(), 2, 'B', "Risk");
  Text(Actions(), 3, 'B', "R3");
  // Column G becomes the number 1200 and column J the text "1200"; both lose the currency sign.
  Text(Actions(), 3, 'G', "$1200");
  Text(Actions(), 3, 'J', "$1200");
  Number(Actions(), 3, 'M', 12.5);
  Text(Quantitative(), 2, 'B', "Risk");
  // Probabilities are fractions in the sheet and percentages in the register, so 0.075 gives
  // "7.5". Under the import rules a text or empty cell gives "0". An empty scenario cell takes the
  // last name above it, so rows 2 and 3 belong to Base.
  const struct {
    const char* scenario;
    CellValue probability;
    const char* percent;
    const char* expectedScenario;
  } quantitative[] = {{"Base", CellValue::OfNumber(0.075), "7.5", "Base"},
                      {"", CellValue::OfText("n/a"), "0", "Base"},
                      {"", CellValue(), "0", "Base"},
                      {"Other", CellValue::OfNumber(0.25), "25", "Other"}};
  row = 3;
  for (const auto& q : quantitative) {
    Text(Quantitative(), row, 'A', q.scenario);
    Text(Quantitative(), row, 'B', "R3");
    Put(Quantitative(), row, 'D', q.probability);
    ++row;
  }
  Text(Impacts(), 2, 'B', "Risk");
  Text(Impacts(), 3, 'A', "Base");
  Text(Impacts(), 3, 'B', "R3");
  Text(Impacts(), 3, 'C', "A10");
  Text(Impacts(), 3, 'J', "$5");
  Text(Impacts(), 3, 'M', "False");
  // No task: dropped, but its scenario applies below.
  Text(Impacts(), 4, 'A', "Next");
  Text(Impacts(), 4, 'B', "R3");
  Text(Impacts(), 5, 'B', "R3");
  Text(Impacts(), 5, 'C', "A11");

  ASSERT_TRUE(Read());
  ASSERT_EQ(loaded.colQualRisks.size(), std::size(flags));
  for (std::size_t i = 0; i < std::size(flags); ++i)
    EXPECT_EQ(loaded.colQualRisks[i].bQRisk, flags[i].expected == 1) << i;
  EXPECT_EQ(loaded.colQualRisks[0].dblScore, 12.5);
  EXPECT_EQ(loaded.colQualRisks[0].strDescription, "two<CRLF>lines");
  EXPECT_EQ(loaded.colQualRisks[1].strProb, "");
  ASSERT_EQ(loaded.colRiskActions.size(), 1u);
  EXPECT_EQ(loaded.colRiskActions[0].m_dbMitCost, 1200);
  EXPECT_EQ(loaded.colRiskActions[0].m_strCost, "1200");
  EXPECT_EQ(loaded.colRiskActions[0].m_dblScore, 12.5);
  ASSERT_EQ(loaded.colQuantRisks.size(), std::size(quantitative));
  for (std::size_t i = 0; i < std::size(quantitative); ++i) {
    EXPECT_EQ(loaded.colQuantRisks[i].m_strProb, quantitative[i].percent) << i;
    EXPECT_EQ(loaded.colQuantRisks[i].m_strScenarioName, quantitative[i].expectedScenario) << i;
  }
  // Of three impact rows the one without a task is gone, yet the scenario name it carried is used
  // for A11.
  ASSERT_EQ(loaded.colQuantImpacts.size(), 2u);
  EXPECT_EQ(loaded.colQuantImpacts[0].m_strMinCost, "5");
  EXPECT_EQ(loaded.colQuantImpacts[0].m_bCorrelate, 0);
  // The link cell was left empty and reads as 1, while the "False" in column M gives 0 for the
  // correlation.
  EXPECT_EQ(loaded.colQuantImpacts[0].m_bLink, 1);
  EXPECT_EQ(loaded.colQuantImpacts[1].m_strTaskID, "A11");
  EXPECT_EQ(loaded.colQuantImpacts[1].m_strScenarioName, "Next");

  // A score that is no number fails the risks' reader only.
  Text(Risks(), 3, 'M', "high");
  EXPECT_FALSE(Read());
  // The reader that met the bad score reports nothing; the other eight still do.
  EXPECT_EQ(steps.size(), 8u);
}

TEST_F(SheetReaders, TheLoaderRoundsScoresNeedsProbabilitiesAndKeepsImpactRows) {
  Text(Actions(), 2, 'B', "Risk");
  Text(Actions(), 3, 'B', "R1");
  // The cost is taken from the number at the front, after the currency sign; the words behind it
  // are ignored. Unlike the score it is not rounded.
  Text(Actions(), 3, 'G', "$12.5 each");
  Text(Actions(), 3, 'M', "12.6");
  Text(Actions(), 4, 'B', "R1");
  Text(Actions(), 4, 'M', "12.5");
  Text(Actions(), 5, 'B', "R1");
  Text(Actions(), 5, 'M', "high");
  Text(Impacts(), 2, 'B', "Risk");
  Text(Impacts(), 3, 'B', "R1");
  Text(Impacts(), 3, 'E', "Triangle");
  ASSERT_TRUE(Read(kLoaderReaderRules));
  ASSERT_EQ(loaded.colRiskActions.size(), 3u);
  // Under the loader's rules 12.6 rounds to 13, 12.5 goes to the even 12, and a text that is no
  // number gives 0. The import rules keep 12.5 and fail on such a text in the risks sheet.
  EXPECT_EQ(loaded.colRiskActions[0].m_dblScore, 13);
  EXPECT_EQ(loaded.colRiskActions[0].m_dbMitCost, 12.5);
  EXPECT_EQ(loaded.colRiskActions[1].m_dblScore, 12);
  EXPECT_EQ(loaded.colRiskActions[2].m_dblScore, 0);
  // The row has no task. The import rules would drop it, but the loader keeps it, with its shape
  // text left empty.
  ASSERT_EQ(loaded.colQuantImpacts.size(), 1u);
  EXPECT_EQ(loaded.colQuantImpacts[0].m_strDurImpactShape, "");
  EXPECT_EQ(loaded.colQuantImpacts[0].m_bScenarioLink, 1);

  Text(Quantitative(), 2, 'B', "Risk");
  Text(Quantitative(), 3, 'B', "R1");
  Text(Quantitative(), 3, 'D', "0.35");
  ASSERT_TRUE(Read(kLoaderReaderRules));
  EXPECT_EQ(loaded.colQuantRisks[0].m_strProb, "35");
  Quantitative().Cells(3, 4).SetValue(CellValue());
  // An empty probability fails the loader's reader, where the import rules give "0".
  EXPECT_FALSE(Read(kLoaderReaderRules));

  // A missing sheet fails the loader's reader, and only the import's reads nothing.
  Number(Quantitative(), 3, 'D', 0.35);
  RegisterWorkbookSheets sheets = All();
  sheets.riskHistory = nullptr;
  // Calls the readers directly because Read always passes all six sheets. loaded is not cleared
  // between the calls, so only the reported step is looked at.
  const auto historyRead = [&](const SheetReaderRules& rules) {
    std::vector<std::string> done;
    ReadRegisterWorkbook(sheets, loaded, locale, rules, [&done](const std::string& s) { done.push_back(s); });
    return std::find(done.begin(), done.end(), "Loading qualitative risk history complete.") != done.end();
  };
  EXPECT_FALSE(historyRead(kLoaderReaderRules));
  EXPECT_TRUE(historyRead(kImportReaderRules));
}

TEST(SheetReaderConversions, FlagsPercentagesAndLeadingNumbers) {
  EXPECT_EQ(IsTrueFlagText("True"), 1);
  EXPECT_EQ(IsTrueFlagText("false"), 0);
  // In binary arithmetic 0.07 times 100 comes out slightly above 7, so the result must be rounded
  // before it becomes text.
  EXPECT_EQ(FractionToPercentText("0.07"), "7");
  EXPECT_EQ(FractionToPercentText(" 0.5 "), "50");
  // A percent sign makes the text no plain number, so it gives "0", not 50.
  EXPECT_EQ(FractionToPercentText("50%"), "0");
  // Reading skips leading spaces and stops at the first character that cannot belong to the
  // number. With no digits at the front the result is 0, and "inf" is not accepted as a number
  // either.
  const struct {
    const char* text;
    double number;
  } leading[] = {{"12.6", 12.6}, {"  7 days", 7}, {"-2.5x", -2.5}, {"x12", 0}, {"", 0}, {"inf", 0}, {".5", 0.5}};
  for (const auto& l : leading) EXPECT_EQ(LeadingNumber(l.text), l.number) << l.text;
}

}  // namespace
}  // namespace quel::regsections
