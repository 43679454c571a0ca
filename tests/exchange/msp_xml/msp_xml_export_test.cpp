// Writing a plan as Microsoft Project XML through the shipped style sheet,
// and reading it back with the default mappings.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <vector>
#include <string>

#include "document/files/file_prompt.h"
#include "exchange/xml/quellarion_xml_export.h"
#include "platform/xml/xml_document_wrapper.h"
#include "platform/xml/xml_node_list_wrapper.h"
#include "platform/xml/xml_node_wrapper.h"
#include "risk/risk.h"
#include "risk/risk_codes.h"
#include "scheduling/calendars/calendar_record.h"
#include "scheduling/calendars/plan_calendars.h"
#include "tests/exchange/msp_xml/msp_xml_import_fixture.h"

namespace quel {
namespace {

// Both fixtures below get their export helpers here, while Import, Plan, prompt_ and test_ come
// from MspXmlImportRun. A test therefore imports first and then hands the resulting plan to
// Export.
class MspXmlExport : public MspXmlImportRun {
 protected:
  // Writes the plan through the shipped sheet chosen in the style-sheet prompt.
  XmlPlanWriteResult Export(CBrenmoDoc& plan, const std::filesystem::path& target) {
    // The answer to the style-sheet prompt has to be queued before the writer asks for it. A test
    // that needs another sheet queues its own path and builds the writer itself.
    test_.Host().ScriptDialog((test_.Context().m_strProgramFolder / "Others" / "Microsoft Project XML.xsl").string(), 1);
    // The writer only gets a pointer to this prompt, so the prompt is declared first and outlives
    // it.
    CFilePrompt prompt(test_.Context(), test_.Host(), test_.Host().folders);
    CQuellarionXMLExport writer(plan, target, &prompt);
    return writer.GetResult();
  }
  // The exported file, read with the Project namespace as "msp".
  std::unique_ptr<CXmlDocumentWrapper> Exported(const std::filesystem::path& file) {
    // A failed Load is recorded with EXPECT, since ASSERT can't be used in a function that returns
    // a value. The caller gets a document either way.
    auto document = std::make_unique<CXmlDocumentWrapper>(&test_.Context());
    EXPECT_TRUE(document->Load(file.string()));
    // XPath 1.0 has no default namespace: an unprefixed name matches only elements in no
    // namespace. Without this binding a path such as /msp:Project could not be resolved.
    document->SetNamespaces("xmlns:msp='http://schemas.microsoft.com/project'");
    return document;
  }
  // Asks the external xmllint tool, so a machine without it gives false as well. Its error output
  // is discarded and only the exit status counts.
  static bool WellFormed(const std::filesystem::path& file) {
    return std::system(("xmllint --noout --nonet '" + file.string() + "' 2>/dev/null").c_str()) == 0;
  }
  std::string Text(CXmlDocumentWrapper& document, const std::string& path) {
    const CXmlNodeWrapper node = document.GetRoot().FindNode(path);
    return node.IsValid() ? node.GetText() : std::string("<none>");
  }
};

TEST_F(MspXmlExport, AnImportedPlanWritesProjectXml) {
  MspGeneratedProject project = MakeSmallMspProject();
  // The name holds all three characters that need escaping in XML text, so it has to survive the
  // generator, the import and the style sheet.
  project.tasks[4].name = "R&D <phase 2>";
  prompt_->ScriptChoice({0});
  ASSERT_NE(Import(WriteMspProjectXml(project)), 0);
  // Set on the imported plan, not in the generated file, so the writer meets a value that did not
  // come through the import.
  Plan().GetTask(TaskIndex("6"))->ConstraintType = 9;
  const std::filesystem::path out = test_.Files() / "out.xml";
  ASSERT_EQ(Export(Plan(), out), XmlPlanWriteResult::Written);
  EXPECT_TRUE(WellFormed(out));
  auto xml = Exported(out);
  // Tasks are picked by name, not position. A predicate compares decoded text, so 'R&D <phase 2>'
  // stands in the path unescaped.
  const std::string task = "/msp:Project/msp:Tasks/msp:Task";
  struct Case {
    std::string path;
    std::string value;
  };
  // Expected values follow from the 480-minute day: PT16H0M0S is two days, PT64H0M0S is eight, and
  // a LinkLag of 9600 tenths of a minute is 960 minutes, or two days. DayType 7 is Saturday, which
  // tells "Six Day" from "Standard"; DayType 0 marks an exception that carries its own dates.
  for (const Case& c : std::vector<Case>{
           {"/msp:Project/msp:SaveVersion", "12"},
           {"/msp:Project/msp:MinutesPerDay", "480"},
           {task + "[msp:Name='Phase']/msp:OutlineNumber", "1"},
           {task + "[msp:Name='Phase']/msp:Summary", "1"},
           {task + "[msp:Name='Stage']/msp:OutlineNumber", "1.1"},
           {task + "[msp:Name='Stage']/msp:Summary", "1"},
           {task + "[msp:Name='Dig']/msp:OutlineNumber", "1.1.1"},
           {task + "[msp:Name='Dig']/msp:OutlineLevel", "3"},
           {task + "[msp:Name='Dig']/msp:Summary", "0"},
           {task + "[msp:Name='Dig']/msp:Duration", "PT16H0M0S"},
           {task + "[msp:Name='Dig']/msp:ExtendedAttribute[msp:FieldID='188743731']/msp:Value", "3"},
           {task + "[msp:Name='Dig']/msp:ExtendedAttribute[msp:FieldID='188743785']/msp:Value", "PT64H0M0S"},
           {task + "[msp:Name='Pour']/msp:PredecessorLink/msp:Type", "1"},
           {task + "[msp:Name='Pour']/msp:PredecessorLink/msp:LinkLag", "9600"},
           {task + "[msp:Name='R&D <phase 2>']/msp:ConstraintType", "4"},
           {task + "[msp:Name='R&D <phase 2>']/msp:ConstraintDate", "2024-03-25T09:00:00"},
           {task + "[msp:Name='Sign']/msp:ConstraintType", "1"},
           {task + "[msp:Name='Sign']/msp:ConstraintDate", "<none>"},
           {"/msp:Project/msp:Calendars/msp:Calendar[msp:Name='Six Day']/msp:WeekDays/msp:WeekDay[msp:DayType=7]/msp:DayWorking", "1"},
           {"/msp:Project/msp:Calendars/msp:Calendar[msp:Name='Standard']/msp:WeekDays/msp:WeekDay[msp:DayType=7]/msp:DayWorking", "0"},
           {"/msp:Project/msp:Calendars/msp:Calendar[msp:Name='Six Day']/msp:WeekDays/msp:WeekDay[msp:DayType=0]/msp:TimePeriod/msp:FromDate", "2024-03-27T00:00:00"},
           {"/msp:Project/msp:Resources/msp:Resource/msp:Name", "CREW"},
           {"/msp:Project/msp:Assignments/msp:Assignment/msp:Units", "1"},
       })
    EXPECT_EQ(Text(*xml, c.path), c.value) << c.path;
  EXPECT_TRUE(xml->GetRoot().FindNode("/msp:Project").IsValid()) << "the root in the Project namespace";
}

// The plan read back from its own export, with the default mappings.
class MspXmlRoundTrip : public MspXmlExport {
 protected:
  // The fatal assertion ends SetUp early and keeps the test body from running, so source_ is set
  // whenever a test uses it.
  void SetUp() override {
    prompt_->ScriptChoice({0});
    ASSERT_NE(Import(WriteMspProjectXml(MakeSmallMspProject())), 0);
    // source_ stays on this first plan while Plan() moves on to the result of the latest import.
    // The comparisons below depend on the two being different plans.
    source_ = &Plan();
  }
  // Exports source_ as it stands at the call, so a test makes its changes to the source first. The
  // units question of the second import needs its own queued choice, because SetUp's was meant for
  // the first.
  CBrenmoDoc& ReadBack(const std::string& name = "back.xml") {
    const std::filesystem::path out = test_.Files() / name;
    EXPECT_EQ(Export(*source_, out), XmlPlanWriteResult::Written);
    prompt_->ScriptChoice({0});
    const std::string text = ReadImportTestFile(out);
    // The import gets a name of its own, "re-back.xml" for "back.xml", apart from the exported
    // file.
    EXPECT_NE(Import(text, "re-" + name), 0);
    return Plan();
  }
  // Returns the first match, so descriptions have to be unique within the plan. A miss records a
  // failure and gives index 0, which lets Named still return a reference as long as the plan has a
  // task.
  static int NamedIndex(const CBrenmoDoc& plan, const std::string& description) {
    for (int t = 0; t < plan.GetTaskCount(); ++t)
      if (plan.GetTask(t)->Description == description) return t;
    ADD_FAILURE() << description;
    return 0;
  }
  static const CTask& Named(const CBrenmoDoc& plan, const std::string& description) {
    return *plan.GetTask(NamedIndex(plan, description));
  }
  CBrenmoDoc* source_ = nullptr;
};

TEST_F(MspXmlRoundTrip, TasksLinksDatesCalendarsResourcesAndRisksComeBack) {
  CBrenmoDoc& back = ReadBack();
  ASSERT_EQ(back.GetTaskCount(), source_->GetTaskCount());
  for (int t = 0; t < source_->GetTaskCount(); ++t) {
    const CTask& before = *source_->GetTask(t);
    // Paired by description, so the test does not depend on the order in which tasks come back.
    const CTask& after = Named(back, before.Description);
    EXPECT_EQ(after.ID, before.ID);
    EXPECT_EQ(after.OriginalDuration, before.OriginalDuration) << before.Description;
    EXPECT_EQ(after.TaskType, before.TaskType) << before.Description;
    EXPECT_EQ(after.ConstraintType, before.ConstraintType) << before.Description;
    EXPECT_EQ(after.ConstraintDate, before.ConstraintDate) << before.Description;
    EXPECT_EQ(after.ActualStart, before.ActualStart) << before.Description;
    EXPECT_EQ(after.ActualFinish, before.ActualFinish) << before.Description;
    // Calendars are compared by name because the index of a calendar belongs to its own plan.
    EXPECT_EQ(back.GetCalendars().GetCalendar(after.Calendar)->Name,
              source_->GetCalendars().GetCalendar(before.Calendar)->Name);
    // A negative parent index means a task at the top level. It is turned into an empty
    // description so that both sides compare as text.
    const int parent = source_->GetParentTaskIndex(t);
    const int parentAfter = back.GetParentTaskIndex(NamedIndex(back, before.Description));
    EXPECT_EQ(parentAfter < 0 ? "" : back.GetTask(parentAfter)->Description,
              parent < 0 ? "" : source_->GetTask(parent)->Description);
    EXPECT_EQ(after.AssignmentCount, before.AssignmentCount) << before.Description;
  }
  // Each entry reads predecessor:type:lag. A finish-to-start link, type 1 in the file, shows as 2
  // here, and the lag is in days: "3:2:2 " is finish-to-start from task 3 with two days.
  EXPECT_EQ(Predecessors("4"), "3:2:2 ");
  EXPECT_EQ(Predecessors("5"), "3:3:0 4:0:0 ");
  EXPECT_EQ(Predecessors("6"), "5:1:0 ");
  EXPECT_GE(back.FindResourceById("CREW"), 0);
  const CTask& dig = Named(back, "Dig");
  // A negative index means the task has no risk, so the test stops here before using it to fetch
  // one.
  ASSERT_GE(dig.DurationRisk, 0);
  const CRisk& risk = *back.GetRisk(dig.DurationRisk);
  // The parameters are in days: the maximum of 8 is the PT64H0M0S the export test finds for the
  // same task, at 480 minutes a day.
  EXPECT_EQ(risk.Param(kRiskParamMin), 4);
  EXPECT_EQ(risk.Param(kRiskParamMostLikely), 5);
  EXPECT_EQ(risk.Param(kRiskParamMax), 8);
  const auto& holidays = back.GetCalendars().GetCalendar(dig.Calendar);
  EXPECT_EQ(holidays->Name, "Six Day");
}

TEST_F(MspXmlRoundTrip, TaskIdsBecomeTheFilesIds) {
  // Gives A10, A20 and so on. The export numbers tasks itself, so the plan's own IDs are gone
  // after the round trip and 1 to 6 are found instead.
  for (int t = 0; t < source_->GetTaskCount(); ++t) source_->GetTask(t)->ID = "A" + std::to_string(10 * (t + 1));
  CBrenmoDoc& back = ReadBack();
  for (const char* id : {"1", "2", "3", "4", "5", "6"}) EXPECT_NE(back.FindTaskById(id), nullptr) << id;
  EXPECT_EQ(back.FindTaskById("A10"), nullptr);
}

TEST_F(MspXmlRoundTrip, RisksOtherThanTrianglesAreNotCarried) {
  // The index is looked up before ReadBack, while the source is still the latest import.
  const int dig = TaskIndex("3");
  // Only the type changes and the parameters stay, so the type alone decides that the risk is left
  // out.
  source_->GetRisk(source_->GetTask(dig)->DurationRisk)->m_nType = kRiskTypeUniform;
  CBrenmoDoc& back = ReadBack();
  EXPECT_LT(Named(back, "Dig").DurationRisk, 0);
}

// The first file comes straight from the source, the second from a plan that has already been
// through a file. Anything lost or doubled on the way shows up as a different node count or a
// different field.
TEST_F(MspXmlRoundTrip, ASecondExportOfTheReadBackPlanIsTheSame) {
  const std::filesystem::path first = test_.Files() / "first.xml";
  ASSERT_EQ(Export(*source_, first), XmlPlanWriteResult::Written);
  CBrenmoDoc& back = ReadBack();
  const std::filesystem::path second = test_.Files() / "second.xml";
  ASSERT_EQ(Export(back, second), XmlPlanWriteResult::Written);
  auto a = Exported(first);
  auto b = Exported(second);
  for (const char* path : {"//msp:Task", "//msp:PredecessorLink", "//msp:Calendar", "//msp:WeekDay[msp:DayWorking=1]",
                           "//msp:TimePeriod"})
    EXPECT_EQ(a->GetRoot().SelectNodes(path).GetCount(), b->GetRoot().SelectNodes(path).GetCount()) << path;
  for (const char* field : {"msp:Name", "msp:OutlineNumber", "msp:Duration", "msp:ConstraintType"}) {
    // XPath positions start at 1, so this is the third Task element of the file, including a
    // project summary row if the sheet writes one.
    const std::string path = std::string("/msp:Project/msp:Tasks/msp:Task[3]/") + field;
    EXPECT_EQ(Text(*a, path), Text(*b, path)) << field;
  }
}

TEST_F(MspXmlRoundTrip, AFolderThatCannotBeWrittenGetsNoFile) {
  // A "folder" that is a file cannot hold the target, whoever runs the test.
  const std::filesystem::path folder = test_.WriteFile("not-a-folder", "x");
  const std::size_t before = prompt_->Messages().size();
  EXPECT_EQ(Export(*source_, folder / "plan.xml"), XmlPlanWriteResult::Failed);
  // A path below a regular file counts as not found, so exists gives false here and does not
  // throw.
  EXPECT_FALSE(std::filesystem::exists(folder / "plan.xml"));
  EXPECT_GT(prompt_->Messages().size(), before) << "the writer's message";
}

TEST_F(MspXmlRoundTrip, AFailingStyleSheetLeavesTheTargetAsItWas) {
  const std::filesystem::path target = test_.WriteFile("kept.xml", "<kept/>");
  const std::filesystem::path sheet = test_.WriteFile(
      "failing.xsl",
      "<xsl:stylesheet version=\"1.0\" xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\">"
      "<xsl:template match=\"/\"><xsl:message terminate=\"yes\">stop</xsl:message></xsl:template></xsl:stylesheet>");
  // Export is not used here because it would queue the shipped sheet. This sheet stops at the
  // document root through xsl:message with terminate="yes", so the transformation ends without a
  // result.
  test_.Host().ScriptDialog(sheet.string(), 1);
  CFilePrompt prompt(test_.Context(), test_.Host(), test_.Host().folders);
  CQuellarionXMLExport writer(*source_, target, &prompt);
  EXPECT_EQ(writer.GetResult(), XmlPlanWriteResult::Failed);
  // The old content shows that a failed transformation neither truncates nor replaces an existing
  // target.
  EXPECT_EQ(ReadImportTestFile(target), "<kept/>");
  // back() on an empty list is undefined, so the test stops here if no message came.
  ASSERT_FALSE(prompt_->Messages().empty());
  EXPECT_EQ(prompt_->Messages().back().text, "There was a problem with the xml transformation.");
}

TEST_F(MspXmlRoundTrip, TheStyleSheetPromptOpensInTheOthersFolder) {
  ASSERT_EQ(Export(*source_, test_.Files() / "any.xml"), XmlPlanWriteResult::Written);
  ASSERT_FALSE(test_.Host().requests.empty());
  // Compared as paths and not as strings, so a doubled separator makes no difference.
  EXPECT_EQ(std::filesystem::path(test_.Host().requests.back().initialFolder),
            test_.Context().m_strProgramFolder / "Others");
}

}  // namespace
}  // namespace quel
