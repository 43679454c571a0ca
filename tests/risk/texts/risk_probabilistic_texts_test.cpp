/*
 * Covers the texts by which users enter and read back link, branch, existence, calendar and
 * correlation settings. A test usually adds a risk to the fixture's plan, feeds a text to the
 * parser, then checks both the stored entries and the text formatted from them. Parsing and
 * formatting apply different filters, so an entry may be stored and yet not shown, for instance
 * when its link is gone or its probability is 100. The tests also fix what remains after a refused
 * text: some kinds keep their old entries, others keep the part read before the fault. The
 * correlation fixture extends the first one with three duration risks.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "risk/risk.h"
#include "risk/texts/risk_calendar_texts.h"
#include "risk/texts/risk_probabilistic_texts.h"
#include "risk/texts/risk_text_forms.h"
#include "tests/risk/text_risk_plan.h"

namespace quel {

namespace {

// A plain copy of a link entry that can be compared as a whole; probabilities must match exactly.
struct LinkEntry {
  int task;
  int type;
  double probability;
  bool operator==(const LinkEntry&) const = default;
};

// The order of the risk's list is kept, so comparisons also check where new entries are placed.
std::vector<LinkEntry> LinkEntries(const CRisk& risk) {
  std::vector<LinkEntry> entries;
  for (const CRiskLinkExist& e : risk.m_lstLinkExist) entries.push_back({e.m_nTask, e.m_nLinkType, e.m_dProbability});
  return entries;
}

std::vector<std::pair<int, double>> TaskEntries(const CRisk& risk) {
  std::vector<std::pair<int, double>> entries;
  for (const CRiskTaskExist& e : risk.m_lstTaskExist) entries.emplace_back(e.m_nTask, e.m_dProbability);
  return entries;
}

// A1000 with predecessors A1020 (FS) and A1030 (SS) and a lone task A1040;
// A2000 branching to A2010 and A2020; A2030 also reached from A1040;
// a1050 with a lower-case ID.
class RiskProbabilisticTextsTest : public ::testing::Test {
 protected:
  RiskProbabilisticTextsTest() {
    a1000 = plan.AddTask("A1000", "Design");
    a1020 = plan.AddTask("A1020", "Survey");
    a1030 = plan.AddTask("A1030", "Permit");
    a1040 = plan.AddTask("A1040", "Order");
    a2000 = plan.AddTask("A2000", "Decide");
    a2010 = plan.AddTask("A2010", "Option one");
    a2020 = plan.AddTask("A2020", "Option two");
    a2030 = plan.AddTask("A2030", "Option three");
    a1050 = plan.AddTask("a1050", "Lower case");
    plan.AddLink(a1020, a1000, kRiskLinkFinishToStart);
    plan.AddLink(a1030, a1000, kRiskLinkStartToStart);
    // This link gives the "ff" texts something to name; "fs" and "ss" use the two above.
    plan.AddLink(a1050, a1000, kRiskLinkFinishToFinish);
    plan.AddLink(a2000, a2010, kRiskLinkFinishToStart);
    plan.AddLink(a2000, a2020, kRiskLinkFinishToStart);
    plan.AddLink(a2000, a2030, kRiskLinkFinishToStart);
    // The second way into A2030 is what stops it from being a branch target of A2000.
    plan.AddLink(a1040, a2030, kRiskLinkFinishToStart);
  }

  TextRiskPlan plan;
  int a1000, a1020, a1030, a1040, a2000, a2010, a2020, a2030, a1050;
};

// ---- Links ---------------------------------------------------------------------

TEST_F(RiskProbabilisticTextsTest, LinksTextSetsEntriesAndFormatsBack) {
  CRisk& risk = plan.Risk(plan.AddTaskRisk(kRiskKindLinks, a1000));
  // The risk is switched off first, so the check below proves that setting a text turns it on.
  risk.m_bRiskOn = 0;
  ASSERT_TRUE(SetFromText(risk, "A1020[50%]fs;A1030[30%]ss", true));
  EXPECT_EQ(risk.m_bRiskOn, 1);
  // "fs" is stored as type 2 and "ss" as type 0, in the order of the text.
  EXPECT_EQ(LinkEntries(risk), (std::vector<LinkEntry>{{a1020, 2, 50}, {a1030, 0, 30}}));
  EXPECT_EQ(FormatDistribution(risk), "A1020[50%]fs;A1030[30%]ss");

  // Entries not named return to 100 and are left out of the text.
  ASSERT_TRUE(SetFromText(risk, "A1020[40%]F-S", true));
  // The entry for A1030 is kept and reset, not removed. "F-S" is read as another spelling of "fs".
  EXPECT_EQ(LinkEntries(risk), (std::vector<LinkEntry>{{a1020, 2, 40}, {a1030, 0, 100}}));
  EXPECT_EQ(FormatDistribution(risk), "A1020[40%]fs");

  // An empty text is valid for links: it resets the entries to 100, so nothing is left to show.
  ASSERT_TRUE(SetFromText(risk, "", true));
  EXPECT_EQ(FormatDistribution(risk), "");
}

TEST_F(RiskProbabilisticTextsTest, LinksTextNamingAMissingLinkFailsKeepingEarlierEntries) {
  CRisk& risk = plan.Risk(plan.AddTaskRisk(kRiskKindLinks, a1000));
  risk.m_lstLinkExist.emplace_back(a1030, 0, 25.0);
  // A1030 links start-to-start, not finish-to-start; A1040 is not linked.
  EXPECT_FALSE(SetFromText(risk, "A1020[60%]fs;A1030[40%]fs;A1020[10%]fs", true));
  // The old 25 was reset to 100 before reading began. A1020 was then added with 60, the second
  // item failed because of its link type, and the third was not reached, or A1020 would hold 10.
  EXPECT_EQ(LinkEntries(risk), (std::vector<LinkEntry>{{a1030, 0, 100}, {a1020, 2, 60}}));
  EXPECT_FALSE(SetFromText(risk, "A1040[20%]fs", true));
  EXPECT_FALSE(SetFromText(risk, "A1020[20%]xx", true));
  // An ID that names no task is skipped; a trailing incomplete triple is ignored.
  ASSERT_TRUE(SetFromText(risk, "ZZZ[10%]fs;A1020[70%]fs;A1030", true));
  EXPECT_EQ(LinkEntries(risk), (std::vector<LinkEntry>{{a1030, 0, 100}, {a1020, 2, 70}}));
  // Refused link texts report through the return value alone, even with messages on.
  EXPECT_TRUE(plan.messages.empty());
}

TEST_F(RiskProbabilisticTextsTest, LinkEntriesWhoseLinkIsGoneAreLeftOut) {
  CRisk& risk = plan.Risk(plan.AddTaskRisk(kRiskKindLinks, a1000));
  risk.m_lstLinkExist.emplace_back(a1020, kRiskLinkFinishToStart, 30.0);
  risk.m_lstLinkExist.emplace_back(a1040, kRiskLinkFinishToStart, 40.0);  // no such link
  risk.m_lstLinkExist.emplace_back(-1, kRiskLinkFinishToStart, 20.0);
  risk.m_lstLinkExist.emplace_back(a1030, kRiskLinkStartToStart, 100.0);
  // Three entries drop out for different reasons: no such link, no task, and a probability of 100.
  EXPECT_EQ(FormatDistribution(risk), "A1020[30%]fs");
}

TEST_F(RiskProbabilisticTextsTest, TaskIdsAreMatchedExactlyFirstThenWithoutCase) {
  CRisk& risk = plan.Risk(plan.AddTaskRisk(kRiskKindLinks, a1000));
  // The plan's ID is lower case; the text may name it in either case.
  ASSERT_TRUE(SetFromText(risk, "A1050[20%]ff", false));
  ASSERT_TRUE(SetFromText(risk, "a1020[35%]FS;A1050[15%]ff", false));
  // a1050 comes first because the earlier text had already added its entry; the second text
  // updated it in place and appended A1020.
  EXPECT_EQ(LinkEntries(risk), (std::vector<LinkEntry>{{a1050, 3, 15}, {a1020, 2, 35}}));
  EXPECT_EQ(FormatDistribution(risk), "a1050[15%]ff;A1020[35%]fs");

  // Two tasks differing only in case: the exact one wins whichever comes first.
  const int upper = plan.AddTask("X1");
  const int lower = plan.AddTask("x1");
  plan.AddLink(upper, a1000, kRiskLinkFinishToStart);
  plan.AddLink(lower, a1000, kRiskLinkFinishToStart);
  ASSERT_TRUE(SetFromText(risk, "x1[10%]fs", false));
  // X1 stands first in the task table, so finding x1 here shows that an exact match beats table
  // order.
  EXPECT_EQ(risk.m_lstLinkExist.back().m_nTask, lower);
  ASSERT_TRUE(SetFromText(risk, "X1[10%]fs", false));
  EXPECT_EQ(risk.m_lstLinkExist.back().m_nTask, upper);
}

// ---- Branch --------------------------------------------------------------------

TEST_F(RiskProbabilisticTextsTest, BranchTextSetsEntriesAndFormatsBack) {
  CRisk& risk = plan.Risk(plan.AddTaskRisk(kRiskKindBranch, a2000));
  ASSERT_TRUE(SetFromText(risk, "A2010[30%];A2020[70%]", true));
  EXPECT_EQ(TaskEntries(risk), (std::vector<std::pair<int, double>>{{a2010, 30}, {a2020, 70}}));
  EXPECT_EQ(FormatDistribution(risk), "A2010[30%];A2020[70%]");
  ASSERT_TRUE(SetFromText(risk, "a2010[40%];NOPE[5%]", true));
  // The lower-case ID still finds A2010, NOPE is skipped, and A2020, not named this time, goes
  // back to 100.
  EXPECT_EQ(TaskEntries(risk), (std::vector<std::pair<int, double>>{{a2010, 40}, {a2020, 100}}));
  EXPECT_EQ(FormatDistribution(risk), "A2010[40%]");
}

TEST_F(RiskProbabilisticTextsTest, BranchEntriesThatAreNoLongerTargetsAreLeftOut) {
  CRisk& risk = plan.Risk(plan.AddTaskRisk(kRiskKindBranch, a2000));
  // A2030 is also reached from A1040, so it is not a branch target.
  ASSERT_TRUE(SetFromText(risk, "A2010[30%];A2030[70%]", true));
  // The parser accepted A2030 as well; it is the formatter that leaves out entries which are not
  // branch targets.
  EXPECT_EQ(FormatDistribution(risk), "A2010[30%]");
  // Once A1040 is ignored, A2030 hangs from the branch only.
  plan.tasks[static_cast<std::size_t>(a1040)].ignored = true;
  // The 70 was stored all along, so it reappears without setting the text again.
  EXPECT_EQ(FormatDistribution(risk), "A2010[30%];A2030[70%]");
}

// ---- Existence -----------------------------------------------------------------

TEST_F(RiskProbabilisticTextsTest, ExistenceTextPercentAndKeepLinksFlag) {
  const int parent = plan.AddTaskRisk(kRiskKindExistence, a1050);
  CRisk& risk = plan.Risk(plan.AddTaskRisk(kRiskKindExistence, a1000));
  // The risk starts out following another one, with its entry on that task, so that the plain form
  // has something to undo.
  risk.m_nCorrelParent = parent;
  risk.m_lstTaskExist.front().m_nTask = a1050;
  ASSERT_TRUE(SetFromText(risk, "80%;0", true));
  EXPECT_EQ(risk.m_nCorrelParent, -1);
  // The plain form clears the parent and moves the entry back to the risk's own task.
  EXPECT_EQ(TaskEntries(risk), (std::vector<std::pair<int, double>>{{a1000, 80}}));
  // The second field is the flag: 0 removes links to other tasks and 1 keeps them.
  EXPECT_EQ(risk.m_nProbabilityType, kRiskRemoveLinksToOtherTasks);
  EXPECT_EQ(FormatDistribution(risk), "80%;0");
  ASSERT_TRUE(SetFromText(risk, "65.5;1", true));
  EXPECT_EQ(risk.m_nProbabilityType, kRiskKeepLinksToOtherTasks);
  // A percent sign missing from the input is written on output.
  EXPECT_EQ(FormatDistribution(risk), "65.5%;1");
}

TEST_F(RiskProbabilisticTextsTest, ExistenceTextWithParentMakesTheRiskSameAsIt) {
  const int parent = plan.AddTaskRisk(kRiskKindExistence, a1050);
  // The parent gets 40 so that its probability can be told apart from the 100 in the text below.
  plan.Risk(parent).m_lstTaskExist.front().m_dProbability = 40;
  CRisk& risk = plan.Risk(plan.AddTaskRisk(kRiskKindExistence, a1000));
  ASSERT_TRUE(SetFromText(risk, "100%;1;A1050", true));
  EXPECT_EQ(risk.m_nCorrelParent, parent);
  EXPECT_EQ(risk.m_dCorrelCoef, 1.0);
  EXPECT_EQ(risk.m_nProbabilityType, kRiskKeepLinksToOtherTasks);
  // While a parent is set, the entry names the parent's task and holds 1 in place of a percentage.
  EXPECT_EQ(TaskEntries(risk), (std::vector<std::pair<int, double>>{{a1050, 1}}));
  // The text shows the parent's probability and the parent's own ID.
  EXPECT_EQ(FormatDistribution(risk), "40%;1;a1050");
  EXPECT_EQ(FormatExistenceParent(risk), "a1050[40%]");
}

TEST_F(RiskProbabilisticTextsTest, ExistenceTextsThatAreRefused) {
  const int other = plan.AddTaskRisk(kRiskKindExistence, a1050);
  const int own = plan.AddTaskRisk(kRiskKindExistence, a1000);
  CRisk& risk = plan.Risk(own);
  // In order: too few fields, too many fields, a task without an existence risk, an ID naming no
  // task, and the risk's own task. Each refusal leaves the parent and the entry as they were.
  for (const char* text : {"80%", "80%;1;A1020;x", "80%;1;A1020", "80%;1;NOPE", "80%;1;A1000"}) {
    SCOPED_TRACE(text);
    EXPECT_FALSE(SetFromText(risk, text, true));
    EXPECT_EQ(risk.m_nCorrelParent, -1);
    EXPECT_EQ(TaskEntries(risk), (std::vector<std::pair<int, double>>{{a1000, 100}}));
  }
  // A same-as chain may not lead back to the risk: a1050 follows A1000, so
  // A1000 may not follow a1050.
  ASSERT_TRUE(SetFromText(plan.Risk(other), "100%;1;A1000", true));
  // The other risk already follows this one, so accepting the text would close a loop.
  EXPECT_FALSE(SetFromText(risk, "100%;1;a1050", true));
  EXPECT_EQ(risk.m_nCorrelParent, -1);
  EXPECT_FALSE(SetExistenceText(risk, "a1050[100%]"));
  // Without an entry the plain form has nothing to set.
  risk.m_lstTaskExist.clear();
  EXPECT_FALSE(SetFromText(risk, "80%;1", true));
  EXPECT_EQ(FormatDistribution(risk), "");
  EXPECT_TRUE(plan.messages.empty());
}

TEST_F(RiskProbabilisticTextsTest, ExistenceParentText) {
  const int parent = plan.AddTaskRisk(kRiskKindExistence, a1050);
  CRisk& risk = plan.Risk(plan.AddTaskRisk(kRiskKindExistence, a1000));
  EXPECT_EQ(FormatExistenceParent(risk), "error");
  ASSERT_TRUE(SetExistenceText(risk, "A1050[80%]"));
  EXPECT_EQ(risk.m_nCorrelParent, parent);
  // The 80% in the text is not kept; the percentage shown is the parent's own, still 100.
  EXPECT_EQ(FormatExistenceParent(risk), "a1050[100%]");
  // A plain number clears the parent.
  ASSERT_TRUE(SetExistenceText(risk, "75"));
  EXPECT_EQ(risk.m_nCorrelParent, -1);
  EXPECT_EQ(TaskEntries(risk).front().second, 75.0);
  EXPECT_EQ(FormatExistenceParent(risk), "error");
  // The parent must be an existence risk with a task.
  EXPECT_FALSE(SetExistenceText(risk, "A1020[50%]"));
  // The parent is set directly, past the checks of the text, to reach a state in which it has lost
  // its task.
  risk.m_nCorrelParent = parent;
  plan.Risk(parent).m_nTaskIndex = -1;
  EXPECT_EQ(FormatExistenceParent(risk), "error");
  // With no usable parent the risk's own 75 is shown, and "error" takes the place of the parent's
  // ID.
  EXPECT_EQ(FormatDistribution(risk), "75%;1;error");
  // Only existence risks take the text.
  CRisk& links = plan.Risk(plan.AddTaskRisk(kRiskKindLinks, a1020));
  EXPECT_FALSE(SetExistenceText(links, "50"));
}

// ---- Calendar ------------------------------------------------------------------

class RiskCalendarTextTest : public ::testing::Test {
 protected:
  RiskCalendarTextTest() : risk(&plan, kRiskKindCalendar, kRiskTypeTriangle) {
    plan.calendarNames = {"Standard"};
    risk.m_nCalendarIndex = 0;
  }
  // The plan is declared before the risk because members are built in this order and the risk's
  // constructor receives the plan's address.
  TextRiskPlan plan;
  CRisk risk;
};

TEST_F(RiskCalendarTextTest, RangesSurviveFormatAndParse) {
  const std::string text = "{01/Jan/08;31/Mar/08;A;1;20%};{01/Jun/08;30/Jun/08;C;7;12.5%}";
  ASSERT_TRUE(SetFromText(risk, text, true));
  ASSERT_EQ(risk.m_lstCalendar.size(), 2u);
  EXPECT_EQ(risk.m_lstCalendar[0], CRiskCalendar("01/Jan/08", "31/Mar/08", 0.2, 1, 1));
  EXPECT_EQ(risk.m_lstCalendar[1], CRiskCalendar("01/Jun/08", "30/Jun/08", 0.125, 0, 7));
  EXPECT_EQ(FormatDistribution(risk), text);
  // "c" in any case means the current year only; anything else every year.
  ASSERT_TRUE(SetCalendarEntriesFromText(risk, "(01/Jan/08;31/Mar/08;current;2;5)", true));
  // Round brackets work as well as braces, and 5 without a percent sign is still 5 percent, stored
  // as 0.05.
  EXPECT_EQ(risk.m_lstCalendar, std::vector<CRiskCalendar>({{"01/Jan/08", "31/Mar/08", 0.05, 0, 2}}));
  EXPECT_TRUE(plan.messages.empty());
}

TEST_F(RiskCalendarTextTest, FaultyRangeIsRefusedAndLeavesTheEntries) {
  risk.m_lstCalendar = {{"01/Jan/08", "31/Jan/08", 0.5, 1, 1}};
  const auto before = risk.m_lstCalendar;
  EXPECT_FALSE(SetFromText(risk, "{01/Jan/08;31/Mar/08;A;1;20%};{01/Jun/08;30/Jun/08;C;7}", true));
  // The first range was well formed, yet it is not taken over either: entries are replaced when
  // the whole text is good.
  EXPECT_EQ(risk.m_lstCalendar, before);
  ASSERT_EQ(plan.messages.size(), 1u);
  // Ranges are numbered from 0 in messages, so range 1 is the second one, which has four fields
  // instead of five.
  EXPECT_EQ(plan.messages[0], "Wrong number of parameters in date range 1");

  EXPECT_FALSE(SetFromText(risk, "{a;b;c;d;e;f}", false));
  EXPECT_EQ(plan.messages.size(), 1u);  // messages off
  // Each of these texts holds no range at all, which brings a message of its own and also leaves
  // the entries alone.
  for (const char* empty : {"", ";", "{};{}"}) {
    SCOPED_TRACE(empty);
    plan.messages.clear();
    EXPECT_FALSE(SetFromText(risk, empty, true));
    ASSERT_EQ(plan.messages.size(), 1u);
    EXPECT_EQ(plan.messages[0], "A calendar name must be specified");
  }
  EXPECT_EQ(risk.m_lstCalendar, before);
}

// A block of no periods would step the analysis by nothing: the whole text
// is refused and the ranges stay.
TEST_F(RiskCalendarTextTest, ABlockBelowOnePeriodIsRefused) {
  risk.m_lstCalendar = {{"01/Jan/08", "31/Jan/08", 0.5, 1, 1}};
  const auto before = risk.m_lstCalendar;
  // "x" is not a number and is refused like 0, whereas FromFields turns such a length into 1.
  for (const char* block : {"0", "-3", "x"}) {
    plan.messages.clear();
    const std::string text = std::string("{01/Jan/08;31/Mar/08;A;1;20%};{a;b;A;") + block + ";1}";
    EXPECT_FALSE(SetFromText(risk, text, true)) << block;
    EXPECT_EQ(risk.m_lstCalendar, before) << block;
    ASSERT_EQ(plan.messages.size(), 1u) << block;
    EXPECT_EQ(plan.messages[0], "The block size of date range 1 must be at least 1");
  }
  // The start and end are not checked as dates here, so "a" and "b" pass.
  ASSERT_TRUE(SetFromText(risk, "{a;b;A;2;1}", false));
  EXPECT_EQ(risk.m_lstCalendar.at(0).m_nRangeLength, 2);
}

// ---- Correlations --------------------------------------------------------------

class RiskCorrelationTextTest : public RiskProbabilisticTextsTest {
 protected:
  // Each of three tasks gets one duration risk; A1040 has none, which a later test relies on.
  RiskCorrelationTextTest() {
    own = plan.AddTaskRisk(kRiskKindDuration, a1000);
    first = plan.AddTaskRisk(kRiskKindDuration, a1020);
    second = plan.AddTaskRisk(kRiskKindDuration, a1050);
  }
  double Coefficient(int from, int to) {
    const auto& map = plan.Risk(from).m_mapCorrelations;
    const double* found = map.Find(plan.Risk(to).m_strKey);
    // -99 marks a missing correlation; it cannot be mistaken for a real one, since the parser
    // limits coefficients to -1 through 1.
    return found == nullptr ? -99.0 : *found;
  }
  int own, first, second;
};

TEST_F(RiskCorrelationTextTest, TextSetsCorrelationsOnBothSides) {
  CRisk& risk = plan.Risk(own);
  // Blanks around the text and round brackets are accepted, and percentages are stored as
  // fractions.
  ASSERT_TRUE(SetCorrelationsFromText(risk, " A1020[50%];A1050(-30%) ", true));
  EXPECT_EQ(Coefficient(own, first), 0.5);
  EXPECT_EQ(Coefficient(first, own), 0.5);
  EXPECT_EQ(Coefficient(own, second), -0.3);
  EXPECT_EQ(Coefficient(second, own), -0.3);
  const std::string text = FormatCorrelations(risk);
  // Key order decides the order of the entries.
  const bool firstKeyFirst = plan.Risk(first).m_strKey < plan.Risk(second).m_strKey;
  EXPECT_EQ(text, firstKeyFirst ? "A1020[50%];a1050[-30%]" : "a1050[-30%];A1020[50%]");

  // The text replaces every earlier correlation, on both sides.
  ASSERT_TRUE(SetCorrelationsFromText(risk, "a1020[150%]", true));
  // 150% is cut to 1.0, and -250 further down to -1.0.
  EXPECT_EQ(Coefficient(own, first), 1.0);
  EXPECT_EQ(Coefficient(first, own), 1.0);
  EXPECT_EQ(Coefficient(own, second), -99.0);
  EXPECT_EQ(Coefficient(second, own), -99.0);
  ASSERT_TRUE(SetCorrelationsFromText(risk, "A1050[-250];A1020", true));
  EXPECT_EQ(Coefficient(own, second), -1.0);
  EXPECT_EQ(Coefficient(own, first), 1.0);  // no percent counts as 100
  ASSERT_TRUE(SetCorrelationsFromText(risk, "", true));
  EXPECT_TRUE(risk.m_mapCorrelations.empty());
  // Clearing reaches the partners too, so no one-sided correlation remains.
  EXPECT_TRUE(plan.Risk(first).m_mapCorrelations.empty());
  EXPECT_TRUE(plan.messages.empty());
}

TEST_F(RiskCorrelationTextTest, OwnTaskAndTasksWithoutDurationRiskFail) {
  CRisk& risk = plan.Risk(own);
  ASSERT_TRUE(SetCorrelationsFromText(risk, "A1020[50%]", true));
  // A1050 is set to 0.2 first, then A1000 names the risk's own task and ends the reading, so A1020
  // is not reached and its earlier 50% is not restored.
  EXPECT_FALSE(SetCorrelationsFromText(risk, "A1050[20%];A1000[10%];A1020[30%]", false));
  EXPECT_EQ(plan.lastError, "Task duration cannot be correlated to itself.");
  EXPECT_TRUE(plan.messages.empty());
  // Entries before the failing one stay set; the earlier correlation is gone.
  EXPECT_EQ(Coefficient(own, second), 0.2);
  EXPECT_EQ(Coefficient(first, own), -99.0);

  EXPECT_FALSE(SetCorrelationsFromText(risk, "A1000", true));
  ASSERT_EQ(plan.messages.size(), 1u);
  EXPECT_EQ(plan.messages[0], "Task duration cannot be correlated to itself.");
  // The old correlations are removed before the text is read, so even a text that fails at its
  // first entry clears them.
  EXPECT_EQ(Coefficient(second, own), -99.0);

  // A copy of the risk (same key) is recognised as the risk itself.
  CRisk copy = risk;
  // The copy is a separate object outside the plan's list, so comparing addresses would miss it.
  EXPECT_FALSE(SetCorrelationsFromText(copy, "A1000[10%]", false));

  plan.messages.clear();
  EXPECT_FALSE(SetCorrelationsFromText(risk, "A1040[50%]", true));
  ASSERT_EQ(plan.messages.size(), 1u);
  EXPECT_EQ(plan.messages[0], "No duration risk present on baseline task.");
  // Unknown IDs are skipped.
  EXPECT_TRUE(SetCorrelationsFromText(risk, "NOPE[50%]", true));
}

TEST_F(RiskCorrelationTextTest, OnlyDurationPartnersWithTasksAreListed) {
  CRisk& risk = plan.Risk(own);
  ASSERT_TRUE(SetCorrelationsFromText(risk, "A1020[50%]", true));
  risk.m_mapCorrelations.Set("{no such risk}", 0.4);
  EXPECT_EQ(FormatCorrelations(risk), "A1020[50%]");
  // Without a task the partner has no ID to write, so it is left out although the correlation is
  // still in the map.
  plan.Risk(first).m_nTaskIndex = -1;
  EXPECT_EQ(FormatCorrelations(risk), "");
}

// ---- Round trips -----------------------------------------------------------------

TEST_F(RiskProbabilisticTextsTest, ProbabilisticKindsSurviveFormatAndParse) {
  CRisk& links = plan.Risk(plan.AddTaskRisk(kRiskKindLinks, a1000));
  // Entries are placed directly, so the first thing tested is the formatter and not the parser.
  links.m_lstLinkExist = {{a1020, 2, 33.25}, {a1030, 0, 66.75}, {a1050, 3, 100}};
  CRisk& branch = plan.Risk(plan.AddTaskRisk(kRiskKindBranch, a2000));
  branch.m_lstTaskExist = {{a2010, 12.5}, {a2020, 87.5}};
  CRisk& existence = plan.Risk(plan.AddTaskRisk(kRiskKindExistence, a1020));
  existence.m_lstTaskExist.front().m_dProbability = 45;
  existence.m_nProbabilityType = kRiskRemoveLinksToOtherTasks;
  CRisk calendar(&plan, kRiskKindCalendar, kRiskTypeTriangle);
  // The 0.015 checks that a fraction of a percent survives the way through the text and back.
  calendar.m_lstCalendar = {{"01/Jan/08", "31/Mar/08", 0.2, 1, 1}, {"05/May/09", "06/May/09", 0.015, 0, 3}};

  for (const CRisk* source : {&links, &branch, &existence, &calendar}) {
    SCOPED_TRACE(source->m_nKind);
    CRisk copy(&plan, source->m_nKind, kRiskTypeTriangle);
    copy.m_nTaskIndex = source->m_nTaskIndex;
    // A fresh copy has no entry, and the plain existence text is refused without one.
    if (source->m_nKind == kRiskKindExistence) copy.m_lstTaskExist.emplace_back(copy.m_nTaskIndex, 100.0);
    const std::string text = FormatDistribution(*source);
    // An empty text would prove little here, since links for example accept it without setting
    // anything.
    ASSERT_FALSE(text.empty());
    ASSERT_TRUE(SetFromText(copy, text, true)) << text;
    EXPECT_EQ(FormatDistribution(copy), text);
    EXPECT_EQ(copy.m_nProbabilityType, source->m_nProbabilityType);
    EXPECT_EQ(copy.m_lstCalendar, source->m_lstCalendar);
    // Link risks keep their entries in another list, which is why they get a separate check after
    // the loop.
    EXPECT_EQ(TaskEntries(copy), TaskEntries(*source));
  }
  // Link entries at 100 % are not written, so only the others come back.
  CRisk copy(&plan, kRiskKindLinks, kRiskTypeTriangle);
  // The parser looks for links into the risk's own task, so the copy needs it before the text is
  // set.
  copy.m_nTaskIndex = a1000;
  ASSERT_TRUE(SetFromText(copy, FormatDistribution(links), true));
  EXPECT_EQ(LinkEntries(copy), (std::vector<LinkEntry>{{a1020, 2, 33.25}, {a1030, 0, 66.75}}));
  EXPECT_TRUE(plan.messages.empty());
}

}  // namespace

}  // namespace quel
