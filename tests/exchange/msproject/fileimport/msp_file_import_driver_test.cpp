// A Microsoft Project file opened through the program's import: the stand-in
// Microsoft Project opens it hidden, the mappings are asked and the project
// is read into a new plan, which matches the plan the Project XML import
// makes of the same project.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "exchange/framework/import_reader_table.h"
#include "exchange/msproject/facade/msp_application.h"
#include "exchange/msproject/fileimport/msp_file_import_driver.h"
#include "exchange/msp_xml/msp_import_mappings.h"
#include "exchange/msp_xml/msp_mapping_pages.h"
#include "exchange/msproject/msp_plan_values.h"
#include "platform/automation/class_registry.h"
#include "platform/automation/ipc/create_object.h"
#include "tests/exchange/msproject/kept_progress_window.h"
#include "tests/exchange/msproject/msp_stand_in_run.h"
#include "tests/exchange/xer/xer_scripted_prompt.h"

namespace quel {
namespace {

class MspFileImportDriver : public MspStandInRun {
 protected:
  // The task IDs in plan order with their names, durations and logic
  // predecessors (in ID order). The object-model route pads IDs to six
  // digits, the Project XML route keeps them as the file has them.
  std::string PlanOutline() {
    const auto unpadded = [](const std::string& id) {
      const std::size_t first = id.find_first_not_of('0');
      return first == std::string::npos ? id : id.substr(first);
    };
    std::string text;
    for (int t = 0; t < Plan().GetTaskCount(); ++t) {
      const CTask& task = *Plan().GetTask(t);
      std::vector<std::string> links;
      for (int l = task.FirstLink; l < task.FirstLink + task.PredecessorCount; ++l) {
        const CLink& link = *Plan().GetLink(l);
        if (IsHierarchyLinkKind(link.Kind)) continue;
        links.push_back(unpadded(Plan().GetTask(link.Task)->ID) + ":" + std::to_string(link.Kind) + ":" +
                        std::to_string(link.Lag));
      }
      std::sort(links.begin(), links.end());
      text += unpadded(task.ID) + " " + task.Description + " " + std::to_string(task.OriginalDuration) + " [";
      for (const std::string& link : links) text += link + " ";
      text += "]\n";
    }
    return text;
  }

};

// Renamed custom fields are offered under the project's own name first.
TEST_F(MspFileImportDriver, OffersRenamedCustomFieldsUnderTheProjectsNames) {
  std::string content = WriteMspProjectXml(MakeSmallMspProject());
  content.insert(content.find("<Calendars>"),
                 "<ExtendedAttributes><ExtendedAttribute><FieldID>188743734</FieldID><FieldName>Text2</FieldName>"
                 "<Alias>Area</Alias></ExtendedAttribute></ExtendedAttributes>");
  ASSERT_NE(Import(content, "project.mpp"), 0);
  const std::string offered = GetMspCustomFields(Plan());
  EXPECT_EQ(offered.rfind("188743734#(Area) Text2|", 0), 0u) << offered;
  EXPECT_NE(offered.find("188743731#Text1|"), std::string::npos) << offered;
}

// Project XML files go through Microsoft Project when the import starts as
// a Microsoft Project import or comes from its add-in; otherwise (File >
// Open, File > Import) through the style sheet.
TEST_F(MspFileImportDriver, ProjectXmlFilesGoThroughMicrosoftProjectOnlyForItsImports) {
  const std::string content = WriteMspProjectXml(MakeSmallMspProject());
  struct Case {
    std::optional<int> type;
    bool fromAddIn;
    bool throughProject;
  };
  for (const Case& c : {Case{kImportEntryMsProject, false, true}, Case{std::nullopt, true, true},
                        Case{std::nullopt, false, false}, Case{kImportEntryMsProjectXml, false, false}}) {
    ASSERT_NE(ImportFile(test_.WriteFile("project.xml", content), c.type, c.fromAddIn), 0);
    // The object-model route pads the task IDs to six digits.
    EXPECT_EQ(TaskIndex("000003") >= 0, c.throughProject) << c.fromAddIn << " " << c.type.value_or(0);
    EXPECT_EQ(GetMspProjectId(Plan()) == 1, c.throughProject);
  }
}

TEST_F(MspFileImportDriver, OpensTheFileThroughMicrosoftProjectIntoANewPlan) {
  const std::string content = WriteMspProjectXml(MakeSmallMspProject());
  ASSERT_NE(Import(content, "project.mpp"), 0);
  EXPECT_EQ(Plan().GetTaskCount(), 6);
  EXPECT_EQ(GetMspProjectId(Plan()), 1);
  EXPECT_NE(GetMspSource(Plan()).find("project.mpp"), std::string::npos);
  ASSERT_GE(TaskIndex("000003"), 0) << PlanOutline();
  EXPECT_EQ(Plan().GetTask(TaskIndex("000003"))->Description, "Dig");
}

TEST_F(MspFileImportDriver, GivesTheTasksAndLinksTheProjectXmlImportGives) {
  const std::string content = WriteMspProjectXml(MakeSmallMspProject());
  ASSERT_NE(Import(content, "project.mpp"), 0);
  const std::string throughProject = PlanOutline();
  ASSERT_NE(Import(content, "project.xml"), 0);
  EXPECT_EQ(PlanOutline(), throughProject);
}

// The General page opens on the project's own working day.
TEST_F(MspFileImportDriver, TheMappingsOpenOnTheProjectsHoursPerDay) {
  std::string content = WriteMspProjectXml(MakeSmallMspProject());
  const std::string eightHours = "<MinutesPerDay>480</MinutesPerDay>";
  ASSERT_NE(content.find(eightHours), std::string::npos);
  content.replace(content.find(eightHours), eightHours.size(), "<MinutesPerDay>450</MinutesPerDay>");
  auto prompt = std::make_shared<XerScriptedPrompt>();
  test_.Context().SetPrompt(prompt);
  ASSERT_NE(Import(content, "project.mpp"), 0);
  const auto mappings = std::find_if(prompt->Choices().begin(), prompt->Choices().end(),
                                     [](const ChoicePromptRequest& r) { return r.dialogId == kMspMappingsDialogId; });
  ASSERT_NE(mappings, prompt->Choices().end());
  EXPECT_EQ(mappings->edits[kMspEditHoursPerDay].text, "7.5");
  EXPECT_EQ(mappings->groups.size(), static_cast<std::size_t>(kMspGroupUserFields) + 1) << "the file import's pages";
}

// The read shows its stages, each stage's text over its current item, and
// the window is gone before the final checks can ask anything.
TEST_F(MspFileImportDriver, TheReadShowsItsStagesInAProgressWindow) {
  auto shown = std::make_shared<RecordingProgressWindow>();
  RegisterProjectAutomationReader(test_.Readers(), [shown] { return KeptProgressWindow::Make(shown); });
  ASSERT_NE(Import(WriteMspProjectXml(MakeSmallMspProject()), "project.mpp"), 0);
  EXPECT_EQ(shown->Title(), "Microsoft Project Import");
  EXPECT_TRUE(shown->IsClosed());
  EXPECT_GT(shown->PumpCount(), 0);
  ASSERT_TRUE(shown->HasDetailBar());
  const std::vector<std::string>& texts = shown->Texts();
  const auto dig = std::find_if(texts.begin(), texts.end(), [](const std::string& t) {
    return t.find("\n(") != std::string::npos && t.find("Dig") != std::string::npos;
  });
  ASSERT_NE(dig, texts.end()) << ::testing::PrintToString(texts);
  EXPECT_EQ(dig->find("(1 of 1)"), std::string::npos) << "items count within their stage: " << *dig;
  EXPECT_EQ(shown->Position(), shown->Upper()) << "every stage stepped";
}

TEST_F(MspFileImportDriver, RefusesAFileMicrosoftProjectCannotOpen) {
  EXPECT_EQ(Import("not a project", "broken.mpp"), 0);
  EXPECT_TRUE(test_.Host().plans.empty() || Plan().GetTaskCount() == 0);
}

}  // namespace
}  // namespace quel
