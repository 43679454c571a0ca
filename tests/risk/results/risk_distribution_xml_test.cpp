// Distribution documents written from a results file, kept in an analyzer
// document and read back without the results file.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "platform/outside_program.h"
#include "platform/xml/xml_document_wrapper.h"
#include "platform/xml/xml_node_list_wrapper.h"
#include "platform/xml/xml_node_wrapper.h"
#include "risk/results/risk_results_file.h"
#include "tests/risk/results/fixture_results_plan.h"
#include "tests/risk/results/results_run_writer.h"
#include "tests/support/temp_config_dir.h"

namespace quel {
namespace {

// A multiple of 4, so T2, absent where i % 4 == 1, misses exactly 10 iterations and is present in
// the 30 that the TaskExisted check expects.
constexpr int kDistributionXmlIterations = 40;

// A task present in three iterations out of four, in an hourly plan.
class DistributionXmlTest : public ::testing::Test {
 protected:
  DistributionXmlTest() : plan(dir.path() / "plan.rsk") {
    plan.constants.subUnitsPerDay = 24;
    plan.constants.hoursPerDay = 8.0;
    plan.AddTask("T1", "Design");
    // The markup characters and quotes have to survive escaping whenever T2's description is
    // written.
    plan.AddTask("T2", "Build <&> \"2\"");
    plan.options.iterations = kDistributionXmlIterations;
    // EXPECT rather than ASSERT, because a fatal assertion returns from the function and cannot be
    // used in a constructor. The lambda runs before each record is appended, so record i holds the
    // values set for i.
    EXPECT_TRUE(WriteResultsRun(plan, kDistributionXmlIterations, [this](int i) {
      CTask& design = plan.Task(0);
      // Cycles through 16, 32 and 48 sub-units, which are 2, 4 and 6 working days.
      design.RemainingDuration = 16 * (1 + i % 3);
      design.Start = 8 + i % 5;
      design.Finish = design.Start + design.RemainingDuration;
      design.TotalStartFloat = i % 4;
      design.RemainingCost = 100.0 + i;
      // Only T2 is ever removed. Its values are still filled in below, so the flag alone makes it
      // absent.
      plan.removed[1] = i % 4 == 1;
      CTask& build = plan.Task(1);
      build.RemainingDuration = 8 + i % 6;
      build.Start = 30 + i % 7;
      build.Finish = build.Start + build.RemainingDuration;
      // The third number alternates between 48 and 72; the 48 of iteration 0 is what the plan's
      // duration test reads back as two elapsed days.
      plan.dates = {1, 1, 48 + 24 * (i % 2), 0};
    }));
  }

  // The distribution document of the loaded item, written and checked to
  // hold one root.
  CXmlDocumentWrapper Written(CRiskFile& file, std::string_view name = {}) {
    CXmlDocumentWrapper document;
    // A failed write is reported here but the document is still returned, so later checks in the
    // calling test may fail as well.
    EXPECT_TRUE(file.WriteDistributionXml(document, name));
    return document;
  }

  // Must stay declared before plan: members are initialized in declaration order, and the plan's
  // path is taken from this directory.
  TempDir dir;
  FixtureResultsPlan plan;
};

// Skips whatever is not an element, such as text nodes, and keeps document order, so comparing the
// result checks the sequence as well as the names.
std::vector<std::string> ChildNames(const CXmlNodeWrapper& node) {
  std::vector<std::string> names;
  for (int c = 0; c < node.GetChildCount(); ++c) {
    const CXmlNodeWrapper child = node.GetChildAt(c);
    if (child.GetTypeString() == "element") names.push_back(child.GetBaseName());
  }
  return names;
}

// Compares hits rather than the values themselves, since kept durations are in days and the file's
// are in sub-units. Dividing by a constant changes the values but not how many iterations share
// each one.
void ExpectSameDistribution(const CRiskFile& kept, const CRiskFile& original) {
  EXPECT_EQ(kept.GetIterationTotal(), original.GetIterationTotal());
  EXPECT_EQ(kept.GetIterationsCounted(), original.GetIterationsCounted());
  EXPECT_EQ(kept.GetCountedFlags(), original.GetCountedFlags());
  EXPECT_EQ(kept.GetDistribution().hits, original.GetDistribution().hits);
}

TEST_F(DistributionXmlTest, DocumentHoldsTheTableInOrderWithANewObjectIdEachTime) {
  CRiskFile file(&plan);
  ASSERT_TRUE(file.LoadTaskDistribution(kResultDuration, "T1"));
  const CXmlDocumentWrapper first = Written(file, "Mine");
  const CXmlDocumentWrapper second = Written(file);
  const CXmlNodeWrapper root = first.GetRoot();
  EXPECT_EQ(root.GetBaseName(), "Distribution");
  const std::vector<std::string> expected = {
      "Plan", "RawData", "S-Curve", "Bars", "Statistics", "DateFormat", "Type", "SubUnitsPerDay", "HoursPerDay",
      "DaysPerWeek", "StartTimeMinutes", "Currency", "CurrencyIsPrefix", "Iterations", "IterationsExisted", "ID",
      "Description", "CustomName"};
  EXPECT_EQ(ChildNames(root), expected);
  EXPECT_EQ(ChildNames(second.GetRoot()).size(), expected.size() - 1);  // no custom name
  const std::string id = root.GetAttribute("ObjectId");
  EXPECT_EQ(id.size(), 38u);
  EXPECT_NE(id, second.GetRoot().GetAttribute("ObjectId"));
  EXPECT_EQ(root.GetChildText("Plan"), "Site Plan");
  EXPECT_EQ(root.GetChildText("Type"), "Duration");
  EXPECT_EQ(root.GetChildText("ID"), "T1");
  EXPECT_EQ(root.GetChildText("Description"), "Design");
  EXPECT_EQ(root.GetChildText("HoursPerDay"), "8.000000");
  EXPECT_EQ(root.GetChildText("CurrencyIsPrefix"), "true");
  EXPECT_EQ(root.FindNode("RawData").GetAttributeInt("Count", 0), kDistributionXmlIterations);
  EXPECT_EQ(root.SelectNodes("RawData/Iterations/Iteration").GetCount(), kDistributionXmlIterations);
  // WriteResultsRun stores 0 and 0 as the converged iterations, and that is written out as this
  // text.
  EXPECT_EQ(root.GetChildText("Statistics/FinishDateConvergedInIterations"), "NOT Converged");
  EXPECT_EQ(root.GetChildText("Statistics/SimulationType"), "Latin Hypercube");
  EXPECT_TRUE(root.FindNode("Statistics/DeterministicValue").IsValid());
  EXPECT_EQ(root.FindNode("Statistics/TaskExisted").IsValid(), false);  // present in every iteration
}

// 16 sub-units of an 8-hour day in a plan of 24 sub-units are two days of
// a task; 48 sub-units of the whole plan (elapsed) are two days.
TEST_F(DistributionXmlTest, DurationsAreWrittenInDays) {
  CRiskFile file(&plan);
  ASSERT_TRUE(file.LoadTaskDistribution(kResultDuration, "T1"));
  CXmlDocumentWrapper document = Written(file);
  EXPECT_EQ(document.GetRoot().GetChildText("RawData/Iterations/Iteration[1]/value"), "2.000000");
  // XPath positions start at 1 while the number element starts at 0, so Iteration[1] is iteration
  // 0.
  EXPECT_EQ(document.GetRoot().GetChildText("RawData/Iterations/Iteration[1]/number"), "0");
  // An empty task ID selects the plan as a whole.
  ASSERT_TRUE(file.LoadTaskDistribution(kResultDuration, ""));
  document = Written(file);
  EXPECT_EQ(document.GetRoot().GetChildText("RawData/Iterations/Iteration[1]/value"), "2.000000");
  EXPECT_EQ(document.GetRoot().GetChildText("ID"), "Entire Plan");
  EXPECT_EQ(document.GetRoot().GetChildText("Description"), "Entire Plan");
}

TEST_F(DistributionXmlTest, AnAbsentTaskHasEmptyValuesAndReadsBackTheSame) {
  for (const int type : {kResultStart, kResultFinish, kResultFloat, kResultDuration, kResultCost}) {
    SCOPED_TRACE(type);
    CRiskFile file(&plan);
    ASSERT_TRUE(file.LoadTaskDistribution(type, "T2"));
    const CXmlDocumentWrapper document = Written(file);
    const CXmlNodeListWrapper iterations = document.GetRoot().SelectNodes("RawData/Iterations/Iteration");
    ASSERT_EQ(iterations.GetCount(), kDistributionXmlIterations);
    for (int i = 0; i < kDistributionXmlIterations; ++i) {
      const bool counted = file.GetCountedFlags()[static_cast<std::size_t>(i)] != 0;
      // Holds for duration and cost too: their statistics take an absent iteration as 0, yet the
      // document leaves its value empty, so absence can still be told from a real zero.
      EXPECT_EQ(iterations.GetItem(i).GetChildText("value").empty(), !counted) << i;
    }
    if (!CountsEveryIteration(type)) {
      EXPECT_EQ(document.GetRoot().GetChildText("Statistics/TaskExisted"), "30");
    }
    // The distribution comes from the node alone, with no load call. The plan is still passed in.
    const CRiskFile kept(&plan, document.GetRoot());
    EXPECT_TRUE(kept.IsAnalyzerData());
    EXPECT_EQ(kept.GetResultType(), type);
    ExpectSameDistribution(kept, file);
  }
}

TEST_F(DistributionXmlTest, KeptDurationsAreDaysWithTheSameStatisticsInDays) {
  CRiskFile file(&plan);
  ASSERT_TRUE(file.LoadTaskDistribution(kResultDuration, "T1"));
  const CXmlDocumentWrapper document = Written(file);
  const CRiskFile kept(&plan, document.GetRoot());
  // Sub-units in a task's working day: 24 per calendar day with 8 working hours, one sub-unit an
  // hour.
  constexpr double kUnitsPerDay = 8.0;
  EXPECT_DOUBLE_EQ(kept.GetMean(), file.GetMean() / kUnitsPerDay);
  EXPECT_DOUBLE_EQ(kept.GetMinimum(), file.GetMinimum() / kUnitsPerDay);
  EXPECT_DOUBLE_EQ(kept.GetMaximum(), file.GetMaximum() / kUnitsPerDay);
  EXPECT_DOUBLE_EQ(kept.GetMedian(), file.GetMedian() / kUnitsPerDay);
  EXPECT_NEAR(kept.GetStdDeviation(), file.GetStdDeviation() / kUnitsPerDay, 1e-12);
  // Skewness has no unit, so unlike the values above it is not divided. The tolerance allows for
  // rounding in days that differs from rounding in sub-units.
  EXPECT_NEAR(kept.GetSkewness(), file.GetSkewness(), 1e-9);
  // Two days are shown as 48 elapsed sub-units.
  EXPECT_EQ(kept.FormatValue(2.0), "48e");
}

TEST_F(DistributionXmlTest, GivenValuesHaveNoReferenceValues) {
  // Built from bare values with neither a file nor a task behind them, so there is nothing to take
  // a deterministic or target value from.
  CRiskFile file(&plan, {3.0, 1.0, 2.0, 2.0}, kResultCost);
  EXPECT_EQ(file.GetIterationTotal(), 4);
  EXPECT_EQ(file.GetIterationsCounted(), 4);
  EXPECT_DOUBLE_EQ(file.GetMean(), 2.0);
  const CXmlDocumentWrapper document = Written(file);
  for (const char* name : {"DeterministicConfidence", "DeterministicValue", "TargetConfidence", "TargetValue"}) {
    EXPECT_FALSE(document.GetRoot().FindNode(std::string("Statistics/") + name).IsValid()) << name;
  }
  // Raw data keeps the order given: the first value is 3, not the sorted minimum 1.
  EXPECT_EQ(document.GetRoot().GetChildText("RawData/Iterations/Iteration[1]/value"), "3.000000");
}

TEST_F(DistributionXmlTest, AnalyzerKeepsTheNewestFirstAndReplacesAForeignDocument) {
  CXmlDocumentWrapper analyzer;
  CXmlNodeWrapper foreign;
  analyzer.CreateRoot("Plan", foreign);
  foreign.SetChildText("Title", "not an analyzer");
  CRiskFile file(&plan);
  ASSERT_TRUE(file.LoadTaskDistribution(kResultFinish, "T2"));
  // The root is not a Distribution_Analyzer, so this save replaces it whole and the Title child
  // goes with it. The next save finds a proper root and adds to it.
  ASSERT_TRUE(file.SaveAnalyzerData(analyzer, "first"));
  ASSERT_TRUE(file.SaveAnalyzerData(analyzer, "second"));
  const CXmlNodeWrapper root = analyzer.GetRoot();
  EXPECT_EQ(root.GetBaseName(), "Distribution_Analyzer");
  EXPECT_EQ(ChildNames(root), std::vector<std::string>{"Distributions"});
  const CXmlNodeListWrapper kept = root.SelectNodes("Distributions/Distribution");
  ASSERT_EQ(kept.GetCount(), 2);
  EXPECT_EQ(kept.GetItem(0).GetChildText("CustomName"), "second");
  EXPECT_EQ(kept.GetItem(1).GetChildText("CustomName"), "first");
  EXPECT_NE(kept.GetItem(0).GetAttribute("ObjectId"), kept.GetItem(1).GetAttribute("ObjectId"));

  // Read back from the saved and reloaded analyzer document.
  const std::filesystem::path saved = dir.path() / "analyzer.xml";
  ASSERT_TRUE(analyzer.Save(saved));
  CXmlDocumentWrapper loaded;
  ASSERT_TRUE(loaded.Load(saved.string()));
  // Both entries were saved from the same loaded item, so whichever one the path finds must match
  // the file.
  const CRiskFile back(&plan, loaded.GetRoot().FindNode("Distributions/Distribution"));
  ExpectSameDistribution(back, file);
}

TEST_F(DistributionXmlTest, UnknownTypeAndUnreadableRawData) {
  CRiskFile file(&plan);
  ASSERT_TRUE(file.LoadTaskDistribution(kResultCost, "T1"));
  CXmlDocumentWrapper document = Written(file);
  CXmlNodeWrapper root = document.GetRoot();
  root.FindNode("Type").SetText("Weather");
  // An unknown type name is reported as kResultTypeCount instead of falling back to one of the
  // real types.
  EXPECT_EQ(CRiskFile(&plan, root).GetResultType(), kResultTypeCount);

  // The wrapper edits the document in place, so each change stays until undone. The type is
  // restored first, leaving the bad value as the only fault in the next check.
  root.FindNode("Type").SetText("Cost");
  root.FindNode("RawData/Iterations/Iteration[3]/value").SetText("lots");
  const CRiskFile broken(&plan, root);
  // One unreadable value out of forty empties the whole distribution; it is not skipped or taken
  // as an absent iteration.
  EXPECT_EQ(broken.GetIterationTotal(), 0);
  // More iterations announced than the raw data holds.
  root.FindNode("RawData/Iterations/Iteration[3]/value").SetText("1.5");
  // Fits a 32-bit int, so it parses as a number. The total must still be 0, unlike the small
  // shortfall in the missing raw data test, which is filled up with absent iterations.
  root.FindNode("Iterations").SetText("2000000000");
  EXPECT_EQ(CRiskFile(&plan, root).GetIterationTotal(), 0);
}

TEST_F(DistributionXmlTest, MissingRawDataIsIterationsWithoutTheItem) {
  CRiskFile file(&plan);
  ASSERT_TRUE(file.LoadTaskDistribution(kResultStart, "T1"));
  CXmlDocumentWrapper document = Written(file);
  CXmlNodeWrapper root = document.GetRoot();
  // Two elements fewer than the count: the last two iterations had no item.
  CXmlNodeWrapper list = root.FindNode("RawData/Iterations");
  // The list is selected again on each pass and removal goes from the end, index 39 and then 38,
  // so no index shifts under the loop.
  for (int i = 0; i < 2; ++i) list.RemoveChild(root.SelectNodes("RawData/Iterations/Iteration").GetItem(kDistributionXmlIterations - 1 - i));
  const CRiskFile fewer(&plan, root);
  EXPECT_EQ(fewer.GetIterationTotal(), kDistributionXmlIterations);
  EXPECT_EQ(fewer.GetCountedFlags().back(), 0);
  // The missing iteration gets -1, the value that stands for an absent task's start.
  EXPECT_DOUBLE_EQ(fewer.GetIterationValues().back(), -1);

  root.RemoveChild(root.FindNode("RawData"));
  const CRiskFile none(&plan, root);
  // The total comes from the Iterations element, so it stays 40 with no raw data at all, while the
  // counted iterations drop to 0.
  EXPECT_EQ(none.GetIterationTotal(), kDistributionXmlIterations);
  EXPECT_EQ(none.GetIterationsCounted(), 0);
  EXPECT_TRUE(none.GetDistribution().distinctValues.empty());
}

TEST_F(DistributionXmlTest, KeptNumbersAreReadWithThePointOnly) {
  CRiskFile file(&plan);
  ASSERT_TRUE(file.LoadTaskDistribution(kResultDuration, "T1"));
  CXmlDocumentWrapper document = Written(file);
  CXmlNodeWrapper root = document.GetRoot();
  const double written = CRiskFile(&plan, root).GetMean();
  // A mean of zero would stay zero under any hours per day, and the comparison below would prove
  // nothing.
  ASSERT_GT(written, 0);

  // A comma-decimal scalar is no number: the default stands, not a value
  // read up to the comma (6 rather than 6.5) or across it.
  root.FindNode("HoursPerDay").SetText("6,500000");
  EXPECT_DOUBLE_EQ(CRiskFile(&plan, root).GetMean(), written);

  // Raw values with a decimal comma leave an empty distribution rather
  // than one of other values (2,5 read as 2 or as 2.5).
  CXmlNodeListWrapper values = root.SelectNodes("RawData/Iterations/Iteration/value");
  for (int i = 0; i < values.GetCount(); ++i) values.GetItem(i).SetText("2,5");
  EXPECT_EQ(CRiskFile(&plan, root).GetIterationTotal(), 0);
  for (int i = 0; i < values.GetCount(); ++i) values.GetItem(i).SetText("2.5");
  const CRiskFile point(&plan, root);
  ASSERT_GT(point.GetIterationTotal(), 0);
  // Raw values are already days, so the mean is 2.5 as written, even though HoursPerDay still
  // holds the comma text.
  EXPECT_DOUBLE_EQ(point.GetMean(), 2.5);
}

TEST_F(DistributionXmlTest, EveryWrittenDocumentPassesXmllint) {
  CXmlDocumentWrapper analyzer;
  CRiskFile file(&plan);
  for (const int type : {kResultDuration, kResultStart, kResultFinish, kResultFloat, kResultCost}) {
    ASSERT_TRUE(file.LoadTaskDistribution(type, "T2"));
    // Gathers all five types in one analyzer. XML 1.0 forbids the control character 0x01 even as a
    // character reference, so escaping is not enough: it must not reach the saved document in any
    // form, or the parser rejects it.
    ASSERT_TRUE(file.SaveAnalyzerData(analyzer, "Build \x01 <&>"));
  }
  const std::filesystem::path saved = dir.path() / "analyzer.xml";
  ASSERT_TRUE(analyzer.Save(saved));
  const OutsideProgramResult check = RunOutsideProgram("xmllint", {"--noout", saved.string()}, std::chrono::seconds{30});
  // Comes before the exit code check, because the code of a program that did not start says
  // nothing. Without xmllint the test is skipped, not passed.
  if (!check.started) GTEST_SKIP() << "xmllint is not installed";
  EXPECT_EQ(check.exitCode, 0);
}

}  // namespace
}  // namespace quel
