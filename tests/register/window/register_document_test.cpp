// The register document in the plan: its order and content, saving and
// its side effects, reading back, bad input and the schema.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "document/files/native/plan_file_parts.h"
#include "model/records/plan_records.h"
#include "model/records/task_record.h"
#include "platform/outside_program.h"
#include "platform/xml/xml_document_wrapper.h"
#include "platform/xml/xml_error.h"
#include "platform/xml/xml_node_wrapper.h"
#include "register/string_ids.h"
#include "tests/register/window/register_window_fixture.h"
#include "tests/support/program_folder.h"
#include "tests/support/temp_config_dir.h"

namespace quel {
namespace {

// Saves registers through the window, parses the text stored in the plan and checks its structure,
// its values, its validity and what a newly opened window reads from it. A typical test prepares
// the plan, opens and edits the window, calls SaveRegister, then fetches the result with
// StoredDocument and StoredSection and hands it to xmllint through SchemaExitCode. Other tests put
// their own text into the plan, or make building or validation fail, and check what stays stored
// and what is shown. The plan is shared state: what one window stores is what the next
// OpenRegister in the same test reads.
std::vector<std::string> RegisterChildNames(const CXmlNodeWrapper& element) {
  std::vector<std::string> names;
  for (int i = 0; i < element.GetChildCount(); ++i) names.push_back(element.GetChildAt(i).GetBaseName());
  return names;
}

class RegisterDocumentTest : public RegisterWindowTest {
 protected:
  RegisterDocumentTest() { SkipLoadOptions(); }

  // The stored register document, parsed.
  CXmlDocumentWrapper StoredDocument() {
    CXmlDocumentWrapper xml;
    EXPECT_TRUE(xml.LoadXml(PlanText(kRiskRegisterPlanData)));
    return xml;
  }
  // Searches below the register element, so it cannot find PlanData, which is that element's
  // sibling; tests reach PlanData through the root.
  CXmlNodeWrapper StoredSection(CXmlDocumentWrapper& xml, std::string_view name) {
    return FindRiskRegisterElement(xml).FindNode(name);
  }
  // Expects exit code 0 itself, which is how xmllint reports a valid document, so callers can
  // ignore the result. A test that wants a refusal has to run xmllint directly instead.
  int SchemaExitCode(const std::string& text) {
    const std::filesystem::path file = temp_.path() / "register.xml";
    CXmlDocumentWrapper xml;
    EXPECT_TRUE(xml.LoadXml(text));
    EXPECT_TRUE(xml.Save(file));
    const std::filesystem::path schema = BuildProgramFolder() / std::string(kRiskRegisterSchemaFile);
    // The time limit keeps a hanging xmllint from blocking the test run. A program that could not
    // start is reported through started, apart from the exit code.
    const OutsideProgramResult check =
        RunOutsideProgram("xmllint", {"--noout", "--schema", schema.string(), file.string()}, std::chrono::seconds{30});
    EXPECT_TRUE(check.started) << check.error;
    EXPECT_EQ(check.exitCode, 0) << check.error << text;
    return check.exitCode;
  }
  // Returns void because ASSERT_TRUE needs that. A failed assertion leaves this helper only, and
  // the calling test goes on.
  void AddTask(const char* id, int type, double actual, double remaining) {
    // Works on a copy of the default task, so the fields not set here keep the plan's defaults and
    // the default task itself stays unchanged.
    CTask task = Doc().GetRecords().GetDefaultTask();
    task.ID = id;
    task.TaskType = type;
    task.ActualCost = actual;
    task.RemainingCost = remaining;
    ASSERT_TRUE(Doc().AppendTask(task, false));
  }

  // Holds the files given to xmllint, and serves as the program folder in the test with a schema
  // that cannot match.
  TempDir temp_;
};

TEST_F(RegisterDocumentTest, AnEmptyRegisterWritesEmptyRisksAndTheFiveStandardBreakdownEntries) {
  auto dlg = OpenRegister();
  ASSERT_TRUE(dlg->SaveRegister());
  CXmlDocumentWrapper xml = StoredDocument();
  const CXmlNodeWrapper root = xml.GetRoot();
  EXPECT_EQ(root.GetBaseName(), "Quellarion");
  EXPECT_EQ(RegisterChildNames(root), (std::vector<std::string>{"RiskRegister", "PlanData"}));
  EXPECT_EQ(root.GetAttribute("Version"), kProgramVersionText);
  EXPECT_EQ(RegisterChildNames(FindRiskRegisterElement(xml)),
            (std::vector<std::string>{"Risks", "Options", "PID", "UserFieldDefinitions", "RBS", "SourceProjectID"}));
  EXPECT_EQ(StoredSection(xml, "Risks").GetChildCount(), 0);
  std::vector<std::string> rbs;
  const CXmlNodeWrapper items = StoredSection(xml, "RBS");
  for (int i = 0; i < items.GetChildCount(); ++i) rbs.push_back(items.GetChildAt(i).GetChildText("RBSDescription"));
  EXPECT_EQ(rbs, (std::vector<std::string>{"Political", "Organizational", "Commercial", "Environmental", "Technical"}));
  const CXmlNodeWrapper fields = StoredSection(xml, "UserFieldDefinitions");
  // Six children: the five field definitions, with the tab name last. The order is part of the
  // check, since the comparison is by position.
  EXPECT_EQ(RegisterChildNames(fields), (std::vector<std::string>{"UserFieldDefinition", "UserFieldDefinition",
                                                                  "UserFieldDefinition", "UserFieldDefinition",
                                                                  "UserFieldDefinition", "UserFieldTabName"}));
  EXPECT_EQ(fields.GetChildAt(0).GetChildText("Name"), "UserText1");
  EXPECT_EQ(fields.GetChildText("UserFieldTabName"), "User Defined");
  const CXmlNodeWrapper options = StoredSection(xml, "Options");
  // The first options are checked by position because the schema depends on it: an element put in
  // front of them makes xmllint refuse the document.
  EXPECT_EQ(options.GetChildAt(0).GetBaseName(), "IncludeRisksWithScore");
  EXPECT_EQ(options.GetChildAt(1).GetBaseName(), "HiddenColumns");
  SchemaExitCode(PlanText(kRiskRegisterPlanData));
}

TEST_F(RegisterDocumentTest, VisibleRisksComeInRowOrderThenHiddenOnesInReverseRegisterOrder) {
  auto dlg = OpenRegister();
  for (const char* id : {"A", "B", "C", "D", "E"}) dlg->AddRisk(id);
  // B and D are hidden in register order B, D, and the reversal writes them as D, B after the
  // visible A, C, E. With a single hidden risk the reversal would go unnoticed.
  dlg->DeleteRisk(*dlg->FindRisk("B"), true, false, false);
  dlg->DeleteRisk(*dlg->FindRisk("D"), true, false, false);
  ASSERT_TRUE(dlg->SaveRegister());
  CXmlDocumentWrapper xml = StoredDocument();
  const CXmlNodeWrapper risks = StoredSection(xml, "Risks");
  std::vector<std::string> order;
  for (int i = 0; i < risks.GetChildCount(); ++i)
    order.push_back(risks.GetChildAt(i).GetAttribute("ID") + ":" + risks.GetChildAt(i).GetAttribute("IsVisible"));
  EXPECT_EQ(order, (std::vector<std::string>{"A:true", "C:true", "E:true", "D:false", "B:false"}));
  SchemaExitCode(PlanText(kRiskRegisterPlanData));

  // Read back: the document's order, deleted risks still deleted.
  auto reopened = OpenRegister();
  // Reading does not restore the order before the save: the list was A, B, C, D, E and comes back
  // as A, C, E, D, B.
  std::vector<std::string> read;
  for (const auto& risk : reopened->m_listRisks) read.push_back(risk->ID);
  EXPECT_EQ(read, (std::vector<std::string>{"A", "C", "E", "D", "B"}));
  EXPECT_EQ(reopened->FindRisk("D")->Status, kRiskDeleted);
}

TEST_F(RegisterDocumentTest, PlanDataCountsEveryTaskButCostsLeaveOutSummaryAndMonitorTasks) {
  // Costs count N and F only: actual 10 + 1 = 11, remaining 5 + 2 = 7, total 18. The large amounts
  // of S and M would show at once if either slipped into a sum, while the task count still
  // includes both.
  AddTask("N", kTaskNormal, 10.0, 5.0);
  AddTask("S", kTaskSummary, 100.0, 100.0);
  AddTask("M", kTaskMonitor, 1000.0, 1000.0);
  AddTask("F", kTaskNormal, 1.0, 2.0);
  Doc().GetTask(0)->ActualStart = Doc().PlanInfo().TimeNow;
  // F gets a start as well as a finish and must count as completed, not also as in progress. N has
  // a start alone and is the one task in progress.
  Doc().GetTask(3)->ActualStart = Doc().PlanInfo().TimeNow;
  Doc().GetTask(3)->ActualFinish = Doc().PlanInfo().TimeNow + 1;
  // The ampersand has to be escaped in the stored XML; the parsed text must give the plain title
  // back.
  Doc().PlanInfo().Title = "Bridge & tunnel";
  // Two decimals are set before saving because the costs are stored as formatted text, which is
  // why the checks expect 18.00 and not 18.
  Doc().GetNumberFormat().SetCostDecimals(2);
  auto dlg = OpenRegister();
  ASSERT_TRUE(dlg->SaveRegister());
  CXmlDocumentWrapper xml = StoredDocument();
  const CXmlNodeWrapper data = xml.GetRoot().FindNode("PlanData");
  EXPECT_EQ(data.GetChildText("TotalTaskCount"), "4");
  EXPECT_EQ(data.GetChildText("InProgressTaskCount"), "1");
  EXPECT_EQ(data.GetChildText("CompletedTaskCount"), "1");
  EXPECT_EQ(data.GetChildText("TotalCost"), "18.00");
  EXPECT_EQ(data.GetChildText("ActualCostToDate"), "11.00");
  EXPECT_EQ(data.GetChildText("RemainingCost"), "7.00");
  EXPECT_EQ(data.GetChildText("PrefCurrencySymbol"), "$");
  // The currency symbol stands in front here, and the element for a trailing symbol is left out
  // altogether, not written empty.
  EXPECT_FALSE(data.FindNode("SuffCurrencySymbol").IsValid());
  EXPECT_EQ(data.GetChildText("Title"), "Bridge & tunnel");
  EXPECT_FALSE(data.FindNode("TimeNow").GetAttribute("INTVAL").empty());
  SchemaExitCode(PlanText(kRiskRegisterPlanData));
}

TEST_F(RegisterDocumentTest, TheRegisterReadBackEqualsTheOneWritten) {
  auto dlg = OpenRegister();
  CQualitativeRisk& risk = dlg->AddRisk("R-1");
  risk.Title = "Supplier late";
  risk.Owner = "Ann";
  risk.RBS = "Technical";
  risk.Status = kRiskOpen;
  dlg->AddRisk("R-2").Type = kRiskOpportunity;
  // A window without stored options has shape 3 and a maximum of 2.0, so 1 and 1.25 can come back
  // only if they were written and read.
  dlg->m_Options.DefaultShape = 1;
  dlg->m_Options.MaxVHValue = 1.25;
  dlg->m_Options.rgbThreat = 0x123456;
  dlg->m_strUserTabName = "Ours";
  dlg->m_listUserFields[0].Name = "Area";
  // The third argument is the parent's id. The entry hangs below the standard entry Technical,
  // which gives six entries after reading and the path Technical.Design.
  dlg->m_listRBS.push_back(std::make_unique<CRiskRBS>("g-1", "Design", "Technical"));
  dlg->m_PID.SetMatrixScore(2, 3, 77);
  dlg->m_Columns.ColumnStates["3-Title"] = "hide";
  ASSERT_TRUE(dlg->SaveRegister());

  auto reopened = OpenRegister();
  ASSERT_EQ(reopened->m_listRisks.size(), 2u);
  EXPECT_EQ(reopened->m_listRisks[0]->Title, "Supplier late");
  EXPECT_EQ(reopened->m_listRisks[0]->Owner, "Ann");
  EXPECT_EQ(reopened->m_listRisks[1]->Type, kRiskOpportunity);
  EXPECT_EQ(reopened->m_Options, dlg->m_Options);
  EXPECT_EQ(reopened->m_strUserTabName, "Ours");
  ASSERT_EQ(reopened->m_listUserFields.size(), 5u);
  EXPECT_EQ(reopened->m_listUserFields[0].Name, "Area");
  // The id of a user field must survive along with its name, so reading may not hand out a new
  // one.
  EXPECT_EQ(reopened->m_listUserFields[0].ID, dlg->m_listUserFields[0].ID);
  ASSERT_EQ(reopened->m_listRBS.size(), 6u);
  EXPECT_EQ(reopened->GetRBSPath("g-1"), "Technical.Design");
  EXPECT_EQ(reopened->m_PID.GetMatrixScore(2, 3), 77);
  EXPECT_EQ(reopened->m_Columns.ColumnStates, dlg->m_Columns.ColumnStates);
  // Stored again and read again, the document stays as it is.
  ASSERT_TRUE(reopened->SaveRegister());
  // This text comes from the window that read the document. The next line opens another window on
  // it and saves again, so the comparison fails if reading and writing change anything between
  // those two saves.
  const std::string second = PlanText(kRiskRegisterPlanData);
  ASSERT_TRUE(OpenRegister()->SaveRegister());
  EXPECT_EQ(PlanText(kRiskRegisterPlanData), second);
}

TEST_F(RegisterDocumentTest, AnOlderFormWrittenBesideTheDocumentIsWhatOpens) {
  // Outside modules still write registers in the older form into plans:
  // that text is the newer register, and it is kept aside at the save.
  auto first = OpenRegister();
  first->AddRisk("KEEP");
  ASSERT_TRUE(first->SaveRegister());
  Doc().SetPlanDataValue(kRegisterOlderData, "Details", "Version", "2.2");
  auto dlg = OpenRegister();
  // KEEP exists only in the stored document, so its absence shows that the window opened the older
  // text instead of merging the two.
  EXPECT_EQ(dlg->FindRisk("KEEP"), nullptr);
  ASSERT_TRUE(dlg->OnReturnToPlan());
  // The save replaced the whole document with the register from the older form, so a risk that was
  // only in the earlier document is gone from it.
  EXPECT_EQ(PlanText(kRiskRegisterPlanData).find("ID=\"KEEP\""), std::string::npos);
  EXPECT_NE(PlanText(kRegisterOldData).find("Version=2.2"), std::string::npos);
}

TEST_F(RegisterDocumentTest, SavingMovesTheOlderFormAsideAndMarksThePlanModified) {
  Doc().GetPlanTexts().SetPlanData(kRegisterOlderData, "[Details]\r\nVersion=2.1b\r\n");
  // Changes the version inside the text set just above, from 2.1b to 2.2. The check after the save
  // looks for 2.2 and so proves that the latest text was moved aside.
  Doc().SetPlanDataValue(kRegisterOlderData, "Details", "Version", "2.2");
  auto dlg = OpenRegister();
  // Clears the mark left by the preparation, so that the check after the save does not pass
  // because of it.
  Doc().SetModifiedFlag(false);
  dlg->SetModified();
  ASSERT_TRUE(dlg->SaveRegister());
  EXPECT_TRUE(PlanText(kRegisterOlderData).empty());
  EXPECT_NE(PlanText(kRegisterOldData).find("Version=2.2"), std::string::npos);
  EXPECT_TRUE(Doc().IsModified());
  // The two marks are separate: after a successful save the window has nothing left to store,
  // while the plan now has to be written to its file.
  EXPECT_FALSE(dlg->IsModified());
  // The empty fallback makes a missing entry fail here, so the 3 must come from the plan's own
  // data.
  EXPECT_EQ(Doc().GetPlanDataValue(kRegisterExtraData, "RISKIDFORMAT", "RiskIDNumLen", ""), "3");
}

TEST_F(RegisterDocumentTest, ACommaDecimalPlanWritesADocumentTheSchemaTakes) {
  plan_.UseCommaDecimals();
  Doc().GetNumberFormat().SetCostDecimals(2);
  AddTask("N", kTaskNormal, 1234.5, 0.25);
  auto dlg = OpenRegister();
  dlg->AddRisk("A").Exposure = 12.5;
  dlg->m_Options.MaxVHValue = 1.5;
  ASSERT_TRUE(dlg->SaveRegister());
  CXmlDocumentWrapper xml = StoredDocument();
  // Numbers in the options keep the decimal point even though the plan uses a comma; the plan's
  // separator is stored only as information in PlanData. With 1,5 in the text the schema's number
  // types would refuse it.
  EXPECT_EQ(StoredSection(xml, "Options").GetChildText("MaxVHValue"), "1.5");
  EXPECT_EQ(xml.GetRoot().FindNode("PlanData").GetChildText("DecimalSeparator"), ",");
  SchemaExitCode(PlanText(kRiskRegisterPlanData));
  EXPECT_DOUBLE_EQ(OpenRegister()->m_Options.MaxVHValue, 1.5);
}

TEST_F(RegisterDocumentTest, TheSchemaRefusesADocumentOutOfOrder) {
  auto dlg = OpenRegister();
  ASSERT_TRUE(dlg->SaveRegister());
  CXmlDocumentWrapper xml = StoredDocument();
  CXmlNodeWrapper options = StoredSection(xml, "Options");
  // Puts MaxVHValue before IncludeRisksWithScore, which has to come first. The element is a known
  // one with a plain number, so the fault lies in where it stands.
  options.InsertChildElement(0, "MaxVHValue").SetText("2");
  const std::filesystem::path file = temp_.path() / "bad.xml";
  ASSERT_TRUE(xml.Save(file));
  const std::filesystem::path schema = BuildProgramFolder() / std::string(kRiskRegisterSchemaFile);
  const OutsideProgramResult check =
      RunOutsideProgram("xmllint", {"--noout", "--schema", schema.string(), file.string()}, std::chrono::seconds{30});
  // Must hold before the exit code is judged, or an xmllint that never ran could pass for a
  // refusal.
  ASSERT_TRUE(check.started) << check.error;
  EXPECT_NE(check.exitCode, 0);
}

// Fails the save from within: SaveRegister builds the document through the virtual WritePlanData,
// and the exception ends the build before anything is stored. Everything else is inherited, so the
// real error handling runs.
class FailingRegisterDlg final : public CRiskRegisterDlg {
 public:
  using CRiskRegisterDlg::CRiskRegisterDlg;
  void WritePlanData(CXmlNodeWrapper& /*root*/) override { throw XmlError("Out of memory."); }
};

TEST_F(RegisterDocumentTest, AFailedBuildKeepsTheStoredRegisterAndTheModifiedMark) {
  Doc().GetPlanTexts().SetPlanData(kRiskRegisterPlanData, "<kept/>");
  FailingRegisterDlg dlg(&Doc(), false);
  dlg.SetModified();
  // Cleared after the window was marked, so that a modified plan at the end could only come from
  // the failed save.
  Doc().SetModifiedFlag(false);
  EXPECT_FALSE(dlg.SaveRegister());
  EXPECT_EQ(PlanText(kRiskRegisterPlanData), "<kept/>");
  EXPECT_TRUE(dlg.IsModified());
  EXPECT_FALSE(Doc().IsModified());
  ASSERT_EQ(prompt_->Messages().size(), 1u);
  EXPECT_EQ(prompt_->Messages()[0].text, "There was an error saving to XML!!");
  // Closing asks, and a Yes that cannot store keeps the window open.
  dlg.SetWindow(&window_);
  // Yes makes OnClose try the save, which fails again. It then returns false, and the empty list
  // of ends shows that the window was not told to close.
  prompt_->Script(PromptResult::Yes);
  EXPECT_FALSE(dlg.OnClose());
  EXPECT_TRUE(window_.ends.empty());
}

// The name becomes the last part of the test's name, so it may hold only letters, digits and
// underscores. The text is stored in the plan unchanged.
struct BadRegisterCase {
  const char* name;
  const char* text;
};

// The document fixture already derives from a test class, so the parameter comes in through
// WithParamInterface, without a second test base.
class RegisterBadTextTest : public RegisterDocumentTest, public ::testing::WithParamInterface<BadRegisterCase> {};

TEST_P(RegisterBadTextTest, ReadsNothingSilentlyAndKeepsTheDefaults) {
  Doc().GetPlanTexts().SetPlanData(kRiskRegisterPlanData, GetParam().text);
  auto dlg = OpenRegister();
  EXPECT_TRUE(dlg->m_listRisks.empty());
  // Text that cannot be read as a register leaves the five standard entries in place, unlike a
  // readable register without a breakdown section, which empties the list.
  EXPECT_EQ(dlg->m_listRBS.size(), 5u);
  EXPECT_EQ(dlg->m_listUserFields.size(), 5u);
  EXPECT_EQ(dlg->m_Options, RR2Options());
  EXPECT_TRUE(prompt_->Messages().empty());
  // The text is not replaced until the user saves.
  EXPECT_EQ(PlanText(kRiskRegisterPlanData), GetParam().text);
}

// The texts fail at different stages: unclosed elements, well-formed XML without a register
// element, and text with no markup at all.
INSTANTIATE_TEST_SUITE_P(Cases, RegisterBadTextTest,
                         ::testing::Values(BadRegisterCase{"NotXml", "<qlrr:Quellarion><RiskRegister>"},
                                           BadRegisterCase{"NoRegisterElement", "<Quellarion><Risks/></Quellarion>"},
                                           BadRegisterCase{"PlainText", "risks: none"}),
                         [](const ::testing::TestParamInfo<BadRegisterCase>& param) { return std::string(param.param.name); });

TEST_F(RegisterDocumentTest, MissingSectionsKeepCurrentValuesButAMissingBreakdownEmptiesIt) {
  Doc().GetPlanTexts().SetPlanData(kRiskRegisterPlanData,
                                   "<q:Quellarion xmlns:q=\"urn:quellarion:riskregister\"><RiskRegister>"
                                   "<Risks><Risk ID=\"X\"><ID>X</ID><RBS>Technical</RBS></Risk></Risks>"
                                   "</RiskRegister></q:Quellarion>");
  auto dlg = OpenRegister();
  ASSERT_EQ(dlg->m_listRisks.size(), 1u);
  EXPECT_EQ(dlg->m_listUserFields.size(), 5u);
  EXPECT_EQ(dlg->m_Options.DefaultShape, 3);
  EXPECT_DOUBLE_EQ(dlg->m_Options.MaxVHValue, 2.0);
  // Only the entry made from the risk's text.
  ASSERT_EQ(dlg->m_listRBS.size(), 1u);
  EXPECT_EQ(dlg->m_listRBS[0]->description, "Technical");
}

TEST_F(RegisterDocumentTest, ASchemaFailureIsShownAndTheDocumentStoredAllTheSame) {
  std::filesystem::create_directories(temp_.path() / "RiskRegister");
  {
    // The block closes the stream, so the schema is completely on disk before the save reads it.
    std::ofstream schema(temp_.path() / "RiskRegister" / "RiskRegister.xsd");
    // Declares no element but Other, so a register whose root is Quellarion cannot validate,
    // whatever it contains.
    schema << "<xs:schema xmlns:xs=\"http://www.w3.org/2001/XMLSchema\" "
              "targetNamespace=\"urn:quellarion:riskregister\"><xs:element name=\"Other\"/></xs:schema>";
  }
  plan_.Context().m_strProgramFolder = temp_.path();
  // Switches validation on and returns the fallback for other keys, so the remaining settings keep
  // the values their callers ask for.
  plan_.Context().iniStringReader = [](std::string_view, std::string_view key, std::string_view fallback) {
    return key == "SchemaValidationOn" ? std::string("TRUE") : std::string(fallback);
  };
  auto dlg = OpenRegister();
  dlg->AddRisk("A");
  EXPECT_TRUE(dlg->SaveRegister());
  EXPECT_FALSE(prompt_->Messages().empty());
  // The space after Risk matters: it matches a risk with attributes, but neither Risks nor
  // RiskRegister, which an empty register would contain too.
  EXPECT_NE(PlanText(kRiskRegisterPlanData).find("<Risk "), std::string::npos);
}

}  // namespace
}  // namespace quel
