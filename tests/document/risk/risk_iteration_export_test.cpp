// The iteration values of a real risk run exported as comma-separated text
// and read back cell by cell against the results file.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/text/csv_text.h"
#include "tests/document/risk/risk_run_fixture.h"
#include "tests/risk/results/results_run_writer.h"

namespace quel {
namespace {

// Binary mode hands over the bytes as written. In text mode some platforms would turn a carriage
// return and line feed into a line feed alone, and the tests would not notice the difference.
std::string ReadText(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t from = 0;
  // When no further line feed is found, from stands just after the last one. For "a\nb\n" it goes
  // 0, 2, 4, and 4 is the text's size; without the final line feed the size would be 3 while from
  // stays at 2, and the check below fails. A line feed inside a quoted cell would split that cell
  // too.
  for (std::size_t end; (end = text.find('\n', from)) != std::string::npos; from = end + 1) {
    lines.push_back(text.substr(from, end - from));
  }
  EXPECT_EQ(from, text.size()) << "the last line ends in a line feed";
  return lines;
}

std::vector<std::string> Cells(const std::string& line) {
  std::vector<std::string> cells;
  const int count = CountCsvFields(line);
  for (int n = 0; n < count; ++n) cells.push_back(GetCsvField(line, n));
  return cells;
}

class RiskIterationExportTest : public RiskRunFixture {
 protected:
  // The base fixture is built first, so doc and host can be used here. The fixed seed is meant to
  // keep runs repeatable, the comma and quotes in the second description force the export to quote
  // and double them, and the fingerprint is the value that a later test changes to make the
  // results stale.
  RiskIterationExportTest() {
    doc->Settings().risk.m_nUserSeed = 1;
    doc->Settings().risk.m_bGenerateNPVRiskInfo = true;
    BuildSeries(2);
    Task(0).Description = "Design";
    Task(1).Description = "Build, \"phase\" 2";
    Task(0).RemainingCost = 1000.0;
    host.fingerprint = 1.0;
  }

  // The error text is cleared first, so whatever it holds afterwards comes from this call. The
  // tests expect 1 for a written file and 0 when nothing was exported.
  int Export(std::span<const int> tasks, std::span<const int> resources = {}, std::span<const int> cashFlows = {}) {
    error.clear();
    return doc->ExportRiskIterationData(error, file, tasks, resources, cashFlows);
  }

  std::filesystem::path file = folder.path() / "iterations.csv";
  std::string error;
};

TEST_F(RiskIterationExportTest, OneTaskGivesAGroupOfFiveColumns) {
  ASSERT_TRUE(Run(3));
  const int tasks[] = {0};
  ASSERT_EQ(Export(tasks), 1);
  const std::vector<std::string> lines = Lines(ReadText(file));
  // Two header lines and one line for each of the 3 iterations.
  ASSERT_EQ(lines.size(), 5u);
  // The name stands over the first column of its group and the other four cells stay empty. With
  // the empty cell above "Iteration" that makes 6 cells, hence 5 commas.
  EXPECT_EQ(lines[0], ",\"S0 - Design\",,,,");
  EXPECT_EQ(lines[1], "Iteration,Start,Finish,Duration,Float,Cost");
  for (int k = 1; k <= 3; ++k) {
    const std::vector<std::string> cells = Cells(lines[static_cast<std::size_t>(k + 1)]);
    ASSERT_EQ(cells.size(), 6u);
    EXPECT_EQ(cells[0], std::to_string(k));
  }
}

// Every cell read back equals the value read directly from the results file
// in the plan's date or number text.
TEST_F(RiskIterationExportTest, EveryCellMatchesTheResultsFile) {
  ASSERT_TRUE(Run(20));
  const int tasks[] = {1, 0, 99};  // not in plan order; 99 is the whole plan
  const int cashFlows[] = {0};
  ASSERT_EQ(Export(tasks, {}, cashFlows), 1);
  const std::vector<std::string> lines = Lines(ReadText(file));
  ASSERT_EQ(lines.size(), 22u);
  const std::vector<std::string> names = Cells(lines[0]);
  // One iteration column, three groups of 5 and one cash flow column make 17. The groups therefore
  // start at 1, 6 and 11, and the cash flow is at 16.
  ASSERT_EQ(names.size(), 17u);
  EXPECT_EQ(names[1], "S1 - Build, \"\"phase\"\" 2");  // the reader keeps doubled quotes
  EXPECT_EQ(names[6], "S0 - Design");
  EXPECT_EQ(names[11], "Entire Plan - " + doc->GetTitle());
  EXPECT_EQ(names[16], "Discounted Cash Flow");
  const std::vector<std::string> headings = Cells(lines[1]);
  ASSERT_EQ(headings.size(), 17u);
  EXPECT_EQ(headings[0], "Iteration");
  EXPECT_EQ(headings[16], "Value");

  CRiskFile results(&services);
  // The ids follow the order of the tasks array and the types follow the column headings;
  // reordering one side alone makes the cell lookup below read the wrong column.
  const std::string ids[] = {"S1", "S0", ""};
  const int types[] = {kResultStart, kResultFinish, kResultDuration, kResultFloat, kResultCost};
  for (int item = 0; item < 3; ++item) {
    for (int c = 0; c < 5; ++c) {
      std::vector<double> values;
      ASSERT_TRUE(results.ReadTaskValues(types[c], ids[item], values));
      for (std::size_t k = 0; k < values.size(); ++k) {
        // The two header lines are skipped, so value k is on line k + 2. Item 2 with c 4, the
        // plan's cost, is in column 1 + 2 * 5 + 4 = 15.
        const std::string cell = Cells(lines[k + 2])[static_cast<std::size_t>(1 + item * 5 + c)];
        // Date values are cut to whole days before formatting, while the other types keep their
        // fraction.
        const std::string expected = IsDateResultType(types[c])
                                         ? doc->FormatDate(static_cast<int>(std::trunc(values[k])), false)
                                         : doc->FormatNumber(values[k], 3, 2);
        EXPECT_EQ(cell, expected) << ids[item] << " type " << types[c] << " iteration " << k + 1;
      }
    }
  }
  std::vector<double> npv;
  ASSERT_TRUE(results.ReadNpvValues(false, npv));
  for (std::size_t k = 0; k < npv.size(); ++k) EXPECT_EQ(Cells(lines[k + 2])[16], doc->FormatNumber(npv[k], 3, 2));
}

TEST_F(RiskIterationExportTest, ResultsWithoutIterationsGiveTheHeaderLinesOnly) {
  // A run of 0 iterations is still a usable results file, so the export succeeds and returns 1.
  ASSERT_TRUE(WriteResultsRun(services, 0, [](int) {}));
  const int tasks[] = {0};
  ASSERT_EQ(Export(tasks), 1);
  EXPECT_EQ(Lines(ReadText(file)).size(), 2u);
}

TEST_F(RiskIterationExportTest, MissingResultsShowTheirStatusAndWriteNothing) {
  const int tasks[] = {0};
  // The answer is scripted before the export, which shows one message when there are no results.
  context.Prompt().Script(PromptResult::Ok);
  EXPECT_EQ(Export(tasks), 0);
  EXPECT_FALSE(std::filesystem::exists(file));
  ASSERT_EQ(context.Prompt().Shown().size(), 1u);
  std::string status;
  doc->CheckRiskResults(status);
  EXPECT_EQ(context.Prompt().Shown()[0].text, status);
}

TEST_F(RiskIterationExportTest, StaleResultsAreExportedOnlyWhenWanted) {
  ASSERT_TRUE(Run(3));
  // The results were made under fingerprint 1.0. Changing it after the run makes them stale
  // without touching the results file.
  host.fingerprint = 2.0;
  const int tasks[] = {0};
  context.Prompt().Script(PromptResult::No);
  EXPECT_EQ(Export(tasks), 0);
  EXPECT_FALSE(std::filesystem::exists(file));
  ASSERT_EQ(context.Prompt().Shown().size(), 1u);
  EXPECT_EQ(context.Prompt().Shown()[0].buttons, PromptButtons::YesNo);
  EXPECT_NE(context.Prompt().Shown()[0].text.find("Continue anyway?"), std::string::npos);
  // The same stale results are exported once the answer is Yes: 2 header lines and 3 iterations.
  context.Prompt().Script(PromptResult::Yes);
  EXPECT_EQ(Export(tasks), 1);
  EXPECT_EQ(Lines(ReadText(file)).size(), 5u);
}

TEST_F(RiskIterationExportTest, AMissingFolderIsAnErrorTextWithoutAMessage) {
  ASSERT_TRUE(Run(3));
  file = folder.path() / "no such folder" / "iterations.csv";
  const int tasks[] = {0};
  // Missing results are reported in a prompt, but a file that cannot be created is reported
  // through the error text alone, leaving the message to the caller.
  EXPECT_EQ(Export(tasks), 0);
  EXPECT_EQ(error, "Could not create " + file.string());
  EXPECT_TRUE(context.Prompt().Shown().empty());
  EXPECT_FALSE(std::filesystem::exists(file));
}

TEST_F(RiskIterationExportTest, AnExistingFileIsReplacedWhole) {
  ASSERT_TRUE(Run(3));
  {
    std::ofstream old(file);
    // The old content is far longer than the export, so overwriting without truncating would leave
    // a tail of x. The check relies on no heading or task name here containing that letter. The
    // enclosing block closes the stream before the export starts.
    old << std::string(100000, 'x');
  }
  const int tasks[] = {0};
  ASSERT_EQ(Export(tasks), 1);
  const std::string text = ReadText(file);
  EXPECT_EQ(text.find('x'), std::string::npos);
  EXPECT_EQ(Lines(text).size(), 5u);
  // Nothing is left beside it.
  int files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder.path())) files += entry.is_regular_file();
  EXPECT_EQ(files, 2);  // the export and the results file
}

// A resource whose units the results file does not hold keeps its column,
// with empty cells.
TEST_F(RiskIterationExportTest, AResourceWithoutValuesKeepsAnEmptyColumn) {
  // Resource saving is switched off before the run, so the results file holds no units for the
  // resource added next.
  doc->Settings().risk.m_bSaveResInfo = false;
  ASSERT_TRUE(doc->AddResource("R1", "Crane", 0, 10.0, -1, false, false, false));
  ASSERT_TRUE(Run(3));
  // The new resource is taken to be the last one, so its index is the count less one.
  const int resources[] = {doc->GetRecords().GetResourceCount() - 1};
  const int cashFlows[] = {1};
  ASSERT_EQ(Export({}, resources, cashFlows), 1);
  const std::vector<std::string> lines = Lines(ReadText(file));
  ASSERT_EQ(lines.size(), 5u);
  EXPECT_EQ(lines[0], ",\"R1 - Crane\",\"Internal Rate of Return\"");
  EXPECT_EQ(lines[1], "Iteration,Units,Percent");
  // Each line keeps 3 cells although the middle one is empty, so the percent stays under its own
  // heading.
  for (std::size_t k = 2; k < lines.size(); ++k) EXPECT_EQ(Cells(lines[k]).size(), 3u);
  EXPECT_EQ(Cells(lines[2])[1], "");
}

}  // namespace
}  // namespace quel
