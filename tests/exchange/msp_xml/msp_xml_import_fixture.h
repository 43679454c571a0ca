/*
 * Runs one XML import at a time against a program folder built from the source tree's resources,
 * and gives the tests the plan, the prompts and the warnings it leaves. The constructor fills the
 * folder and points the context at it before Import can run, since the import finds its data map
 * and style sheets there. Answers have to be scripted on the shared prompt before Import, in the
 * order the dialogs come up. Import keeps the warnings, the host keeps the plan, and the other
 * helpers read both afterwards.
 */
#pragma once
// A Microsoft Project XML import run with the program folder holding the
// bundled style sheets, the data map and the schema of the source tree, and
// the small project most tests read.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/app/choice_prompt.h"
#include "document/brenmo_doc.h"
#include "exchange/framework/import.h"
#include "exchange/msp_xml/msp_import_mappings.h"
#include "exchange/msp_xml/msp_mapping_pages.h"
#include "exchange/msp_xml/msp_xml_import.h"
#include "model/records/link_record.h"
#include "model/records/task_record.h"
#include "tests/exchange/framework/import_test_fixture.h"
#include "tests/exchange/msp_xml/msp_xml_generator.h"
#include "tests/exchange/xer/xer_scripted_prompt.h"
#include "tests/exchange/xml/xml_plan_test_support.h"
#include "tests/support/source_tree.h"

namespace quel {

// An import test with the program folder holding the style sheet, the data
// map and the schema of the source tree.
class MspXmlImportRun : public ::testing::Test {
 protected:
  // The context and the fixture hold the same prompt object, so answers scripted later in a test
  // body still reach the import.
  MspXmlImportRun() : prompt_(std::make_shared<XerScriptedPrompt>()) {
    test_.Context().SetPrompt(prompt_);
    const std::filesystem::path program = test_.Files() / "program";
    std::filesystem::create_directories(program / "Others");
    // Copies one level only: the iterator does not descend and copy_file throws on a directory, so
    // Others has to stay flat.
    for (const auto& entry : std::filesystem::directory_iterator(SourceTreePath("resources") / "Others"))
      std::filesystem::copy_file(entry.path(), program / "Others" / entry.path().filename());
    std::filesystem::copy_file(SourceTreePath("resources") / kMspDataMapFileName, program / kMspDataMapFileName);
    std::filesystem::copy_file(XmlPlanSchema(), program / "QuellarionSchema.xsd");
    test_.Context().m_strProgramFolder = program;
  }

  int Import(const std::string& content, const std::string& name = "project.xml") {
    const std::filesystem::path file = test_.WriteFile(name, content);
    RegisterProjectXmlReader(test_.Readers());
    CImport run(test_.Context(), test_.Host(), test_.Readers());
    ImportOptions options;
    options.saveAsTarget = test_.Files() / "imported.plan";
    const int result = run.Import(file, false, options);
    // Replaced on each run, so WarningCount sees the latest import only.
    warnings_ = run.GetWarnings();
    return result;
  }
  // Compares whole warning texts, not parts of them.
  int WarningCount(const std::string& text) const {
    int count = 0;
    for (const std::string& warning : warnings_) count += warning == text ? 1 : 0;
    return count;
  }
  // The plan of the latest import. Call it only after an import that added a plan, as back() on an
  // empty list is undefined.
  CBrenmoDoc& Plan() { return *test_.Host().plans.back(); }
  // Counts over every import of the test, because the prompt keeps its earlier requests.
  int ChoicesOf(int dialogId) const {
    int count = 0;
    for (const ChoicePromptRequest& request : prompt_->Choices()) count += request.dialogId == dialogId ? 1 : 0;
    return count;
  }
  // The mappings dialog's answer when OK is pressed on the opening state.
  ChoicePromptAnswer OpeningMappingsAnswer() {
    std::vector<std::string> rows;
    EXPECT_TRUE(LoadMspDataMap(SourceTreePath("resources") / kMspDataMapFileName, rows));
    MspMappingsChoice choice;
    choice.settings = ReadMspMappingSettings(&test_.GetProfile());
    choice.lists = BuildMspMappingLists(rows);
    return DefaultChoiceAnswer(MakeMspMappingsRequest(choice));
  }
  // Returns -1 when no task has the ID; check that before using the result as an index.
  int TaskIndex(const std::string& id) {
    for (int t = 0; t < Plan().GetTaskCount(); ++t)
      if (Plan().GetTask(t)->ID == id) return t;
    return -1;
  }
  // "from:kind:lag" of each logic predecessor of the task.
  std::string Predecessors(const std::string& id) {
    const CTask& task = *Plan().GetTask(TaskIndex(id));
    std::string text;
    for (int l = task.FirstLink; l < task.FirstLink + task.PredecessorCount; ++l) {
      const CLink& link = *Plan().GetLink(l);
      // Links between a summary and its children share the predecessor range, so they are skipped
      // to leave the logic links.
      if (IsHierarchyLinkKind(link.Kind)) continue;
      text += Plan().GetTask(link.Task)->ID + ":" + std::to_string(link.Kind) + ":" + std::to_string(link.Lag) + " ";
    }
    return text;
  }

  ImportTestContext test_;
  std::shared_ptr<XerScriptedPrompt> prompt_;
  std::vector<std::string> warnings_;
};

inline MspGeneratedProject MakeSmallMspProject() {
  MspGeneratedProject project;
  project.calendars.push_back({2, "Six Day", true, {"2024-03-27"}});
  MspGeneratedTask summary{.uid = 10, .id = 1, .name = "Phase", .outlineNumber = "1", .summary = true};
  MspGeneratedTask sub{.uid = 11, .id = 2, .name = "Stage", .outlineNumber = "1.1", .summary = true};
  MspGeneratedTask a{.uid = 12, .id = 3, .name = "Dig", .outlineNumber = "1.1.1", .duration = "PT16H0M0S"};
  a.percentComplete = 50;
  a.actualStart = "2024-03-18T08:00:00";
  a.calendarUid = 2;
  // 32, 40 and 64 hours, which make 4, 5 and 8 days of 480 minutes.
  a.attributes = {{"188743783", "PT32H0M0S"}, {"188743784", "PT40H0M0S"}, {"188743785", "PT64H0M0S"}};
  MspGeneratedTask b{.uid = 13, .id = 4, .name = "Pour", .outlineNumber = "1.1.2"};
  // Links name the predecessor by UID, not ID: 12 is "Dig", whose ID is 3.
  b.links = {{12, 1, 9600}};
  MspGeneratedTask c{.uid = 14, .id = 5, .name = "Cure", .outlineNumber = "2"};
  c.links = {{12, 0, 0}, {13, 3, 0}};
  c.constraintType = 4;
  c.constraintDate = "2024-03-25T08:00:00";
  MspGeneratedTask d{.uid = 15, .id = 6, .name = "Sign", .outlineNumber = "3", .duration = "PT8H0M0S"};
  d.links = {{14, 2, 0}};
  // Tests change tasks by position, such as tasks[2] for "Dig" and tasks[3] for "Pour", so this
  // order has to stay.
  project.tasks = {summary, sub, a, b, c, d};
  project.resources = {{1, "Crew", 40}};
  project.assignments = {{12, 1, 1}};
  return project;
}

}  // namespace quel
