// The calendar-risk entry editor driven as its dialog drives it, without a
// window.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/text_format.h"
#include "risk/risk.h"
#include "risk/inputs/risk_calendar_editor.h"
#include "risk/risk_codes.h"
#include "tests/risk/text_risk_plan.h"

namespace quel {
namespace {

// The test plan's "dd/Mon/yy" dates (year 08), both ways.
class TextPlanDates final : public IRiskCalendarDates {
 public:
  explicit TextPlanDates(const TextRiskPlan& plan) : plan_(plan) {}
  // The finish flag makes no difference here; start and finish dates are read alike.
  bool ParseDate(std::string_view text, int& date, bool /*finish*/) const override {
    return plan_.ParseDate(text, date);
  }
  std::string FormatDate(int date, bool /*finish*/) const override {
    static constexpr const char* kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                              "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    // Inverts day numbers that count 31 days to each month from 1 for 01/Jan: 36 gives 35 % 31 + 1
    // = 5 and 35 / 31 = 1, so 05/Feb/08. Zero means no date, and the number may not exceed 372,
    // the end of the month table.
    return date == 0 ? std::string() : Format("%02d/%s/08", (date - 1) % 31 + 1, kMonths[(date - 1) / 31]);
  }

 private:
  const TextRiskPlan& plan_;
};

// The editor works on the fixture's risk directly, so tests act through the editor and read the
// entries from the risk. Messages it shows are collected in the plan.
class RiskCalendarEditorTest : public ::testing::Test {
 protected:
  RiskCalendarEditorTest() {
    risk.m_nKind = kRiskKindCalendar;
    risk.m_bRiskOn = 1;
  }

  // Replaces all five fields at once without reporting a change, so nothing reaches the risk until
  // the test calls the editor.
  void Type(const std::string& from, const std::string& to, int applyTo, const std::string& block,
            const std::string& percent) {
    editor.Fields() = {from, to, applyTo, block, percent};
  }
  void Add(const std::string& from, const std::string& percent = "20") {
    Type(from, "31/Mar/08", 1, "1", percent);
    editor.AddCalendarEntry();
  }
  std::vector<std::string> Froms() const {
    std::vector<std::string> froms;
    for (const CRiskCalendar& entry : risk.m_lstCalendar) froms.push_back(entry.m_strFromDate);
    return froms;
  }

  TextRiskPlan plan;
  // Built from the plan, and used in turn by the editor, so these members must keep their order.
  TextPlanDates dates{plan};
  CRisk risk;
  RiskCalendarEditor editor{risk, plan, dates};
};

TEST_F(RiskCalendarEditorTest, AddingWithNoSelectionAppendsListsAndSelectsTheFirstLine) {
  Type("01/Jan/08", "31/Mar/08", 1, "1", "20");
  editor.AddCalendarEntry();
  ASSERT_EQ(risk.m_lstCalendar.size(), 1u);
  // The probability is typed as a percentage and stored as a fraction, so 20 becomes 0.2.
  EXPECT_EQ(risk.m_lstCalendar[0], CRiskCalendar("01/Jan/08", "31/Mar/08", 0.2, 1, 1));
  EXPECT_EQ(editor.GetLines(), std::vector<std::string>{"01/Jan/08\t31/Mar/08\tEvery year\t1\t20%"});
  EXPECT_EQ(editor.GetSelection(), 0);
  EXPECT_TRUE(editor.IsRiskOn());
  EXPECT_FALSE(editor.GetDistributionText().empty());

  // Clears the selection, so the next entry is appended; the first line is selected afterwards,
  // not the new one.
  editor.SetSelection(-1);
  Add("05/Feb/08");
  EXPECT_EQ(Froms(), (std::vector<std::string>{"01/Jan/08", "05/Feb/08"}));
  EXPECT_EQ(editor.GetSelection(), 0);
  // With a line selected the new entry goes before it and is selected.
  editor.SetSelection(1);
  Add("09/Mar/08");
  EXPECT_EQ(Froms(), (std::vector<std::string>{"01/Jan/08", "09/Mar/08", "05/Feb/08"}));
  EXPECT_EQ(editor.GetSelection(), 1);
}

// What is typed for block, percentage and year choice, and what must be stored for it.
struct ReadCase {
  const char* name;
  const char* block;
  const char* percent;
  int applyTo;
  int storedBlock;
  double storedProbability;
  int storedApplyTo;
};

class RiskCalendarReadTest : public RiskCalendarEditorTest, public ::testing::WithParamInterface<ReadCase> {};

TEST_P(RiskCalendarReadTest, FieldsAreKeptWithinTheirLimits) {
  const ReadCase& c = GetParam();
  Type("01/Jan/08", "31/Mar/08", c.applyTo, c.block, c.percent);
  CRiskCalendar entry;
  ASSERT_TRUE(editor.ReadCalendarEntry(entry));
  EXPECT_EQ(entry.m_nRangeLength, c.storedBlock);
  EXPECT_DOUBLE_EQ(entry.m_dProbability, c.storedProbability);
  EXPECT_EQ(entry.m_nApplyTo, c.storedApplyTo);
  EXPECT_TRUE(plan.messages.empty());
}

// Out-of-limit input is corrected, not refused: 150 percent is stored as 1.0 and -5 as 0.0, a
// block of 0 or of plain text becomes 1, and a missing year choice (-1) becomes 1.
INSTANTIATE_TEST_SUITE_P(
    Fields, RiskCalendarReadTest,
    ::testing::Values(ReadCase{"Plain", "3", "20", 1, 3, 0.2, 1},
                      ReadCase{"ProbabilityAboveAll", "1", "150", 1, 1, 1.0, 1},
                      ReadCase{"NegativeProbability", "1", "-5", 1, 1, 0.0, 1},
                      ReadCase{"ZeroBlock", "0", "20", 0, 1, 0.2, 0},
                      ReadCase{"TextBlock", "many", "20", 0, 1, 0.2, 0},
                      ReadCase{"NoApplyToChoice", "2", "12.5", -1, 2, 0.125, 1}),
    [](const ::testing::TestParamInfo<ReadCase>& caseInfo) { return std::string(caseInfo.param.name); });

// An empty message stands for a case in which the editor moves the focus but says nothing.
struct MissingCase {
  const char* name;
  const char* from;
  const char* to;
  const char* percent;
  const char* message;
  RiskCalendarField focus;
};

class RiskCalendarMissingTest : public RiskCalendarEditorTest, public ::testing::WithParamInterface<MissingCase> {};

TEST_P(RiskCalendarMissingTest, NothingIsStoredAndTheFieldGetsTheFocus) {
  const MissingCase& c = GetParam();
  // Leaves one entry selected, so the update below has something it could wrongly overwrite.
  Add("01/Jan/08");
  const std::vector<CRiskCalendar> before = risk.m_lstCalendar;
  Type(c.from, c.to, 0, "4", c.percent);
  editor.UpdateCalendarEntry();
  editor.AddCalendarEntry();
  EXPECT_EQ(risk.m_lstCalendar, before);
  EXPECT_EQ(editor.GetFocus(), c.focus);
  if (*c.message == '\0') {
    EXPECT_TRUE(plan.messages.empty());
  } else {
    // The message comes twice, once for the update and once for the addition.
    EXPECT_EQ(plan.messages, (std::vector<std::string>{c.message, c.message}));
  }
}

// A missing field is reported with a message; a date typed only in part just gets the focus.
INSTANTIATE_TEST_SUITE_P(
    Fields, RiskCalendarMissingTest,
    ::testing::Values(
        MissingCase{"NoFrom", "", "31/Mar/08", "20", "You must enter a start date", RiskCalendarField::FromDate},
        MissingCase{"NoTo", "01/Jan/08", "", "20", "You must enter a finish date", RiskCalendarField::ToDate},
        MissingCase{"NoProbability", "01/Jan/08", "31/Mar/08", "", "You must enter a probability",
                    RiskCalendarField::Probability},
        MissingCase{"PartialFrom", "01/Ja", "31/Mar/08", "20", "", RiskCalendarField::FromDate},
        MissingCase{"PartialTo", "01/Jan/08", "31/M", "20", "", RiskCalendarField::ToDate}),
    [](const ::testing::TestParamInfo<MissingCase>& caseInfo) { return std::string(caseInfo.param.name); });

TEST_F(RiskCalendarEditorTest, DeletingTheLastLineSelectsTheOneBeforeAndShowsIt) {
  Add("01/Jan/08", "10");
  editor.SetSelection(-1);
  Add("02/Jan/08", "20");
  editor.SetSelection(-1);
  Add("03/Jan/08", "30");
  editor.SetSelection(2);
  editor.DeleteCalendarEntry();
  EXPECT_EQ(Froms(), (std::vector<std::string>{"01/Jan/08", "02/Jan/08"}));
  EXPECT_EQ(editor.GetSelection(), 1);
  EXPECT_EQ(editor.Fields().fromDate, "02/Jan/08");
  EXPECT_EQ(editor.Fields().probability, "20");
  // Loading the entry's fields must leave the filling mark off, or later typing would be ignored.
  EXPECT_FALSE(editor.IsFilling());
  // A line in the middle leaves the selection where it was.
  editor.SetSelection(0);
  editor.DeleteCalendarEntry();
  EXPECT_EQ(editor.GetSelection(), 0);
  // Removes the only entry left, so there is no line to select.
  editor.DeleteCalendarEntry();
  EXPECT_TRUE(risk.m_lstCalendar.empty());
  EXPECT_EQ(editor.GetSelection(), -1);
  editor.DeleteCalendarEntry();  // nothing selected: nothing happens
  EXPECT_TRUE(editor.GetLines().empty());
}

TEST_F(RiskCalendarEditorTest, MovesStopAtTheEndsAndTheSelectionFollows) {
  for (const char* from : {"01/Jan/08", "02/Jan/08", "03/Jan/08"}) {
    editor.SetSelection(-1);
    Add(from);
  }
  const std::vector<std::string> order = Froms();
  // Up from the first line, down from the last, and both with no selection must each leave the
  // order alone.
  editor.SetSelection(0);
  editor.MoveCalendarEntryUp();
  editor.SetSelection(2);
  editor.MoveCalendarEntryDown();
  editor.SetSelection(-1);
  editor.MoveCalendarEntryUp();
  editor.MoveCalendarEntryDown();
  EXPECT_EQ(Froms(), order);

  editor.SetSelection(1);
  editor.MoveCalendarEntryUp();
  EXPECT_EQ(Froms(), (std::vector<std::string>{"02/Jan/08", "01/Jan/08", "03/Jan/08"}));
  EXPECT_EQ(editor.GetSelection(), 0);
  editor.MoveCalendarEntryDown();
  EXPECT_EQ(Froms(), order);
  EXPECT_EQ(editor.GetSelection(), 1);
  // The fields show the entry that moved, not the one now at the old position.
  EXPECT_EQ(editor.Fields().fromDate, "02/Jan/08");
  EXPECT_EQ(editor.GetLines()[1].substr(0, 9), "02/Jan/08");
}

TEST_F(RiskCalendarEditorTest, FieldChangesUpdateTheSelectedEntryOnceTheyAreComplete) {
  Add("01/Jan/08");
  editor.ShowCalendarEntry();
  EXPECT_EQ(editor.Fields().blockSize, "1");
  // A half-typed date leaves the stored entry as it was. Unlike an update or addition asked for
  // outright, it does not move the focus.
  editor.Fields().fromDate = "05/F";
  editor.OnFieldChanged(RiskCalendarField::FromDate);
  EXPECT_EQ(risk.m_lstCalendar[0].m_strFromDate, "01/Jan/08");
  EXPECT_EQ(editor.GetFocus(), RiskCalendarField::None);  // the typing is not interrupted
  editor.Fields().fromDate = "05/Feb/08";
  editor.OnFieldChanged(RiskCalendarField::FromDate);
  EXPECT_EQ(risk.m_lstCalendar[0].m_strFromDate, "05/Feb/08");
  EXPECT_EQ(editor.GetLines()[0], "05/Feb/08\t31/Mar/08\tEvery year\t1\t20%");

  editor.Fields().applyTo = 0;
  // While the fields are being filled, change reports are ignored, so the new year choice stays in
  // the field and does not reach the entry.
  editor.SetFilling(true);
  editor.OnFieldChanged(RiskCalendarField::ApplyTo);
  EXPECT_EQ(risk.m_lstCalendar[0].m_nApplyTo, 1);
  editor.SetFilling(false);
  editor.Fields().probability = "12.5";
  // A reported change stores all the fields, not just the one named: the year choice 0 held back
  // above goes in together with 0.125.
  editor.OnFieldChanged(RiskCalendarField::Probability);
  EXPECT_EQ(risk.m_lstCalendar[0], CRiskCalendar("05/Feb/08", "31/Mar/08", 0.125, 0, 1));
  EXPECT_EQ(editor.GetLines()[0], "05/Feb/08\t31/Mar/08\tCurrent year only\t1\t12.5%");
}

}  // namespace
}  // namespace quel
