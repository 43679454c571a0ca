// The stored forms of risk factors: the plan's data and the risk factors
// file with its task elements, its version check and its refusals.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "modules/risk_factors/risk_factors_xml.h"
#include "tests/support/temp_config_dir.h"

namespace quel::riskfactors {
namespace {

// Only the required values and the name are written. The minimum is a parameter so that a test can
// make this one record unreadable.
std::string Factor(const std::string& name, const std::string& minimum = "90") {
  return "<RiskFactor><Name>" + name + "</Name><Minimum>" + minimum +
         "</Minimum><MostLikely>100</MostLikely><Maximum>130</Maximum><Probability>60</Probability></RiskFactor>";
}

std::string FileText(const std::string& version, const std::string& body) {
  return "<?xml version=\"1.0\"?>\n<RiskFactors Version=\"" + version + "\">" + body + "</RiskFactors>";
}

// The number after the point is not read as a decimal fraction: 1.10 is refused as newer although
// 1.1 is accepted, while as plain numbers the two would be equal.
TEST(RiskFactorsFile, AcceptsVersionsUpToOnePointOne) {
  struct Case {
    const char* version;
    FileReadOutcome outcome;
  };
  for (const Case& c : {Case{"RiskFactors1.00", FileReadOutcome::Read}, Case{"RiskFactors1.1", FileReadOutcome::Read},
                        Case{"", FileReadOutcome::Read}, Case{"RiskFactors1.2", FileReadOutcome::NewerVersion},
                        Case{"RiskFactors1.10", FileReadOutcome::NewerVersion}}) {
    RiskFactorsFile file;
    std::string problem;
    EXPECT_EQ(ReadRiskFactorsFileText(FileText(c.version, Factor("A")), file, problem), c.outcome) << c.version;
  }
}

TEST(RiskFactorsFile, RefusesWhatIsNoRiskFactorsFile) {
  // Text that is not XML, another root element and an element left open all give the same outcome,
  // so a caller cannot tell them apart by it.
  for (const char* text : {"", "not xml at all", "<Other><RiskFactor/></Other>", "<RiskFactors><RiskFactor>"}) {
    RiskFactorsFile file;
    std::string problem;
    EXPECT_EQ(ReadRiskFactorsFileText(text, file, problem), FileReadOutcome::NotRiskFactors) << text;
  }
  RiskFactorsFile file;
  std::string problem;
  // The first record is good and the second has a Minimum that cannot be read. The problem text
  // must name both the element and the record's position, counted from 1.
  EXPECT_EQ(ReadRiskFactorsFileText(FileText("RiskFactors1.00", Factor("A") + Factor("B", "")), file, problem),
            FileReadOutcome::BadRecord);
  EXPECT_NE(problem.find("Minimum"), std::string::npos) << problem;
  EXPECT_NE(problem.find('2'), std::string::npos) << "names the record: " << problem;
  // Even the good first record is dropped, so a caller never receives part of a file.
  EXPECT_TRUE(file.factors.empty()) << "no record of a broken file is taken";
}

TEST(RiskFactorsFile, ReadsFactorsAndEachTasksAssignments) {
  // The factor's number is the element's own text, in front of its InSeries child. InSeries 1 puts
  // the number in the series list and 0 in the parallel list, so task 1 gets series 2 and parallel
  // 1.
  const std::string body = Factor("A") + Factor("B") +
                           "<Task><ID>1</ID><AssignedRiskFactor>2<InSeries>1</InSeries></AssignedRiskFactor>"
                           "<AssignedRiskFactor>1<InSeries>0</InSeries></AssignedRiskFactor></Task>"
                           "<Task><ID>A7</ID><AssignedRiskFactor>1<InSeries>0</InSeries></AssignedRiskFactor></Task>";
  RiskFactorsFile file;
  std::string problem;
  ASSERT_EQ(ReadRiskFactorsFileText(FileText("RiskFactors1.00", body), file, problem), FileReadOutcome::Read);
  ASSERT_EQ(file.factors.size(), 2u);
  EXPECT_EQ(file.factors[1].strDescription, "B");
  ASSERT_EQ(file.tasks.size(), 2u);
  EXPECT_EQ(file.tasks[0].taskId, "1");
  EXPECT_EQ(file.tasks[0].series, (std::vector<std::int32_t>{2}));
  EXPECT_EQ(file.tasks[0].parallel, (std::vector<std::int32_t>{1}));
  // Task IDs are kept as text, since they need not be numbers.
  EXPECT_EQ(file.tasks[1].taskId, "A7");
  EXPECT_NE(file.storedData.find("<Task>"), std::string::npos) << "the plan keeps the file's element whole";
  // The XML declaration is dropped from the stored data, which begins with the root element
  // instead.
  EXPECT_EQ(file.storedData.find("<?xml"), std::string::npos);
}

TEST(RiskFactorsFile, WritesTheStoredElementWithTheTasksItHasNow) {
  const std::string stored = "<RiskFactors Version=\"RiskFactors1.00\">" + Factor("A") + Factor("B") +
                             "<Task><ID>9</ID><AssignedRiskFactor>1<InSeries>1</InSeries></AssignedRiskFactor></Task>"
                             "</RiskFactors>";
  std::string problem;
  // Each entry holds the task's ID, its series factors and its parallel factors. Task 1 with {2}
  // and {1, 3} therefore writes factor 2 with InSeries 1 first, then 1 and 3 with InSeries 0.
  const std::string text = BuildRiskFactorsFile(
      stored, {TaskAssignments{"1", {2}, {1, 3}}, TaskAssignments{"2", {}, {}}, TaskAssignments{"3", {1}, {}}}, problem);
  ASSERT_FALSE(text.empty()) << problem;
  EXPECT_EQ(text.find("<ID>9</ID>"), std::string::npos) << "the tasks' texts of now replace a file's old elements";
  EXPECT_EQ(text.find("<ID>2</ID>"), std::string::npos) << "a task without assignments has no element";
  EXPECT_NE(text.find("<Task><ID>1</ID><AssignedRiskFactor>2<InSeries>1</InSeries></AssignedRiskFactor>"
                      "<AssignedRiskFactor>1<InSeries>0</InSeries></AssignedRiskFactor>"
                      "<AssignedRiskFactor>3<InSeries>0</InSeries></AssignedRiskFactor></Task>"),
            std::string::npos)
      << text;

  RiskFactorsFile file;
  ASSERT_EQ(ReadRiskFactorsFileText(text, file, problem), FileReadOutcome::Read);
  // Task 2 had no assignments and was not written, so the second task read back is task 3.
  ASSERT_EQ(file.tasks.size(), 2u);
  EXPECT_EQ(file.tasks[0].parallel, (std::vector<std::int32_t>{1, 3}));
  EXPECT_EQ(file.tasks[1].series, (std::vector<std::int32_t>{1}));
  EXPECT_EQ(file.factors.size(), 2u);

  const TempDir folder;
  const std::filesystem::path path = folder.path() / "written.xml";
  // The stream is a temporary that is closed at the end of this statement, so the whole file is on
  // disk before xmllint reads it.
  std::ofstream(path) << text;
  // This check needs xmllint on the machine. It tests the text with a parser other than the
  // module's own, and a non-zero exit status fails the test.
  EXPECT_EQ(std::system(("xmllint --noout '" + path.string() + "'").c_str()), 0) << text;

  // Stored data that cannot be parsed gives an empty text and a filled problem, so callers must
  // check the result before they write a file.
  EXPECT_TRUE(BuildRiskFactorsFile("<broken", {}, problem).empty());
  EXPECT_FALSE(problem.empty());
}

TEST(RiskFactorsFile, ThePlansDataNumbersItsFactorsOnlyWhenAsked) {
  std::vector<clsRiskFactor> factors(2);
  factors[1].strDescription = "";
  const std::string numbered = WriteRiskFactorList(factors, true);
  // Searching backwards from position 0 can only match at the very start, so this tests the
  // beginning of the text. The numbering starts at 1, as do the numbers the tasks use for their
  // factors.
  EXPECT_EQ(numbered.rfind("<RiskFactors Version=\"RiskFactors1.00\"><RiskFactor ID=\"1\"><Name>unknown</Name>", 0), 0u)
      << numbered;
  // A blank name is written as an empty element and not replaced by the default "unknown", and
  // reading brings it back blank.
  EXPECT_NE(numbered.find("<RiskFactor ID=\"2\"><Name/>"), std::string::npos) << numbered;
  EXPECT_EQ(WriteRiskFactorList(factors, false).find("ID="), std::string::npos);
  // The reader accepts the numbered form as well, so the ID attribute does not stop a list from
  // being read back.
  const RiskFactorList read = ReadRiskFactorList(numbered);
  ASSERT_EQ(read.factors.size(), 2u);
  EXPECT_EQ(read.factors[1].strDescription, "");
  EXPECT_TRUE(ReadRiskFactorList("").factors.empty());
  EXPECT_TRUE(ReadRiskFactorList("").problem.empty());
  // A text that is no XML is reported through the problem member of the result, apart from the
  // list of factors.
  EXPECT_FALSE(ReadRiskFactorList("no xml").problem.empty());
}

}  // namespace
}  // namespace quel::riskfactors
