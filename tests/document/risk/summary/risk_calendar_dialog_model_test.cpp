// The probabilistic calendar dialog's engine half over the real risk
// calendar editor: the working copy, OK's questions, and the calendar risk
// profile written to and read from a temporary folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "document/brenmo_doc.h"
#include "document/risk/summary/risk_calendar_dialog_model.h"
#include "risk/inputs/risk_calendar_editor.h"
#include "risk/risk.h"
#include "tests/document/document_test_context.h"
#include "tests/support/temp_config_dir.h"

namespace quel {
namespace {

// Builds one new plan for each test and holds its calendar risk, emptied, as the object under
// edit. A test adds any starting entries to that risk before it makes a model on it and calls
// Open, then compares the model's Copy with the risk to see what has been written back.
class RiskCalendarDialogModelTest : public ::testing::Test {
 protected:
  // Members are initialised in the order they are declared, so context has to stay above plan,
  // which is made from it. The risk pointer is raw and belongs to the plan.
  RiskCalendarDialogModelTest() : plan(context.MakeNewPlan()) {
    risk = plan->GetCalendarRisk(0, true);
    // A new calendar risk comes with entries of its own.
    risk->m_lstCalendar.clear();
  }
  // Binary mode keeps the line ends exactly as the test spells them, \r\n or a bare \n. The stream
  // is a temporary, so it is closed at the end of its statement and the file is complete before
  // the path is handed back.
  std::string WriteProfile(const std::string& name, const std::string& text) {
    const std::filesystem::path path = folder / name;
    std::ofstream(path, std::ios::binary) << text;
    return path.string();
  }
  // Read in binary too, so that a written \r\n is still two characters when the test counts line
  // ends.
  static std::string ReadBack(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }

  DocumentTestContext context;
  std::unique_ptr<CBrenmoDoc> plan;
  CRisk* risk = nullptr;
  // A folder of its own per test: tests running side by side in other
  // processes never share it (a name made of the fixture's address did,
  // under the sanitizer's allocator, which gives every process the same).
  TempDir scratch;
  // Initialised from scratch, so it must be declared after it.
  std::filesystem::path folder = scratch.path();
};

TEST_F(RiskCalendarDialogModelTest, SavingTwoEntriesWritesTheHeaderAndTwoLines) {
  risk->m_lstCalendar.emplace_back("01/Jan/24", "31/Mar/24", 0.3, 1, 7);
  // Apply-to 0 is saved as "Current year only" and 1 as "Every year"; the fraction 0.1 is saved as
  // 10%.
  risk->m_lstCalendar.emplace_back("01/Jun/24", "30/Jun/24", 0.1, 0, 1);
  RiskCalendarDialogModel model(*risk, *plan);
  model.Open();
  const std::string path = (folder / "two.csv").string();
  ASSERT_TRUE(model.SaveProfile(path));
  const std::string text = ReadBack(path);
  EXPECT_EQ(text.substr(0, text.find("\r\n")), "Quellarion - Risk Calendar");
  int lines = 0;
  // Counts line ends, stepping 2 characters past each pair found. Header and two entries give 3,
  // so the last entry needs its own \r\n; without it the count would be 2.
  for (std::size_t at = text.find("\r\n"); at != std::string::npos; at = text.find("\r\n", at + 2)) ++lines;
  EXPECT_EQ(lines, 3);
  // The leading comma and the closing \r\n pin down the last three fields and their order:
  // apply-to, block, probability.
  EXPECT_NE(text.find(",Every year,7,30%\r\n"), std::string::npos);
  EXPECT_NE(text.find(",Current year only,1,10%\r\n"), std::string::npos);
}

TEST_F(RiskCalendarDialogModelTest, ALineReadsAsFromToApplyToBlockAndProbability) {
  RiskCalendarDialogModel model(*risk, *plan);
  model.Open();
  // The answer is queued before the call, because a question is put and answered inside
  // LoadProfile.
  context.Prompt().Script(PromptResult::Yes);
  // The two spaces after the header do not stop the file from being accepted.
  ASSERT_TRUE(model.LoadProfile(WriteProfile("one.csv", "Quellarion - Risk Calendar  \r\n01/Jan/24,31/Mar/24,Every year,7,30%\r\n")));
  ASSERT_EQ(model.Copy().m_lstCalendar.size(), 1u);
  const CRiskCalendar& entry = model.Copy().m_lstCalendar[0];
  EXPECT_EQ(entry.m_strFromDate, "01/Jan/24");
  EXPECT_EQ(entry.m_strToDate, "31/Mar/24");
  EXPECT_EQ(entry.m_nApplyTo, 1);
  EXPECT_EQ(entry.m_nRangeLength, 7);
  EXPECT_DOUBLE_EQ(entry.m_dProbability, 0.3);
  EXPECT_TRUE(risk->m_lstCalendar.empty());  // the plan's risk waits for OK
}

TEST_F(RiskCalendarDialogModelTest, AHeaderInOtherCaseOrNoDataIsRefusedWithEntriesKept) {
  risk->m_lstCalendar.emplace_back("01/Jan/24", "31/Mar/24", 0.3, 1, 7);
  RiskCalendarDialogModel model(*risk, *plan);
  model.Open();
  // The data line is well formed up to its count of fields, so the refusal rests on the lower-case
  // header.
  EXPECT_FALSE(model.LoadProfile(WriteProfile("case.csv", "quellarion - risk calendar\r\n01/Jan/24,02/Jan/24,C,1,5%\r\n")));
  EXPECT_FALSE(model.LoadProfile(WriteProfile("empty.csv", "")));
  // Exactly two prompts also shows that neither refused file got as far as the question about
  // deleting existing data.
  ASSERT_EQ(context.Prompt().Shown().size(), 2u);
  EXPECT_EQ(context.Prompt().Shown()[0].text, "Sorry, this file has the wrong header.");
  EXPECT_EQ(context.Prompt().Shown()[1].text, "Could not find any data");
  EXPECT_EQ(model.Copy().m_lstCalendar.size(), 1u);
}

TEST_F(RiskCalendarDialogModelTest, NoToDeletingAppendsAndShortLinesLoadWithEmptyFields) {
  risk->m_lstCalendar.emplace_back("01/Jan/24", "31/Mar/24", 0.3, 1, 7);
  RiskCalendarDialogModel model(*risk, *plan);
  model.Open();
  context.Prompt().Script(PromptResult::No);
  // Covers three things at once: bare \n line ends, a blank line that makes no entry, and a line
  // of three fields. The absent block and probability load as 0, and the apply-to text "c" gives
  // 0.
  ASSERT_TRUE(model.LoadProfile(WriteProfile("short.csv", "Quellarion - Risk Calendar\n\n02/Feb/24,,c\n")));
  EXPECT_EQ(context.Prompt().Shown().back().text, "Do you want to delete the existing data?");
  ASSERT_EQ(model.Copy().m_lstCalendar.size(), 2u);
  const CRiskCalendar& loaded = model.Copy().m_lstCalendar[1];
  EXPECT_EQ(loaded.m_strFromDate, "02/Feb/24");
  EXPECT_EQ(loaded.m_strToDate, "");
  EXPECT_EQ(loaded.m_nApplyTo, 0);
  EXPECT_EQ(loaded.m_nRangeLength, 0);
  EXPECT_DOUBLE_EQ(loaded.m_dProbability, 0.0);
  // The editor's lines keep step with the copy: one old entry and one loaded.
  EXPECT_EQ(model.Editor().GetLines().size(), 2u);
}

TEST_F(RiskCalendarDialogModelTest, OkWithAnEmptyListAsksAndYesStoresIt) {
  risk->m_lstCalendar.emplace_back("01/Jan/24", "31/Mar/24", 0.3, 1, 7);
  RiskCalendarDialogModel model(*risk, *plan);
  model.Open();
  // The test selects nothing first, so this relies on Open leaving the one entry current.
  model.Editor().DeleteCalendarEntry();
  context.Prompt().Script(PromptResult::No);
  EXPECT_FALSE(model.Accept());
  EXPECT_EQ(context.Prompt().Shown().back().text, "You have not entered any dates.\n\nIs this the intention?");
  // No leaves the plan's entry in place and the model usable, so the same model can be accepted
  // again below.
  EXPECT_EQ(risk->m_lstCalendar.size(), 1u);
  context.Prompt().Script(PromptResult::Yes);
  EXPECT_TRUE(model.Accept());
  EXPECT_TRUE(risk->m_lstCalendar.empty());
}

TEST_F(RiskCalendarDialogModelTest, CancelDiscardsLoadedEntriesAndARunningAnalysisKeepsTheDialogOpen) {
  {
    // The inner block destroys the model without Accept, which is how a cancelled dialog ends.
    RiskCalendarDialogModel model(*risk, *plan);
    model.Open();
    context.Prompt().Script(PromptResult::Yes);
    ASSERT_TRUE(model.LoadProfile(WriteProfile("c.csv", "Quellarion - Risk Calendar\r\n01/Jan/24,31/Mar/24,Every year,7,30%\r\n")));
  }
  EXPECT_TRUE(risk->m_lstCalendar.empty());
  RiskCalendarDialogModel running(*risk, *plan);
  running.Open();
  // The entry makes the list non-empty, so the question about missing dates plays no part and the
  // refusal comes from the running analysis.
  running.Copy().m_lstCalendar.emplace_back("01/Jan/24", "31/Mar/24", 0.3, 1, 7);
  plan->SetRiskRunning(true);
  EXPECT_FALSE(running.Accept());
  EXPECT_EQ(context.Prompt().Shown().back().text, "Sorry, this function is not available during a risk analysis");
  plan->SetRiskRunning(false);
  // The refused Accept left the working copy whole, so the entry still arrives once the analysis
  // has ended.
  EXPECT_TRUE(running.Accept());
  EXPECT_EQ(risk->m_lstCalendar.size(), 1u);
}

}  // namespace
}  // namespace quel
