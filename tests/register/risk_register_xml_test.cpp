// The `Risk` element of the register file: its children, the audit trail and
// user field values, and the whole `Risks` section written, read, rescored
// and written again, checked against the register schema with xmllint.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/outside_program.h"
#include "platform/xml/xml_document_wrapper.h"
#include "platform/xml/xml_node_wrapper.h"
#include "register/qualitative_risk.h"
#include "register/register_format.h"
#include "register/risk_action.h"
#include "register/risk_audit_item.h"
#include "tests/register/register_risk_fixture.h"
#include "tests/support/program_folder.h"
#include "tests/support/temp_config_dir.h"

namespace quel {
namespace {

using RiskList = std::vector<std::unique_ptr<CQualitativeRisk>>;

// Builds risks that use nearly every part of the `Risk` element, writes them as a section, reads
// them into new objects and compares objects and texts. MakeFullRisk supplies the risks,
// WriteSection and ReadSection form the round trip, and SchemaCheck runs a written text through
// xmllint. Snapshots are dated by the plan's data date, so that date is shared state: SetDataDay
// moves it, and it decides whether a snapshot is added or replaces another. The remaining tests
// feed in small hand-written elements to pin down defaults and duplicates.
class RiskRegisterXmlTest : public RegisterRiskTest {
 protected:
  // The first definition is a plain field, the second a finish date. User field values are made
  // with pointers to these entries, so do not add definitions once a value exists.
  RiskRegisterXmlTest() {
    definitions_.emplace_back("Area");
    definitions_.emplace_back("Due");
    definitions_.back().Type = kUserFieldFinishDateType;
  }

  // The day counts from the fixture's data date, so 0 restores it.
  void SetDataDay(int day) { Doc().PlanInfo().TimeNow = kDataDate + day * Day(); }

  // A risk with two impacts in each assessment, three actions, history and user field values.
  std::unique_ptr<CQualitativeRisk> MakeFullRisk(const std::string& id) {
    // The risk is made on the heap before it is filled, because its impacts and actions are tied
    // to its address, which must not change when the risk is moved into a list.
    auto risk = std::make_unique<CQualitativeRisk>(context_);
    risk->ID = id;
    risk->Title = "Risk " + id;
    risk->Description = "line one\r\nline two";
    // An ID that ends in 2 becomes an opportunity, so a section with R1, R2 and R3 holds both
    // types.
    risk->Type = id.back() == '2' ? kRiskOpportunity : kRiskThreat;
    risk->Status = kRiskOpen;
    risk->Response = kResponseReduce;
    risk->ResponseHasActions = true;
    risk->Quantified = true;
    risk->Exposure = 12.75;
    // Only the assessment before mitigation gets a percentage; the other stays unset, so that the
    // unset mark is written and read as well.
    risk->PreMitigation.ProbabilityPercent = 37.8;
    risk->PreMitigation.ProbabilityLevel = 3;
    for (RiskAssessment* assessment : {&risk->PreMitigation, &risk->PostMitigation}) {
      // B comes before A so that sorting by ID anywhere on the way would be noticed.
      for (const char* taskId : {"B", "A"}) {
        CTask task;
        task.ID = taskId;
        assessment->TaskImpacts.emplace_back(risk.get(), task, kShapeTriangle);
        assessment->TaskImpacts.back().CostMax = 250.5;
        assessment->TaskImpacts.back().DurMax = 2 * Day();
      }
    }
    for (const int finish : {10, 5, 20}) {
      auto action = std::make_unique<CRiskMitigationAction>(*risk);
      action->Description = "Act " + std::to_string(finish);
      action->FinishDate = CAnyDate(kDataDate + finish * Day(), true, Doc().GetDates());
      action->MitigationCost = finish * 100.5;
      risk->Actions.push_back(std::move(action));  // not in finish order on purpose
    }
    CRiskUserField area(&definitions_[0], "");
    area.SetValueFromText("North", Doc());
    risk->UserFieldValues.insert_or_assign(definitions_[0].ID, area);
    // Scores are worked out before the snapshots are taken, so the snapshots hold scored values.
    risk->RecalculateScores();
    // The days are out of order, so the history has to sort itself. The title names the day to
    // tell the snapshots apart, and the risk itself ends with the title of day 2, the last one
    // set.
    for (const int day : {3, 1, 2}) {
      SetDataDay(day);
      risk->Title = "Risk " + id + " on day " + std::to_string(day);
      risk->TakeSnapshot();
    }
    // The data date belongs to the plan and not to the risk, so it is put back before the next
    // risk is made.
    SetDataDay(0);
    return risk;
  }

  // Writes the risks as the register does: the last first, each before the
  // others, so the section lists them in order.
  std::string WriteSection(const RiskList& risks) {
    CXmlDocumentWrapper xml;
    CXmlNodeWrapper riskRegister = CreateRiskRegisterRoot(xml, "1");
    CXmlNodeWrapper section = riskRegister.InsertChildElement(0, "Risks");
    for (auto it = risks.rbegin(); it != risks.rend(); ++it) (*it)->WriteXml(section, true, &definitions_, true);
    return xml.GetXml();
  }

  // A text without a `Risks` section gives an empty list. The same definitions are passed as for
  // writing, since the values are matched to them by ID.
  RiskList ReadSection(const std::string& text) {
    CXmlDocumentWrapper xml;
    EXPECT_TRUE(xml.LoadXml(text));
    const CXmlNodeWrapper section = FindRiskRegisterElement(xml).FindNode("Risks");
    RiskList risks;
    for (int i = 0; section.IsValid() && i < section.GetChildCount(); ++i) {
      risks.push_back(std::make_unique<CQualitativeRisk>(context_, section.GetChildAt(i), &definitions_));
    }
    return risks;
  }

  // Needs xmllint on the machine: if it cannot be started, the test fails and is not skipped. The
  // text is loaded and saved through the wrapper, so xmllint sees a file as the wrapper writes it.
  // Each call overwrites the previous file.
  int SchemaCheck(const std::string& text) {
    const std::filesystem::path file = temp_.path() / "risks.xml";
    CXmlDocumentWrapper xml;
    EXPECT_TRUE(xml.LoadXml(text));
    EXPECT_TRUE(xml.Save(file));
    const std::filesystem::path schema = BuildProgramFolder() / std::string(kRiskRegisterSchemaFile);
    const OutsideProgramResult check =
        RunOutsideProgram("xmllint", {"--noout", "--schema", schema.string(), file.string()}, std::chrono::seconds{30});
    EXPECT_TRUE(check.started) << check.error;
    EXPECT_EQ(check.exitCode, 0) << check.error;
    return check.exitCode;
  }

  static std::vector<std::string> ChildNames(const CXmlNodeWrapper& element) {
    std::vector<std::string> names;
    for (int i = 0; i < element.GetChildCount(); ++i) names.push_back(element.GetChildAt(i).GetBaseName());
    return names;
  }

  UserFieldDefinitions definitions_;
  TempDir temp_;
};

TEST_F(RiskRegisterXmlTest, RiskElementHoldsItsChildrenInOrder) {
  // The list is filled by a lambda because a braced list would have to copy its elements, and
  // unique_ptr cannot be copied.
  const RiskList risks = [&] {
    RiskList list;
    list.push_back(MakeFullRisk("R1"));
    return list;
  }();
  CXmlDocumentWrapper xml;
  ASSERT_TRUE(xml.LoadXml(WriteSection(risks)));
  const CXmlNodeWrapper risk = FindRiskRegisterElement(xml).FindNode("Risks/Risk");
  // The whole sequence is compared, so a new, missing or moved child fails here. Change it
  // together with the register schema, against which the same output is checked.
  const std::vector<std::string> expected = {
      "Historys", "UserFieldValues", "Post-mitigation", "Pre-mitigation", "ID", "Type", "Title", "Manageability",
      "Proximity", "StartDate", "EndDate", "Exposure", "Mitigation", "ResponseTitle", "ResponseTotalCost",
      "ResponseHasActions", "ResponseActions", "Notes", "Owner", "Description", "Cause", "Effect", "RBS", "RBSGUID",
      "Status", "Quantifiable", "Quantified", "Publish"};
  EXPECT_EQ(ChildNames(risk), expected);
  EXPECT_EQ(risk.GetAttribute("IsVisible"), "true");
  // Line ends are written as a visible mark, because an XML parser turns a carriage return and
  // line feed into a line feed alone.
  EXPECT_EQ(risk.GetChildText("Description"), "line one<CRLF>line two");
  EXPECT_EQ(risk.GetChildText("Pre-mitigation/Quantitative/Probability"), "37.8");
  // The file lists snapshots newest first, each as `RiskHistory` then `AuditDate`.
  const CXmlNodeWrapper history = risk.FindNode("Historys/History");
  EXPECT_EQ(ChildNames(history), (std::vector<std::string>{"RiskHistory", "AuditDate"}));
  // The first entry is the snapshot of the latest data date, although it was the first one taken.
  EXPECT_NE(history.GetChildText("RiskHistory/Title").find("day 3"), std::string::npos);
  const CXmlNodeWrapper snapshot = history.FindNode("RiskHistory");
  // A snapshot uses the same element as a risk, but is marked as not visible and leaves out its
  // own history, the actions and the publish state, so snapshots do not nest.
  EXPECT_EQ(snapshot.GetAttribute("IsVisible"), "false");
  for (const char* absent : {"Historys", "ResponseActions", "Publish"}) {
    EXPECT_FALSE(snapshot.FindNode(absent).IsValid()) << absent;
  }
}

TEST_F(RiskRegisterXmlTest, SectionReadsBackRescoresAndWritesTheSameFile) {
  // The impacts of the risks name A and B, so with these tasks in the plan they count in the means
  // and scores.
  AddTask("A", 4);
  AddTask("B", 6);
  RiskList risks;
  for (const char* id : {"R1", "R2", "R3"}) risks.push_back(MakeFullRisk(id));
  // Reading derives the publish state, the scored grid positions and the
  // total of a response with actions; from then on the file stays the same.
  const std::string first = WriteSection(risks);
  EXPECT_EQ(SchemaCheck(first), 0);
  RiskList back = ReadSection(first);
  ASSERT_EQ(back.size(), 3U);
  for (const auto& risk : back) risk->RecalculateScores();
  const std::string second = WriteSection(back);
  EXPECT_EQ(SchemaCheck(second), 0);
  // The first text is not compared, as it was written before the derived values were settled. The
  // second must be reproduced exactly, and the next line repeats this over two rounds to catch
  // values that drift a little each time.
  EXPECT_EQ(WriteSection(ReadSection(second)), second);
  EXPECT_EQ(WriteSection(ReadSection(WriteSection(ReadSection(second)))), second);

  const CQualitativeRisk& risk = *back[0];
  EXPECT_EQ(risk.ID, "R1");
  EXPECT_EQ(risk.PreMitigation.GetTaskIdsText(), "B,A");
  EXPECT_EQ(risk.PreMitigation.ProbabilityPercent, 37.8);
  EXPECT_EQ(risk.PostMitigation.ProbabilityPercent, -1.0);
  ASSERT_EQ(risk.Actions.size(), 3U);
  // Actions keep the order in which they were added, so the one finishing on day 10 stays before
  // that of day 5.
  EXPECT_EQ(risk.Actions[0]->Description, "Act 10");
  EXPECT_EQ(risk.Actions[2]->MitigationCost, 2010.0);
  // The total is 1005 + 502.5 + 2010 = 3517.5, taken from the actions.
  EXPECT_EQ(risk.ResponseTotalCost, risk.SumActionCosts());
  EXPECT_EQ(risk.Description, "line one\r\nline two");
  EXPECT_EQ(risk.PublishState, kPublishNone);
  ASSERT_EQ(risk.History.size(), 3U);
  // In memory the oldest snapshot comes first, the reverse of the file.
  EXPECT_EQ(risk.History[0]->Title, "Risk R1 on day 1");
  EXPECT_EQ(risk.History[2]->Title, "Risk R1 on day 3");
  // The snapshots must point to the newly read risk; a pointer to the earlier one would dangle
  // once that is gone.
  EXPECT_EQ(risk.History[0]->OwnerRisk, back[0].get());
  // Snapshots keep their user field values through a reload.
  ASSERT_EQ(risk.History[1]->UserFieldValues.count(definitions_[0].ID), 1U);
  EXPECT_EQ(risk.History[1]->UserFieldValues.at(definitions_[0].ID).GetValueText(), "North");
  EXPECT_EQ(risk.UserFieldValues.at(definitions_[0].ID).GetValueText(), "North");
}

// The text passes through one reading first, so that it is in its settled form, and only then does
// the plan change to decimal commas. After that the same numbers must be read and the same text
// written, or a register would change with the plan's number format.
TEST_F(RiskRegisterXmlTest, CommaDecimalPlanReadsAPointFile) {
  RiskList risks;
  risks.push_back(MakeFullRisk("R1"));
  const std::string written = WriteSection(ReadSection(WriteSection(risks)));
  plan_.UseCommaDecimals();
  const RiskList back = ReadSection(written);
  // The second action finishes on day 5 and costs 5 * 100.5 = 502.5.
  EXPECT_EQ(back[0]->Actions[1]->MitigationCost, 502.5);
  EXPECT_EQ(back[0]->Exposure, 12.75);
  EXPECT_EQ(back[0]->PreMitigation.TaskImpacts[0].CostMax, 250.5);
  EXPECT_EQ(WriteSection(back), written);
}

TEST_F(RiskRegisterXmlTest, SnapshotsOfOneDataDateMergeAndStandInDateOrder) {
  CQualitativeRisk risk(context_);
  // The data date does not move between these snapshots, so each replaces the one before and
  // "three" is left.
  for (const char* title : {"one", "two", "three"}) {
    risk.Title = title;
    risk.TakeSnapshot();
  }
  ASSERT_EQ(risk.History.size(), 1U);
  EXPECT_EQ(risk.History[0]->Title, "three");
  EXPECT_TRUE(risk.History[0]->Notes.empty());
  // One day later is a new data date, so this snapshot is added and the earlier one remains the
  // first item.
  SetDataDay(1);
  risk.TakeSnapshot();
  ASSERT_EQ(risk.History.size(), 2U);
  EXPECT_EQ(risk.GetFirstHistoryItem(), risk.History[0].get());

  CQualitativeRisk dated(context_);
  const CBrenmoDoc& doc = Doc();
  // March, January and February are added in that order and must end up sorted by date. The month
  // serves as the title, which makes the order easy to read off.
  for (const auto& [month, day] : {std::pair{3, 5}, std::pair{1, 10}, std::pair{2, 1}}) {
    auto snapshot = std::make_unique<CRiskAuditItem>(context_, nullptr);
    snapshot->AuditDate = CAnyDate(2024, month, day, false, doc.GetDates());
    snapshot->Title = std::to_string(month);
    dated.AddHistoryItem(std::move(snapshot));
  }
  std::vector<std::string> order;
  for (const auto& item : dated.History) order.push_back(item->Title);
  EXPECT_EQ(order, (std::vector<std::string>{"1", "2", "3"}));
  CXmlDocumentWrapper xml;
  xml.LoadXml("<Risks/>");
  CXmlNodeWrapper parent = xml.GetRoot();
  dated.WriteXml(parent, true, nullptr, true);
  const CXmlNodeWrapper histories = parent.FindNode("Risk/Historys");
  ASSERT_EQ(histories.GetChildCount(), 3);
  // The file turns the order round again, with March first, and writes the dates as year, month
  // and day whatever order they were added in.
  EXPECT_EQ(histories.GetChildAt(0).GetChildText("AuditDate"), "2024-03-05");
  EXPECT_EQ(histories.GetChildAt(2).GetChildText("AuditDate"), "2024-01-10");
}

// Reading follows the same rule as taking snapshots: one per date, and the later entry replaces
// the earlier. The snapshots here have no ID of their own and receive that of the risk they belong
// to.
TEST_F(RiskRegisterXmlTest, TwoHistoriesOfOneDateLeaveTheLastRead) {
  CXmlDocumentWrapper xml;
  xml.LoadXml("<Risk><ID>R1</ID><Historys>"
              "<History><RiskHistory><Title>first</Title></RiskHistory><AuditDate>2024-02-01</AuditDate></History>"
              "<History><RiskHistory><Title>second</Title></RiskHistory><AuditDate>2024-02-01</AuditDate></History>"
              "</Historys></Risk>");
  const CQualitativeRisk risk(context_, xml.GetRoot(), nullptr);
  ASSERT_EQ(risk.History.size(), 1U);
  EXPECT_EQ(risk.History[0]->Title, "second");
  EXPECT_EQ(risk.History[0]->ID, "R1");
}

// History and actions inside a snapshot are ignored on reading, which matches what is written and
// keeps a file with nested snapshots from building a tree of them.
TEST_F(RiskRegisterXmlTest, SnapshotElementCarriesNoHistoryOrActions) {
  CXmlDocumentWrapper xml;
  xml.LoadXml("<Risk><ID>R1</ID><Historys><History><RiskHistory><Title>snap</Title><Historys><History>"
              "<RiskHistory/><AuditDate>2024-01-01</AuditDate></History></Historys><ResponseActions>"
              "<ResponseAction/></ResponseActions></RiskHistory><AuditDate>2024-02-01</AuditDate></History>"
              "</Historys></Risk>");
  const CQualitativeRisk risk(context_, xml.GetRoot(), nullptr);
  ASSERT_EQ(risk.History.size(), 1U);
  EXPECT_TRUE(risk.History[0]->History.empty());
  EXPECT_TRUE(risk.History[0]->Actions.empty());
}

// Unknown words do not make the reading fail: the type becomes a threat, the status proposed and
// the response accept. A value whose field ID is not among the definitions is dropped. A missing
// Quantified or Quantifiable counts as true.
TEST_F(RiskRegisterXmlTest, BareElementTakesTheDefaults) {
  CXmlDocumentWrapper xml;
  xml.LoadXml("<Risk><ID>R5</ID><Type>nonsense</Type><Status>half open</Status><Mitigation>zzz</Mitigation>"
              "<StartDate>not a date</StartDate><UserFieldValues><UserFieldValue ID='nobody'><Name>X</Name>"
              "<Value>1</Value></UserFieldValue></UserFieldValues></Risk>");
  const CQualitativeRisk risk(context_, xml.GetRoot(), &definitions_);
  EXPECT_EQ(risk.ID, "R5");
  EXPECT_TRUE(risk.Quantified);
  EXPECT_TRUE(risk.Quantifiable);
  EXPECT_EQ(risk.Type, kRiskThreat);
  EXPECT_EQ(risk.Status, kRiskProposed);
  EXPECT_EQ(risk.Response, kResponseAccept);
  // Either outcome is accepted for a text that is no date, as long as no usable date comes from
  // it.
  EXPECT_TRUE(risk.StartDate.IsBlank() || !risk.StartDate.IsValid());
  EXPECT_TRUE(risk.UserFieldValues.empty());
  EXPECT_EQ(risk.Owner, "");
  EXPECT_EQ(risk.PublishState, kPublishNone);
  // Every impact type of the scheme is there after reading.
  EXPECT_EQ(risk.PreMitigation.ImpactLevels.size(), scheme_.impactTypes.size());
}

TEST_F(RiskRegisterXmlTest, DateUserFieldsKeepTheirDates) {
  CQualitativeRisk risk(context_);
  CRiskUserField due(&definitions_[1], "");
  // The text is made by the plan's own date format, so the test does not depend on how that format
  // is set.
  due.SetValueFromText(Doc().FormatDate(kDataDate + 5 * Day(), true), Doc());
  // Without this check two empty texts would compare as equal at the end, and a date that was
  // never understood would pass.
  ASSERT_FALSE(due.GetValueText().empty());
  risk.UserFieldValues.insert_or_assign(definitions_[1].ID, due);
  CXmlDocumentWrapper xml;
  xml.LoadXml("<Risks/>");
  CXmlNodeWrapper parent = xml.GetRoot();
  risk.WriteXml(parent, true, &definitions_, true);
  const CQualitativeRisk back(context_, parent.GetChildAt(0), &definitions_);
  ASSERT_EQ(back.UserFieldValues.count(definitions_[1].ID), 1U);
  EXPECT_EQ(back.UserFieldValues.at(definitions_[1].ID).GetValueText(), due.GetValueText());
}

}  // namespace
}  // namespace quel
