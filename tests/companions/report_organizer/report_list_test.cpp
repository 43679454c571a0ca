// The definitions list, the rename rules and the file commands, kept within
// the folder.
#include <gtest/gtest.h>

#include "companions/report_organizer/report_list.h"
#include "tests/companions/report_organizer/organizer_fixture.h"

namespace quel {
namespace {

namespace fs = std::filesystem;

class ReportListTest : public OrganizerFixture {};

TEST_F(ReportListTest, TypedNamesBecomeDefinitionNames) {
  EXPECT_EQ(RenamedReportName("Plan B"), "Plan B.xrb");
  EXPECT_EQ(RenamedReportName("Plan.B"), "Plan.B.xrb");
  EXPECT_EQ(RenamedReportName("Plan.B.XRB"), "Plan.xrb");
  EXPECT_EQ(ReportStem("Plan.xrb"), "Plan");
  EXPECT_EQ(EditArguments("/defs/", "A.xrb"), "/defs/A.xrb");
  EXPECT_EQ(PublishArguments("/defs", "A.xrb"), "/defs/A.xrb;/defs;/r;/s");
  EXPECT_EQ(NewDefinitionArguments("/defs"), ";/defs");
}

TEST_F(ReportListTest, RenamesStayInTheFolderAndNeverEatAFile) {
  Definition("Plan.xrb", "plan");
  Definition("Other.xrb", "other");
  struct Case {
    const char* name;
    FileCommandResult result;
  };
  const Case refused[] = {{"", FileCommandResult::Failed},          {"../Plan.xrb", FileCommandResult::Failed},
                          {"sub/Plan.xrb", FileCommandResult::Failed}, {".xrb", FileCommandResult::Failed},
                          {"Plan.xrb", FileCommandResult::NotDone}};
  for (const Case& c : refused) EXPECT_EQ(RenameReport(Definitions(), "Plan.xrb", c.name, prompt_), c.result) << c.name;
  EXPECT_TRUE(fs::exists(Definitions() / "Plan.xrb"));

  prompt_.Script(PromptResult::No);
  EXPECT_EQ(RenameReport(Definitions(), "Plan.xrb", "Other.xrb", prompt_), FileCommandResult::NotDone);
  EXPECT_NE(prompt_.Shown().back().text.find("already exists"), std::string::npos);
  EXPECT_EQ(RenameReport(Definitions(), "Plan.xrb", "Plan B.xrb", prompt_), FileCommandResult::Done);
  EXPECT_TRUE(fs::exists(Definitions() / "Plan B.xrb"));
  EXPECT_EQ(RenameReport(Definitions(), "Plan B.xrb", "PLAN B.xrb", prompt_), FileCommandResult::Done);
  std::ifstream in(Definitions() / "PLAN B.xrb");
  std::string text;
  in >> text;
  EXPECT_EQ(text, "plan") << "a case change keeps the content";
}

TEST_F(ReportListTest, CopyAsksBeforeReplacingAndDeleteAsks) {
  Definition("Plan.xrb", "plan");
  EXPECT_EQ(CopyReport(Definitions(), "Plan.xrb", prompt_), FileCommandResult::Done);
  EXPECT_TRUE(fs::exists(Definitions() / "Copy of Plan.xrb"));
  prompt_.Script(PromptResult::No);
  EXPECT_EQ(CopyReport(Definitions(), "Plan.xrb", prompt_), FileCommandResult::NotDone);

  prompt_.Script(PromptResult::No);
  EXPECT_EQ(DeleteReport(Definitions(), "Plan.xrb", prompt_), FileCommandResult::NotDone);
  EXPECT_EQ(prompt_.Shown().back().text, "Are you sure you wish to delete the report designer file?");
  EXPECT_EQ(prompt_.Shown().back().buttons, PromptButtons::YesNo);
  prompt_.Script(PromptResult::Yes);
  EXPECT_EQ(DeleteReport(Definitions(), "Plan.xrb", prompt_), FileCommandResult::Done);
  EXPECT_FALSE(fs::exists(Definitions() / "Plan.xrb"));
}

TEST_F(ReportListTest, AFolderWithoutDefinitionsKeepsTheLastGoodOne) {
  Definition("B.xrb");
  Definition("A.xrb");
  Definition("notes.txt");
  ReportList list;
  list.RefreshReportList(Definitions().string());
  ASSERT_EQ(list.Items().size(), 2u);
  EXPECT_EQ(list.Items()[0].text, "A.xrb");
  list.Select(1);
  fs::create_directories(folder_.path() / "empty");
  EXPECT_EQ(list.RefreshReportList((folder_.path() / "empty").string()), (folder_.path() / "empty").string());
  EXPECT_TRUE(list.Items().empty());
  EXPECT_EQ(list.LastGoodFolder(), Definitions().string());
  EXPECT_EQ(list.DefinitionsFolder(), (folder_.path() / "empty").string());
  list.RefreshReportList(Definitions().string());
  EXPECT_EQ(list.Selected(), -1) << "the selection was of the empty list";
}

}  // namespace
}  // namespace quel
