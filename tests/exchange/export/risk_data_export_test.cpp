// The plan's risk inputs as comma-separated text: the header, one line of
// 21 fields per risk, the quoting, and a failed write.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/dates/number_conversion.h"
#include "core/text.h"
#include "exchange/export/doc_port.h"
#include "model/records/assignment_record.h"
#include "model/records/task_record.h"
#include "risk/inputs/plan_risk_list.h"
#include "risk/risk.h"
#include "tests/exchange/export/export_test_support.h"

namespace fs = std::filesystem;

namespace quel {
namespace {

// The names stand in the same order as the enumerators of Column, and the line includes its CR LF
// so that it can be compared with the raw file text.
constexpr const char* kHeader =
    "RISK_ID,TYPE,NAME,SUBRES,DISTRIBUTION,DETERMINISTIC,MIN,ML,MAX,MEAN,STDDEV,LOWER,UPPER,SHAPE,CORTO,CORPERC,"
    "CORRELATION,RISKON,RISKFUNC,RISKNOTES,GUID\r\n";

// Positions in a split line, from kId at 0 to kGuid at 20. The enum is unscoped so that its values
// index a vector directly. A column added to the header must be added here at the same place, and
// the 21 in ExportAndRead changes with it.
enum Column : std::size_t { kId, kType, kName, kSubres, kDistribution, kDeterministic, kMin, kMl, kMax, kMean, kStdDev,
              kLower, kUpper, kShape, kCorTo, kCorPerc, kCorrelation, kRiskOn, kRiskFunc, kNotes, kGuid };

// Keeps the raw text next to the split lines, because splitting removes the quotes and some tests
// must check that they were written.
class RiskDataExport : public ExportTest {
 protected:
  // Writes the file and splits it; every line must hold 21 fields.
  std::vector<std::vector<std::string>> ExportAndRead() {
    // A second call in the same test writes to the same path and so replaces the first file.
    const fs::path file = test_.Files() / "risks.csv";
    EXPECT_TRUE(CDocPort(*plan_).ExportRiskData(file));
    text_ = ReadImportTestFile(file);
    std::vector<std::vector<std::string>> lines = SplitCsv(text_);
    for (const auto& line : lines) EXPECT_EQ(line.size(), 21U) << line.front();
    return lines;
  }
  // The task's DurationRisk is an index into the plan's risks. The result is dereferenced
  // unchecked, so set the task's duration risk before calling this.
  CRisk& DurationRisk(int task) { return *plan_->GetRisk(plan_->GetTask(task)->DurationRisk); }
  std::string text_;
};

TEST_F(RiskDataExport, APlanWithoutRisksGivesTheHeaderLineAlone) {
  // A task alone adds no line; only risks do.
  AddTask("A100");
  ExportAndRead();
  EXPECT_EQ(text_, kHeader);
}

TEST_F(RiskDataExport, ADurationRiskGivesItsValuesAsDurations) {
  const int a = AddTask("A100", 8);
  // The arguments are minimum, most likely and maximum. The deterministic value is not among them:
  // it comes from the task's remaining duration of 8.
  plan_->SetTaskDurationRisk(5, 8, 12, a, true);
  CRisk& risk = DurationRisk(a);
  risk.m_bRiskOn = 1;
  const auto lines = ExportAndRead();
  ASSERT_EQ(lines.size(), 2U);
  const std::vector<std::string>& row = lines[1];
  EXPECT_EQ(row[kId], "1");
  EXPECT_EQ(row[kType], "D");
  EXPECT_EQ(row[kName], "A100");
  EXPECT_EQ(row[kSubres], "");
  EXPECT_EQ(row[kDistribution], "Triangle");
  // Expected values go through the plan's own formatting, so the test does not depend on how the
  // plan shows durations.
  EXPECT_EQ(row[kDeterministic], plan_->FormatDuration(8, false));
  EXPECT_EQ(row[kMin], plan_->FormatDuration(5, false));
  EXPECT_EQ(row[kMl], plan_->FormatDuration(8, false));
  EXPECT_EQ(row[kMax], plan_->FormatDuration(12, false));
  for (const Column column : {kMean, kStdDev, kLower, kUpper, kShape, kCorrelation}) EXPECT_EQ(row[column], "") << column;
  // Rows are numbered from 1 in this column, so 0 stands for no linked risk.
  EXPECT_EQ(row[kCorTo], "0");
  EXPECT_EQ(row[kCorPerc], "0");
  EXPECT_EQ(row[kRiskOn], "Y");
  EXPECT_TRUE(row[kRiskFunc].starts_with("Triangle(")) << row[kRiskFunc];
  EXPECT_EQ(row[kGuid], risk.m_strKey);
  EXPECT_TRUE(text_.ends_with("\r\n"));
}

TEST_F(RiskDataExport, AnExistenceRiskLeavesTheTwelveValueFieldsEmpty) {
  const int a = AddTask("A100");
  CRisk* risk = plan_->AddExistenceRisk(a);
  ASSERT_NE(risk, nullptr);
  risk->m_bRiskOn = 1;
  ExportAndRead();
  // Skips the header line: what follows its first CR LF is the line of the only risk.
  const std::string line = text_.substr(text_.find("\r\n") + 2);
  // Thirteen separators in a row after the distribution's name.
  EXPECT_TRUE(line.starts_with("1,E,A100,,Triangle" + std::string(13, ',') + "Y,")) << line;
  const auto row = SplitCsv(text_)[1];
  // From DETERMINISTIC at 5 to CORRELATION at 16 there are twelve fields, which lie between
  // thirteen commas. CORTO and CORPERC are empty here too, unlike the 0 a duration risk shows.
  for (std::size_t column = kDeterministic; column <= kCorrelation; ++column) EXPECT_EQ(row[column], "") << column;
  EXPECT_FALSE(row[kRiskFunc].empty());
  EXPECT_EQ(row[kGuid], risk->m_strKey);
}

TEST_F(RiskDataExport, NotesAndPartnersHoldingSeparatorsComeBackWhole) {
  const int a = AddTask("A100", 8);
  const int b = AddTask("B200", 6);
  // The partner's description becomes part of the first risk's CORRELATION field, so its comma and
  // quotes test the quoting of a composed value.
  plan_->GetTask(b)->Description = "Pour, \"cure\"";
  plan_->SetTaskDurationRisk(5, 8, 12, a, true);
  plan_->SetTaskDurationRisk(4, 6, 9, b, true);
  CRisk& first = DurationRisk(a);
  CRisk& second = DurationRisk(b);
  first.m_mapCorrelations.Set(second.m_strKey, 0.5);
  second.m_mapCorrelations.Set(first.m_strKey, 0.5);
  first.SetNotes("line one\r\nline two, with a comma");
  std::string longNotes;
  // Builds notes dense with quotes and commas, then cuts them to exactly 5000 characters, so a
  // length limit or a missed doubling shows up when the text is compared.
  for (int i = 0; longNotes.size() < 5000; ++i) longNotes += "word \"" + std::to_string(i) + "\", ";
  longNotes.resize(5000);
  second.SetNotes(longNotes);

  const auto lines = ExportAndRead();
  ASSERT_EQ(lines.size(), 3U);
  // The line break has become the four letters CRLF, so it is the comma that makes the field need
  // quotes.
  EXPECT_EQ(lines[1][kNotes], "line oneCRLFline two, with a comma");
  EXPECT_EQ(lines[2][kNotes], longNotes);
  // An entry is the kind, the partner's ID and description, then # and the coefficient with six
  // decimals.
  EXPECT_EQ(lines[1][kCorrelation], "duration: B200 - Pour, \"cure\"#0.500000");
  EXPECT_EQ(lines[2][kCorrelation], "duration: A100 - New Task#0.500000");
  EXPECT_NE(text_.find(",\"line oneCRLFline two, with a comma\","), std::string::npos);
}

TEST_F(RiskDataExport, LineBreaksInNotesBecomeMarkers) {
  const int a = AddTask("A100", 8);
  plan_->SetTaskDurationRisk(5, 8, 12, a, true);
  DurationRisk(a).SetNotes("a\r\nb\rc\nd\n\re");
  const auto lines = ExportAndRead();
  // A CR LF pair becomes CRLF, a lone CR becomes _CR and a lone LF becomes _LF. The pair has to be
  // recognised first, or the text would start with a_CR_LFb. LF followed by CR is no pair and
  // gives _LF_CR.
  EXPECT_EQ(lines[1][kNotes], "aCRLFb_CRc_LFd_LF_CRe");
}

TEST_F(RiskDataExport, TwoPartnersAreJoinedWithoutATrailingMark) {
  const int a = AddTask("A100", 8);
  const int b = AddTask("B200", 6);
  const int c = AddTask("C300", 6);
  for (int t : {a, b, c}) plan_->SetTaskDurationRisk(4, 6, 9, t, true);
  CRisk& first = DurationRisk(a);
  first.m_mapCorrelations.Set(DurationRisk(b).m_strKey, 0.25);
  first.m_mapCorrelations.Set(DurationRisk(c).m_strKey, -0.125);
  const auto lines = ExportAndRead();
  const std::string& text = lines[1][kCorrelation];
  // Each entry is searched for by itself, so either order of the partners passes.
  EXPECT_NE(text.find("duration: B200 - New Task#0.250000"), std::string::npos) << text;
  EXPECT_NE(text.find("duration: C300 - New Task#-0.125000"), std::string::npos) << text;
  EXPECT_FALSE(text.ends_with("#")) << text;
  // One # inside each of the two entries and one between them make three.
  EXPECT_EQ(std::count(text.begin(), text.end(), '#'), 3);
}

TEST_F(RiskDataExport, AnAssignmentRiskShowsItsResourceUpperCasedAndLargeQuantitiesQuoted) {
  const int a = AddTask("A100", 8);
  plan_->AddResource("Crane", "", 2, 10, -1, false, true, false);
  CAssignment crane;
  plan_->NewAssignmentFromDefaults(crane, plan_->FindResourceById("Crane"));
  crane.Amount = 1234.5;
  ASSERT_TRUE(plan_->InsertAssignment(a, crane, 0));
  // The risk needs an existing assignment, so the resource is added and assigned to the task
  // first.
  ASSERT_GE(plan_->AddQuickAssignmentRisk("A100", plan_->GetTask(a)->FirstAssignment), 0);
  const auto lines = ExportAndRead();
  ASSERT_EQ(lines.size(), 2U);
  EXPECT_EQ(lines[1][kType], "R");
  EXPECT_EQ(lines[1][kSubres], "CRANE");
  // The thousands separator is a comma, so the number itself has to be quoted; the raw text is
  // checked below because splitting hides the quotes.
  EXPECT_EQ(lines[1][kDeterministic], "1,234.5");
  EXPECT_NE(text_.find(",\"1,234.5\","), std::string::npos) << text_;
}

TEST_F(RiskDataExport, ALinkedRiskNamesItsRowAndStrength) {
  const int a = AddTask("A100", 8);
  const int b = AddTask("B200", 6);
  plan_->SetTaskDurationRisk(5, 8, 12, a, true);
  plan_->SetTaskDurationRisk(4, 6, 9, b, true);
  CRisk& second = DurationRisk(b);
  // The parent is stored as an index counted from 0, while the file names the row counted from 1,
  // hence the + 1 in the check.
  second.m_nCorrelParent = plan_->GetTask(a)->DurationRisk;
  second.m_dCorrelCoef = -0.456;
  const auto lines = ExportAndRead();
  EXPECT_EQ(lines[2][kCorTo], std::to_string(plan_->GetTask(a)->DurationRisk + 1));
  // The strength is written as a whole percentage: -0.456 times 100 is -45.6, which is rounded to
  // -46 and not cut to -45.
  EXPECT_EQ(lines[2][kCorPerc], "-46");
}

TEST_F(RiskDataExport, AnOutOfRangeStrengthIsWrittenAsItIsNotAsZero) {
  const int a = AddTask("A100", 8);
  const int b = AddTask("B200", 6);
  plan_->SetTaskDurationRisk(5, 8, 12, a, true);
  plan_->SetTaskDurationRisk(4, 6, 9, b, true);
  CRisk& second = DurationRisk(b);
  second.m_nCorrelParent = plan_->GetTask(a)->DurationRisk;
  // A damaged file can hold any strength; the export must not hide it.
  second.m_dCorrelCoef = 1e70;
  const auto lines = ExportAndRead();
  // The product is about 1e72, far beyond any 64-bit integer, so the value must be formatted as a
  // floating-point number all the way.
  EXPECT_EQ(lines[2][kCorPerc], FormatFixed(1e70 * 100.0, 0));
}

TEST_F(RiskDataExport, TheStatusBarShowsTheEndOfALongPathLowerCased) {
  EXPECT_EQ(WritingStatusArgument("/Short/Path.CSV"), "/short/path.csv");
  const std::string path = "/Data/Projects/North Site/Phase Two/RISKS-2026.csv";
  ASSERT_EQ(path.size(), 50U);
  // Paths over 40 characters keep their last 39. Here 11 of 50 are dropped; the literal starts at
  // the sixth character of the path, so skipping 6 more reaches the same point.
  EXPECT_EQ(WritingStatusArgument(path), "..." + std::string("/projects/north site/phase two/risks-2026.csv").substr(6));
  // Exactly 40 characters is still short enough to be shown whole.
  EXPECT_EQ(WritingStatusArgument(std::string(40, 'A')), std::string(40, 'a'));

  AddTask("A100");
  const fs::path folder = test_.Files() / "A Folder With A Long Name";
  fs::create_directory(folder);
  // Folder and file name already take 35 characters, so with the test folder in front the path
  // passes 40 and is shortened.
  const fs::path file = folder / "Risks.CSV";
  ASSERT_TRUE(CDocPort(*plan_).ExportRiskData(file));
  ASSERT_FALSE(statusTexts_.empty());
  EXPECT_TRUE(statusTexts_.front().starts_with("Writing ...")) << statusTexts_.front();
  // The first dots mark the shortened path and the last ones belong to the status text. substr
  // counts bytes, so the end of the path has to be plain ASCII, as it is here.
  EXPECT_EQ(statusTexts_.front(), "Writing ..." + MakeLower(file.string().substr(file.string().size() - 39)) + "...");
}

TEST(WritingStatusArgument, CountsCharactersNotBytes) {
  // 41 characters in 42 bytes: the last 39 characters begin with the "\xC3\x89",
  // which must stay whole (and be lower-cased).
  const std::string path = "/R\xC3\x89/north-yard-risk-register-2026-abc.csv";
  ASSERT_EQ(path.size(), 42U);
  // Taking the last 39 bytes would start at the second byte of the accented letter and leave a
  // broken character at the front.
  EXPECT_EQ(WritingStatusArgument(path), "...\xC3\xA9/north-yard-risk-register-2026-abc.csv");
  // 40 characters in 41 bytes: not too long, shown whole.
  const std::string forty = "/r\xC3\xA9seau/" + std::string(32, 'b');
  // Compared by bytes, 41 would exceed the limit of 40 and the path would be shortened.
  ASSERT_EQ(forty.size(), 41U);
  EXPECT_EQ(WritingStatusArgument(forty), forty);
}

TEST_F(RiskDataExport, AFailedWriteIsShownNamingTheFileAndKeepsAnExistingFile) {
  const int a = AddTask("A100", 8);
  plan_->SetTaskDurationRisk(5, 8, 12, a, true);
  const fs::path missing = test_.Files() / "no such folder" / "risks.csv";
  EXPECT_FALSE(CDocPort(*plan_).ExportRiskData(missing));
  ASSERT_EQ(Messages().size(), 1U);
  EXPECT_NE(Messages()[0].find("risks.csv"), std::string::npos) << Messages()[0];

  // The replacement of an existing file cannot be made: the file stays whole.
  const fs::path existing = test_.WriteFile(std::string(246, 'r') + ".csv", "old,content\r\n");
  // The name is again 250 characters long, so there is hardly room for a longer name beside it.
  EXPECT_FALSE(CDocPort(*plan_).ExportRiskData(existing));
  EXPECT_EQ(ReadImportTestFile(existing), "old,content\r\n");
  // One message from each failed attempt.
  EXPECT_EQ(Messages().size(), 2U);
}

TEST_F(RiskDataExport, AValueOutsideTheCodePageFailsNamingItAndLeavesTheFileAlone) {
  const int a = AddTask("A100", 8);
  plan_->SetTaskDurationRisk(5, 8, 12, a, true);
  // The literals are split because a hex escape takes every hex digit that follows: without the
  // break, the c of "cke" would be read as part of \xBC.
  DurationRisk(a).SetNotes("Br\xC3\xBC" "cke \xC5\x81\xC3\xB3" "d\xC5\xBA");
  const fs::path existing = test_.WriteFile("risks.csv", "old,content\r\n");
  EXPECT_FALSE(CDocPort(*plan_).ExportRiskData(existing));
  EXPECT_EQ(ReadImportTestFile(existing), "old,content\r\n");
  ASSERT_EQ(Messages().size(), 1U);
  // The message names the risk's task, the column and the whole value, so the user can find the
  // text to change.
  EXPECT_EQ(Messages()[0],
            "An unspecified error occured.\n\nRisk of A100, column RISKNOTES: \"Br\xC3\xBC" "cke \xC5\x81\xC3\xB3" "d\xC5\xBA\" has "
            "characters that the file's code page cannot hold. Nothing was written.");

  // Characters of the code page itself are written in its bytes.
  DurationRisk(a).SetNotes("Br\xC3\xBC" "cke \xE2\x82\xAC");
  // The UTF-8 sequences for the u with diaeresis and the euro sign come out as the single bytes FC
  // and 80, their places in Windows-1252.
  EXPECT_EQ(ExportAndRead()[1][kNotes], "Br\xFC" "cke \x80");
}

TEST(RiskDataQuoting, FollowsRfc4180) {
  ImportTestContext test;
  const auto plan = test.MakeNewPlan();
  const CDocPort port(*plan);
  const struct {
    const char* value;
    const char* field;
  } cases[] = {{"plain", "plain"},         {"", ""},
               {"a,b", "\"a,b\""},         {"say \"hi\"", "\"say \"\"hi\"\"\""},
               {"\"", "\"\"\"\""},         {"two\r\nlines", "\"two\r\nlines\""},
               {"semi;colon", "semi;colon"}};
  // A value is quoted only for a comma, a quote or a line break, so an empty one and one with a
  // semicolon stay bare. A single quote becomes four: one doubled, inside two enclosing ones.
  for (const auto& c : cases) EXPECT_EQ(port.QuoteField(c.value), c.field) << c.value;
  const std::string big(3000, '"');
  // 3000 quotes double to 6000, and the enclosing pair makes 6002.
  EXPECT_EQ(port.QuoteField(big).size(), 6002U) << "no fixed buffer";
  EXPECT_EQ(port.MakeHeaderLine("A,B"), "A,B\r\n");
}

}  // namespace
}  // namespace quel
