// The six sheets of an export of a small register (two impact definitions,
// one user field), read back by python3 from the file. The expected cells
// are written by hand from the workbook layout the import reads.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "tests/modules/register_export/export_run_fixture.h"
#include "tests/modules/register_export/workbook_dump.h"
#include "tests/support/source_tree.h"

namespace quel::regexport {
namespace {

// Runs the register export and compares the saved workbook, cell by cell, with hand-written
// tables. Both fixtures set the host's register text, run the export, then dump the target file;
// the order matters, since the dump reads what the run has saved. The first fixture does this in
// SetUp with one rich register, so its tests only look at the finished dump. The second leaves the
// run to each test, which passes its own small register and also judges the messages shown and the
// columns that move when definitions are absent.
constexpr const char* kRisks = "Qualitative Risks";
constexpr const char* kActions = "Response Actions";
constexpr const char* kQuantitative = "Quantitative Risks";
constexpr const char* kImpacts = "Task Impacts";
constexpr const char* kHistory = "Risk History";
constexpr const char* kOptions = "Options";
// Compared as the full format code, so a changed symbol order or number of decimals fails at each
// money cell that names it.
constexpr const char* kCurrency = "[$£]#,##.00";
constexpr const char* kDate = "dd mmm yyyy";

// Copies the whole file into a string in one go, line breaks and markup untouched. A file that
// cannot be opened gives an empty string here rather than an exception.
std::string FixtureRegister() {
  std::ifstream in(SourceTreePath("tests/data/register_export/two_impacts_one_user_field.xml"));
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// One row of an expectation table. A null value demands that the cell is absent, and type and
// format are then ignored. With a value given, a null type or format means "not checked", so a row
// can pin the text alone.
struct Expected {
  const char* sheet;
  const char* ref;
  // The dump's cell kind: "s" for a text and "n" for a number. It also decides how the value is
  // compared, because numbers are parsed first.
  const char* type;
  const char* format;
  const char* value;
};

class ExportSheets : public ExportRunFixture {
 protected:
  // Fatal checks here keep the test body from running, so the tests can use the dump without
  // testing it again. The register text has to be in place before Run, and the dump has to follow
  // it.
  void SetUp() override {
    host.registerText = FixtureRegister();
    Run();
    // A good run shows no message, so the first one shown explains the failure. The streamed part
    // is evaluated only when the check fails, hence front() is not reached with an empty list.
    ASSERT_TRUE(prompt.Shown().empty()) << ShownTexts().front();
    dump = DumpWorkbook(target);
    ASSERT_TRUE(dump.read) << "python3 could not read " << target;
  }
  // Walks a table against the dump. Mismatches in value, type or format are collected and the walk
  // goes on, while a cell that should exist but does not ends this call, because the checks below
  // read through its pointer.
  void ExpectCells(const std::vector<Expected>& cells) {
    for (const Expected& e : cells) {
      const DumpedCell* cell = dump.Cell(e.sheet, e.ref);
      // Absence is a result of its own: a missing date or cost must leave no cell, not an empty
      // text or a zero.
      if (e.value == nullptr) {
        EXPECT_EQ(cell, nullptr) << e.sheet << "!" << e.ref << " holds " << (cell ? cell->value : "");
        continue;
      }
      ASSERT_NE(cell, nullptr) << e.sheet << "!" << e.ref;
      // Numbers as the file's reader takes them (the writer keeps 16 digits).
      if (cell->type == "n") {
        // Comparing the parsed doubles instead of the digits lets different spellings of one
        // number pass. With 16 digits 0.07 would be written 0.07000000000000001, which parses to
        // the same double as "0.07".
        EXPECT_EQ(std::stod(cell->value), std::stod(e.value)) << e.sheet << "!" << e.ref;
      } else {
        EXPECT_EQ(cell->value, e.value) << e.sheet << "!" << e.ref;
      }
      if (e.type != nullptr) {
        EXPECT_EQ(cell->type, e.type) << e.sheet << "!" << e.ref;
      }
      if (e.format != nullptr) {
        EXPECT_EQ(cell->format, e.format) << e.sheet << "!" << e.ref;
      }
    }
  }
  // Filled once per test by SetUp and only read afterwards, by ExpectCells and by the direct
  // checks on merges, lists and sheets.
  WorkbookDump dump;
};

// The column letters follow from the register's two impact definitions. The pre-mitigation block
// is D to G, with D for the probability, E and F for the impacts and G for the score; the
// post-mitigation block K to N repeats that shape. One definition fewer would pull H to N one
// column left and the details two, since both blocks shrink. The single user field takes AB and
// pushes the notes to AC.
TEST_F(ExportSheets, QualitativeRisksFollowTheLayoutOfTwoImpactsAndOneUserField) {
  // Rows 1 and 2 are headings, so the first risk stands in row 3. Dates are spreadsheet serial
  // numbers: 45444 is 1 June 2024. The "@" format marks a cell as text, which keeps "001" and
  // "=SUM(A1)" from being read as a number or a formula when the cell is edited.
  std::vector<Expected> cells = {
      {kRisks, "A1", "s", nullptr, "Risk"},          {kRisks, "D1", "s", nullptr, "Pre-mitigation"},
      {kRisks, "H1", "s", nullptr, "Response"},      {kRisks, "K1", "s", nullptr, "Post-mitigation"},
      {kRisks, "O1", "s", nullptr, "Details"},       {kRisks, "AB1", "s", nullptr, "User Defined"},
      {kRisks, "E2", "s", nullptr, "Owner's cost"},  {kRisks, "G2", "s", nullptr, "Score"},
      {kRisks, "J2", "s", nullptr, "Total Cost"},    {kRisks, "M2", "s", nullptr, "Schedule"},
      {kRisks, "U2", "s", nullptr, "Manageability"}, {kRisks, "AA2", "s", nullptr, "Quantified"},
      {kRisks, "AB2", "s", nullptr, "Say \"hi\""},   {kRisks, "AC2", "s", nullptr, "Notes"},
      // Risk A: texts stay texts, a formula-like title too.
      {kRisks, "A3", "s", "@", "A"},                 {kRisks, "B3", "s", "@", "Threat"},
      {kRisks, "C3", "s", "@", "=SUM(A1)"},          {kRisks, "D3", "s", "@", "Hi"},
      {kRisks, "E3", "s", "@", "M"},                 {kRisks, "F3", "s", "@", "VH"},
      {kRisks, "G3", "n", "0", "12"},                {kRisks, "H3", "s", "@", "Reduce"},
      {kRisks, "I3", "s", "@", "Fix A"},             {kRisks, "J3", "n", kCurrency, "250"},
      {kRisks, "K3", "s", "@", "Lo"},                {kRisks, "L3", "s", "@", "VL"},
      {kRisks, "M3", nullptr, nullptr, nullptr},     {kRisks, "N3", "n", "0", "2"},
      {kRisks, "O3", "s", "@", "Ann"},               {kRisks, "P3", "s", "@", "Rain"},
      {kRisks, "S3", "s", "@", "Site"},              {kRisks, "T3", "s", "@", "Open"},
      {kRisks, "U3", "s", "@", "Moderate"},          {kRisks, "V3", "s", "@", "Imminent"},
      {kRisks, "W3", "n", kDate, "45356"},           {kRisks, "X3", nullptr, nullptr, nullptr},
      {kRisks, "Y3", "n", kCurrency, "1500.5"},      {kRisks, "Z3", "s", "@", "true"},
      {kRisks, "AA3", "s", "@", "false"},            {kRisks, "AB3", "n", kDate, "45444"},
      {kRisks, "AC3", "s", "@", "Line one\\nLine two"},
      // "001" keeps its zeros; an empty manageability is the first level.
      {kRisks, "A4", "s", "@", "001"},               {kRisks, "U4", "s", nullptr, "Easy"},
      {kRisks, "V4", "s", nullptr, "Later, maybe"},  {kRisks, "T4", "s", nullptr, "Proposed"},
      // "Deleted " with a blank is no deletion; B and E leave no gap.
      {kRisks, "A5", "s", nullptr, "D"},             {kRisks, "T5", "s", nullptr, "Deleted "},
      {kRisks, "A6", "s", nullptr, "F"},             {kRisks, "A7", nullptr, nullptr, nullptr},
  };
  ExpectCells(cells);
  // The group headings span their blocks, so these ranges move with the number of impact
  // definitions and user fields: AB1:AC1 is one user field plus the notes.
  for (const char* merge : {"A1:C1", "D1:G1", "H1:J1", "K1:N1", "O1:AA1", "AB1:AC1"}) {
    // The dump keeps a merge as the sheet name, a tab and the range, so the same range merged on
    // another sheet does not count.
    EXPECT_NE(std::find(dump.merges.begin(), dump.merges.end(), std::string(kRisks) + "\t" + merge), dump.merges.end())
        << merge;
  }
  // The expected text includes the quotes, which are part of the formula of a drop-down with its
  // entries written inline.
  EXPECT_EQ(dump.Validation(kRisks, "B3"), "\"Threat,Opportunity\"");
  EXPECT_EQ(dump.Validation(kRisks, "D3"), "\"VHi,Hi,Med,Lo,VLo\"");
  // The reference breaks off inside the range on purpose: "E3:F" asks for one list that starts at
  // E3 and reaches column F, thus covers both impact columns.
  EXPECT_EQ(dump.Validation(kRisks, "E3:F"), "\"VH,H,M,L,VL\"");
  EXPECT_EQ(dump.Validation(kRisks, "T3"), "\"Proposed,Open,Rejected(Closed),Managed(Closed),Impacted(Closed)\"");
  EXPECT_EQ(dump.Validation(kRisks, "U3"), "\"Easy,Moderate,Hard\"");
  // A level holding a comma is read from cells of the hidden sheet.
  EXPECT_EQ(dump.Validation(kRisks, "V3"), "'Options'!$AD$1:$AD$3");
  EXPECT_EQ(dump.Value(kOptions, "AD3"), "Later, maybe");
  // Formats and lists reach the rows a reviewer adds.
  EXPECT_EQ(dump.Validation(kRisks, "B3:B1048576"), "\"Threat,Opportunity\"");
  // Set when at least one of the dumped conditions matches; the order in which the file lists them
  // plays no part.
  bool threatColour = false;
  for (const std::string& condition : dump.conditions) {
    // rfind with position 0 is a test for the beginning of the text. Sheet, range and compared
    // value must match, while what follows the last tab, the look of the rule, is left open. Row
    // 1048576 is the last row of an xlsx sheet.
    threatColour |= condition.rfind(std::string(kRisks) + "\tB3:B1048576\t\"Threat\"\t", 0) == 0;
  }
  EXPECT_TRUE(threatColour);
}

// One state is expected in row 3 and nothing in row 4, so a state of a deleted risk would show up
// as an extra row. The columns are those of the risks sheet, except that AC holds the audit date
// where the risks sheet has its notes. 45306 is 15 January 2024, a real date cell and not a text.
TEST_F(ExportSheets, HistoryRowsAreTheStatesOfRisksThatAreNotDeleted) {
  ExpectCells({
      {kHistory, "A3", "s", "@", "A"},
      {kHistory, "C3", "s", "@", "A as it was"},
      {kHistory, "D3", "s", "@", "Med"},
      {kHistory, "G3", "n", "0", "6"},
      {kHistory, "W3", "n", kDate, "45293"},
      {kHistory, "AC2", "s", nullptr, "Audit Date"},
      {kHistory, "AC3", "n", kDate, "45306"},
      {kHistory, "A4", nullptr, nullptr, nullptr},
  });
}

// The response title and risk ID open a group, and further actions leave the title cell absent:
// "Fix A" stands in A3, its second step in C4 with no A4. An empty row 5 separates the groups, so
// the next risk starts in row 6. H3 shows a date that gives no cell, J4 a cost of zero that is
// written as a number.
TEST_F(ExportSheets, ActionsAreGroupedByRiskWithTheirTask) {
  ExpectCells({
      {kActions, "A1", "s", nullptr, "Mitigation Details"},
      {kActions, "E1", "s", nullptr, "Task/Work Details"},
      {kActions, "M1", "s", nullptr, "Post-Mitigation Position"},
      {kActions, "Q1", "s", nullptr, "User Values"},
      {kActions, "K2", "s", nullptr, "Task"},
      {kActions, "N2", "s", nullptr, "Owner's cost"},
      {kActions, "P2", "s", nullptr, "Score"},
      {kActions, "U2", "s", nullptr, "User Text5"},
      {kActions, "A3", "s", "@", "Fix A"},
      {kActions, "B3", "s", "@", "A"},
      {kActions, "C3", "s", "@", "First step"},
      {kActions, "E3", "n", kDate, "45361"},
      {kActions, "F3", "n", kDate, "45371"},
      {kActions, "G3", "n", kDate, "45383"},
      {kActions, "H3", nullptr, nullptr, nullptr},
      {kActions, "I3", "n", kCurrency, "100"},
      {kActions, "J3", "n", kCurrency, "90.25"},
      {kActions, "K3", "s", "@", "T1"},
      {kActions, "L3", "s", "@", "InProgress"},
      {kActions, "M3", "s", "@", "Lo"},
      {kActions, "N3", nullptr, nullptr, nullptr},
      {kActions, "O3", "s", "@", "H"},
      {kActions, "P3", "n", "0", "4"},
      {kActions, "Q3", "s", "@", "u1"},
      {kActions, "U3", "s", "@", "u5"},
      {kActions, "A4", nullptr, nullptr, nullptr},
      {kActions, "C4", "s", nullptr, "Second step"},
      {kActions, "J4", "n", kCurrency, "0"},
      {kActions, "B5", nullptr, nullptr, nullptr},
      {kActions, "A6", "s", nullptr, "Fix C"},
      {kActions, "B6", "s", nullptr, "001"},
      {kActions, "C6", "s", nullptr, "C's step"},
      {kActions, "B7", nullptr, nullptr, nullptr},
      {kActions, "B8", nullptr, nullptr, nullptr},
  });
  // The words offered must be spelled like the statuses in the cells, as with "InProgress" in L3;
  // otherwise the sheet would refuse its own value on re-entry.
  EXPECT_EQ(dump.Validation(kActions, "L3"), "\"Proposed,InProgress,Rejected,Complete\"");
  // N and O are the post-mitigation columns of the two impact definitions, and a single list
  // starting at N3 serves both.
  EXPECT_EQ(dump.Validation(kActions, "N3:O"), "\"VH,H,M,L,VL\"");
}

// Both sheets put the pre-mitigation rows first, leave one row empty and continue with the
// post-mitigation rows. The scenario name opens its block: with two risks in rows 3 and 4, row 5
// stays empty and the second name lands in A6. Probabilities are fractions under a percent format,
// so 0.35 displays as 35.00%. On the impacts sheet durations and flags are texts, while costs are
// numbers.
TEST_F(ExportSheets, QuantitativeSheetsHoldOneBlockPerScenario) {
  ExpectCells({
      {kQuantitative, "A2", "s", nullptr, "Scenario Name"},
      {kQuantitative, "F2", "s", nullptr, "Mitigation Actions"},
      {kQuantitative, "A3", "s", nullptr, "Pre-mitigation"},
      {kQuantitative, "B3", "s", "@", "A"},
      {kQuantitative, "C3", "s", "@", "=SUM(A1)"},
      {kQuantitative, "D3", "n", "0.00%", "0.35"},
      {kQuantitative, "E3", "n", kCurrency, "250"},
      {kQuantitative, "F3", "s", "@", "Fix A"},
      {kQuantitative, "B4", "s", nullptr, "001"},
      {kQuantitative, "D4", "n", "0.00%", "0"},
      {kQuantitative, "A5", nullptr, nullptr, nullptr},
      {kQuantitative, "B5", nullptr, nullptr, nullptr},
      {kQuantitative, "A6", "s", nullptr, "Post-mitigation"},
      {kQuantitative, "D6", "n", "0.00%", "0.125"},
      // A risk without a status is no deleted risk.
      {kQuantitative, "B7", "s", nullptr, "F"},
      {kQuantitative, "D7", "n", "0.00%", "0.07"},
      {kQuantitative, "B8", nullptr, nullptr, nullptr},

      {kImpacts, "D1", "s", nullptr, "Schedule"},
      {kImpacts, "O1", "s", nullptr, "Entered"},
      {kImpacts, "N2", "s", nullptr, "Link In Series"},
      {kImpacts, "O2", "s", nullptr, "Entered Min"},
      {kImpacts, "T2", "s", nullptr, "Entered Cost Max"},
      {kImpacts, "A3", "s", nullptr, "Pre-mitigation"},
      {kImpacts, "B3", "s", "@", "A"},
      {kImpacts, "C3", "s", "@", "T1"},
      {kImpacts, "D3", "s", "@", "Triangle"},
      {kImpacts, "E3", "s", "@", "2"},
      {kImpacts, "G3", "s", "@", "5"},
      {kImpacts, "I3", "n", kCurrency, "100"},
      {kImpacts, "J3", "n", kCurrency, "150.5"},
      {kImpacts, "L3", "s", "@", "true"},
      {kImpacts, "M3", "s", "@", "false"},
      {kImpacts, "N3", "s", "@", "true"},
      {kImpacts, "O3", "s", "@", "20"},
      {kImpacts, "Q3", "s", "@", "50"},
      {kImpacts, "R3", "n", kCurrency, "1000"},
      {kImpacts, "T3", "n", kCurrency, "2000"},
      {kImpacts, "B4", "s", nullptr, "A"},
      {kImpacts, "C4", "s", nullptr, "T2"},
      {kImpacts, "B5", nullptr, nullptr, nullptr},
      {kImpacts, "A6", "s", nullptr, "Post-mitigation"},
      {kImpacts, "B6", "s", nullptr, "F"},
      {kImpacts, "C6", "s", nullptr, "T9"},
      {kImpacts, "B7", nullptr, nullptr, nullptr},
  });
  EXPECT_EQ(dump.Validation(kImpacts, "D3"), "\"BetaPert,None,Single Value,Triangle,Uniform\"");
  // The flags are written as the texts "true" and "false", not as boolean cells, so that they
  // match the entries of this list.
  EXPECT_EQ(dump.Validation(kImpacts, "L3:M"), "\"true,false\"");
}

// Column A carries register elements as single-line markup, with a line break inside a title kept
// as a character reference. From row 16 on, names of columns stand in A and their positions in B.
TEST_F(ExportSheets, TheHiddenOptionsSheetCarriesTheRegisterPartsAndTheColumnMap) {
  // Fatal, because the next line indexes the sixth entry.
  ASSERT_EQ(dump.sheets.size(), 6u);
  EXPECT_EQ(dump.sheets[5], (std::pair<std::string, std::string>{kOptions, "hidden"}));
  // The index of the sheet shown on opening counts from 0, so the workbook opens on the
  // qualitative risks.
  EXPECT_EQ(dump.active, "0");
  ExpectCells({
      {kOptions, "A1", "s", "@",
       "<Options><IncludeRisksWithScore>true</IncludeRisksWithScore><HiddenColumns Name=\"Simple\"><HiddenColumn "
       "Name=\"Cause\"/></HiddenColumns></Options>"},
      {kOptions, "A2", nullptr, nullptr, nullptr},
      {kOptions, "A3", "s", "@",
       "<UserFieldDefinitions><UserFieldDefinition ID=\"U0\"><ID>U0</ID><Name>Say \"hi\"</Name><Type>Start "
       "Date</Type></UserFieldDefinition></UserFieldDefinitions>"},
      {kOptions, "A5", "s", "@", "<SourceProjectID>7</SourceProjectID>"},
      {kOptions, "A6", "s", "@",
       "<PlanData><PrefCurrencySymbol>£</PrefCurrencySymbol><Title>Plan&#10;two</Title></PlanData>"},
      {kOptions, "A7", "s", "@",
       "<RBS><RBSItem><RBSGUID>G1</RBSGUID><RBSPARENTGUID/><RBSDescription>Site</RBSDescription></RBSItem></RBS>"},
      {kOptions, "A14", "s", "@", "2.1"},
      {kOptions, "A15", "s", "@", "[AdditionalInfo]"},
      {kOptions, "A16", "s", "@", "RiskCurProbCol"},
      {kOptions, "A23", "s", "@", "RiskUserFieldTwoCol"},
  });
  // Only the beginning of this long element is pinned; rfind with position 0 returns 0 exactly
  // when the cell starts with it.
  EXPECT_EQ(dump.Value(kOptions, "A4").rfind("<PID><LevelTypes><LevelType Name=\"Impacts\">", 0), 0u);
  // Column numbers count from A = 1. On the risks sheet 4 and 7 are D and G, 11 and 14 are K and
  // N, the edges of the two mitigation blocks; 13 and 16 match M and P, the edges of the block on
  // the actions sheet. With one user field the first and last user column are both 28, which is
  // AB.
  const char* map[] = {"4", "7", "11", "14", "13", "16", "28", "28"};
  for (int row = 16; row <= 23; ++row) {
    EXPECT_EQ(dump.Value(kOptions, "B" + std::to_string(row)), map[row - 16]) << row;
    // The positions are stored as texts, so a reader has to convert them.
    EXPECT_EQ(dump.Cell(kOptions, "B" + std::to_string(row))->type, "s") << row;
  }
  EXPECT_EQ(dump.Value(kOptions, "B4"), "<empty>");
}

// Small registers of the failures and layout edges.
class ExportSheetEdges : public ExportRunFixture {
 protected:
  // Wraps the given elements in the namespaced root and runs the export. Messages are left to the
  // caller, since some tests expect one; what must hold in each case is that the target file was
  // opened and can be read, even after a run that broke off.
  void RunOn(const std::string& riskRegister) {
    host.registerText = "<qlrr:Quellarion xmlns:qlrr=\"urn:quellarion:riskregister\"><RiskRegister>" + riskRegister +
                        "</RiskRegister></qlrr:Quellarion>";
    Run();
    ASSERT_EQ(shell.OpenedFiles(), std::vector<std::filesystem::path>{target});
    dump = DumpWorkbook(target);
    ASSERT_TRUE(dump.read);
  }
  WorkbookDump dump;
};

// Two levels, counted from 0: "0" is Easy, "1" is Hard, and "2" lies past the end.
constexpr const char* kManageability =
    "<PID><LevelTypes><LevelType Name=\"Manageability\"><Levels><Level><FullName>Easy</FullName></Level><Level>"
    "<FullName>Hard</FullName></Level></Levels></LevelType></LevelTypes></PID>";

// The failure comes in the middle of a row: R1 is complete, R2 already has its ID in A4 but no
// manageability in Q4. Without impact definitions both mitigation blocks lose two columns, which
// moves manageability from U to Q.
TEST_F(ExportSheetEdges, AManageabilityBeyondItsListEndsTheExportWithTheRowsBeforeIt) {
  RunOn(std::string("<Risks><Risk><ID>R1</ID><Manageability>1</Manageability></Risk><Risk><ID>R2</ID>"
                    "<Manageability>2</Manageability></Risk></Risks><Options/>") +
        kManageability);
  ASSERT_EQ(prompt.Shown().size(), 1u);
  // Only the fixed opening of the message is compared; the error text after it may vary.
  EXPECT_EQ(prompt.Shown()[0].text.rfind("An error occurred saving risks to an excel file and so the export\r\nhas "
                                         "been cancelled.\r\n\r\nError - ",
                                         0),
            0u);
  EXPECT_EQ(prompt.Shown()[0].icon, PromptIcon::Error);
  EXPECT_EQ(dump.Value(kRisks, "A3"), "R1");
  EXPECT_EQ(dump.Value(kRisks, "Q3"), "Hard");
  EXPECT_EQ(dump.Value(kRisks, "A4"), "R2");
  EXPECT_EQ(dump.Value(kRisks, "Q4"), "<empty>");
  // The sheet must be hidden even though the run failed before the export was complete.
  EXPECT_EQ(dump.sheets.at(5).second, "hidden");
}

// Here the missing element is noticed last: the risk and its action are already on their sheets,
// and A1 of the options sheet is still empty. It shows that a late failure keeps the earlier work.
TEST_F(ExportSheetEdges, ARegisterWithoutOptionsFailsAtTheOptionsSheetAfterTheOthers) {
  RunOn("<Risks><Risk><ID>R1</ID><ResponseTitle>Fix</ResponseTitle><ResponseActions><ResponseAction><Description>Do"
        "</Description></ResponseAction></ResponseActions></Risk></Risks>");
  ASSERT_EQ(prompt.Shown().size(), 1u);
  EXPECT_NE(prompt.Shown()[0].text.find("Error - The register holds no Options element"), std::string::npos);
  EXPECT_EQ(dump.Value(kRisks, "A3"), "R1");
  EXPECT_EQ(dump.Value(kActions, "C3"), "Do");
  EXPECT_EQ(dump.Value(kOptions, "A1"), "<empty>");
  EXPECT_EQ(dump.sheets.at(5).second, "hidden");
}

// First 24 and last 23 describe an empty span, so a loop from first to last runs zero times. 24 is
// column X: the 28 of the register with two impacts, less two columns in each mitigation block.
// The notes then take the first place under the user heading.
TEST_F(ExportSheetEdges, WithoutUserFieldsTheLastUserColumnIsOneBeforeTheFirst) {
  RunOn("<Risks><Risk><ID>R1</ID><Notes>n</Notes></Risk></Risks><Options/>");
  EXPECT_TRUE(prompt.Shown().empty());
  EXPECT_EQ(dump.Value(kOptions, "B22"), "24");
  EXPECT_EQ(dump.Value(kOptions, "B23"), "23");
  EXPECT_EQ(dump.Value(kRisks, "X1"), "User Defined");
  EXPECT_EQ(dump.Value(kRisks, "X2"), "Notes");
  EXPECT_EQ(dump.Value(kRisks, "X3"), "n");
  // Empty levels and definitions give no drop-downs on their columns.
  EXPECT_EQ(dump.Validation(kRisks, "D3"), "<none>");
  EXPECT_EQ(dump.Validation(kRisks, "B3"), "\"Threat,Opportunity\"");
}

// The two fields hold the same value and differ in their type text. "Finish Date" turns X3 into a
// number with the date format, while "start date" in lower case leaves Y3 the text it was.
TEST_F(ExportSheetEdges, OnlyTheExactDateTypesMakeAUserFieldADate) {
  RunOn("<Risks><Risk><ID>R1</ID><UserFieldValues><UserFieldValue><Name>Due</Name><Value>2024-06-01</Value>"
        "</UserFieldValue><UserFieldValue><Name>Seen</Name><Value>2024-06-01</Value></UserFieldValue>"
        "</UserFieldValues></Risk></Risks><Options/><UserFieldDefinitions><UserFieldDefinition><Name>Due</Name>"
        "<Type>Finish Date</Type></UserFieldDefinition><UserFieldDefinition><Name>Seen</Name><Type>start date</Type>"
        "</UserFieldDefinition></UserFieldDefinitions>");
  EXPECT_TRUE(prompt.Shown().empty());
  ASSERT_NE(dump.Cell(kRisks, "X3"), nullptr);
  EXPECT_EQ(dump.Cell(kRisks, "X3")->type, "n");
  EXPECT_EQ(dump.Cell(kRisks, "X3")->format, kDate);
  ASSERT_NE(dump.Cell(kRisks, "Y3"), nullptr);
  EXPECT_EQ(dump.Cell(kRisks, "Y3")->type, "s");
  EXPECT_EQ(dump.Cell(kRisks, "Y3")->value, "2024-06-01");
}

// Two heading rows put risk number 1500 in row 1502. Its ID is "001" because a cell that fell back
// to a number would lose the zeros, which an ID such as "1500" would not reveal as clearly.
TEST_F(ExportSheetEdges, RowsPastTheFirstThousandKeepTheirTexts) {
  std::string risks = "<Risks>";
  for (int i = 1; i <= 1500; ++i) risks += "<Risk><ID>" + std::string(i == 1500 ? "001" : std::to_string(i)) + "</ID></Risk>";
  RunOn(risks + "</Risks><Options/>");
  EXPECT_EQ(dump.Value(kRisks, "A1502"), "001");
  EXPECT_EQ(dump.Cell(kRisks, "A1502")->type, "s");
}

}  // namespace
}  // namespace quel::regexport
