/*
 * Checks how a plan's workspace is found by file name and opened: first in the user's folder, then
 * in the program's "Others" folder, then, when asked, as the default workspace in the program
 * folder. The files differ in the title of their first sheet, so the tab titles after a call show
 * which copy was loaded. Prompts are recorded by the fixture's context, which lets a test check
 * both the layout and what the user was told.
 */
#include "document/definitions/workspace_by_name.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "document/brenmo_doc.h"
#include "document/editing/undo/undo_list.h"
#include "document/files/native/native_file_header.h"
#include "tests/document/document_test_context.h"
#include "tests/support/temp_config_dir.h"
#include "tests/views/common/tab_titles.h"
#include "tests/views/common/workspace_file_writer.h"
#include "views/common/plan_workspaces.h"
#include "views/common/quel_tab_view.h"

namespace quel {
namespace {

namespace fs = std::filesystem;

// The written files rename just the first sheet, so "Default Gantt 2" stays as the second title
// even after one of them is opened.
const std::vector<std::string> kDefaultWorkspaceTitles{"Default Gantt", "Default Gantt 2"};

// A new plan shown in its default window, with the user's folder for other
// files and a program folder with its "Others" folder.
class WorkspaceByNameTest : public ::testing::Test {
 protected:
  void SetUp() override {
    context_.Context().options.otherPath = User().string();
    context_.Context().m_strProgramFolder = Program();
    fs::create_directories(User());
    fs::create_directories(Others());
    plan_ = context_.MakeNewPlan();
    // A plan has no windows until it is given its views, and Window() needs one. The views keep a
    // plain pointer to the plan that owns them.
    plan_->SetPlanViews(std::make_unique<PlanWorkspaces>(plan_.get(), ViewFactory()));
    // The tests compare against these titles to show that nothing was opened. A fatal failure here
    // keeps the test body from running.
    ASSERT_EQ(Titles(Window()), kDefaultWorkspaceTitles);
  }
  fs::path User() const { return folders_.path() / "user"; }
  fs::path Program() const { return folders_.path() / "program"; }
  fs::path Others() const { return Program() / "Others"; }
  // Looked up afresh on each call, because opening a workspace in a window of its own replaces
  // window 0 and a kept reference would still mean the old one.
  CQuelTabView& Window() const { return *GetPlanWorkspaces(*plan_)->Window(0); }
  std::string FirstTitle() const { return Window().GetTabLabel(0); }
  void Write(const fs::path& path, const std::string& title) {
    ASSERT_TRUE(WriteTitledWorkspace(context_.Context(), path, title));
  }
  bool Open(const std::string& name, bool fallBack) {
    return OpenWorkspaceByName(*plan_, name, DocTypeWorkspace, fallBack, false);
  }
  const std::vector<PromptRequest>& Shown() { return context_.Prompt().Shown(); }

  // Members are destroyed in reverse order: the plan goes first, then the context it was made
  // from, and the folders last.
  TempDir folders_;
  DocumentTestContext context_;
  std::unique_ptr<CBrenmoDoc> plan_;
};

TEST_F(WorkspaceByNameTest, TheUsersCopyWinsOverTheInstalledOneAndTheNameIgnoresCase) {
  // Save Workspace names the file with the type's own extension.
  Write(User() / "MPX.WkSpc", "User copy");
  Write(Others() / "MPX.wkspc", "Installed copy");
  Write(Program() / "default.wkspc", "Default copy");
  // Taken before the call so that the later comparison holds whatever the undo text of a new plan
  // is.
  const std::string undoBefore = plan_->OnUpdateUndo().text;
  EXPECT_TRUE(Open("MPX.wkspc", true));
  EXPECT_EQ(Titles(Window()), (std::vector<std::string>{"User copy", "Default Gantt 2"}));
  // An importer's layout is no step the user can undo.
  EXPECT_EQ(plan_->OnUpdateUndo().text, undoBefore);
  EXPECT_TRUE(Shown().empty());
}

TEST_F(WorkspaceByNameTest, TheInstalledCopyIsTakenWhenTheUserHasNone) {
  Write(Others() / "Standard.wkspc", "Installed copy");
  Write(Program() / "default.wkspc", "Default copy");
  EXPECT_TRUE(Open("Standard.wkspc", true));
  EXPECT_EQ(FirstTitle(), "Installed copy");
}

TEST_F(WorkspaceByNameTest, AMissingNameFallsBackToTheDefaultWorkspaceOnlyWhenAsked) {
  // Spelled with a capital here and in lower case in other tests: the default file's name ignores
  // case too.
  Write(Program() / "Default.wkspc", "Default copy");
  EXPECT_FALSE(Open("MSP.wkspc", false));
  EXPECT_EQ(Titles(Window()), kDefaultWorkspaceTitles);
  EXPECT_FALSE(plan_->IsModified());
  EXPECT_TRUE(Open("MSP.wkspc", true));
  EXPECT_EQ(FirstTitle(), "Default copy");
  EXPECT_TRUE(Shown().empty());
}

TEST_F(WorkspaceByNameTest, WithoutAnInstalledDefaultTheUserIsToldUntilTheyChooseNotToBe) {
  // Told, and the box ticked this time.
  context_.Prompt().Script(PromptResult::Ok, true);
  EXPECT_FALSE(Open("MPX.wkspc", true));
  ASSERT_EQ(Shown().size(), 1U);
  EXPECT_EQ(Shown().front().caption, "Default Workspace");
  EXPECT_EQ(Shown().front().text, "The file 'Default.wkspc' could not be found in your install folder.");
  // The ticked box is remembered under this key, which is why the second call with the fall-back
  // below adds no prompt.
  EXPECT_EQ(Shown().front().dontTellMeKey, "Blankplan");
  EXPECT_EQ(Titles(Window()), kDefaultWorkspaceTitles);
  EXPECT_FALSE(plan_->IsModified());
  // Not told again; without the fall-back never told at all.
  EXPECT_FALSE(Open("MPX.wkspc", true));
  EXPECT_FALSE(Open("MPX.wkspc", false));
  EXPECT_EQ(Shown().size(), 1U);
  EXPECT_EQ(Titles(Window()), kDefaultWorkspaceTitles);
}

TEST_F(WorkspaceByNameTest, TheWorkspaceOpensInAWindowOfItsOwnThatBecomesThePlansWindow) {
  Write(Others() / "Standard.wkspc", "Installed copy");
  // Kept just to compare addresses. The count stays at 1 because the new window takes the old
  // one's place and is not added beside it.
  const CQuelTabView* madeWith = &Window();
  EXPECT_TRUE(OpenWorkspaceByName(*plan_, "Standard.wkspc", DocTypeWorkspace, false, true));
  PlanWorkspaces& windows = *GetPlanWorkspaces(*plan_);
  ASSERT_EQ(windows.CountWindows(), 1);
  EXPECT_NE(windows.Window(0), madeWith);
  EXPECT_EQ(FirstTitle(), "Installed copy");
  EXPECT_EQ(plan_->OnUpdateUndo().text, "Undo Open Workspace\tCtrl+Z");
  // Undo gives the plan the window it was made with (its sheets) back.
  plan_->OnUndo();
  ASSERT_EQ(windows.CountWindows(), 1);
  EXPECT_EQ(Titles(Window()), kDefaultWorkspaceTitles);
}

TEST_F(WorkspaceByNameTest, ADamagedFileLeavesTheDefaultLayoutAndIsReported) {
  const fs::path good = folders_.path() / "good.wkspc";
  Write(good, "Never shown");
  std::ostringstream read;
  read << std::ifstream(good, std::ios::binary).rdbuf();
  const std::string bytes = read.str();
  // Keeps the two cuts real and in order. At 61 bytes the first cut keeps 61 * 2 / 3 = 40 bytes,
  // no fewer than the 40 of the second.
  ASSERT_GT(bytes.size(), 60U);
  struct Case {
    const char* what;
    std::string content;
  };
  const std::vector<Case> cases{{"cut inside the sheets", bytes.substr(0, bytes.size() * 2 / 3)},
                                {"cut after the header", bytes.substr(0, 40)},
                                {"not a workspace file", std::string(200, '\x7f')},
                                {"empty", std::string()}};
  for (const Case& damaged : cases) {
    SCOPED_TRACE(damaged.what);
    {
      // The inner block closes the stream, so the bytes are on disk before the file is opened by
      // name. Truncating drops the previous case's content and leaves a file of length zero for
      // the empty case.
      std::ofstream out(User() / "MPX.wkspc", std::ios::binary | std::ios::trunc);
      out << damaged.content;
    }
    const std::size_t shownBefore = Shown().size();
    EXPECT_FALSE(Open("MPX.wkspc", true));
    EXPECT_EQ(Titles(Window()), kDefaultWorkspaceTitles);
    // Prompts pile up over the cases, so each one is measured against its own starting count. The
    // number and wording of the messages are left open.
    EXPECT_GT(Shown().size(), shownBefore);
  }
}

TEST_F(WorkspaceByNameTest, APlanWithoutWindowsIsLeftAlone) {
  Write(User() / "MPX.wkspc", "User copy");
  // Made without SetPlanViews, so it has no window to load into. The second call below asks for
  // the fall-back with no default file written, which brings up a prompt for a plan that has
  // windows but must stay silent here.
  std::unique_ptr<CBrenmoDoc> headless = context_.MakeNewPlan();
  EXPECT_FALSE(OpenWorkspaceByName(*headless, "MPX.wkspc", DocTypeWorkspace, true, false));
  EXPECT_FALSE(OpenWorkspaceByName(*headless, "Nowhere.wkspc", DocTypeWorkspace, true, false));
  EXPECT_TRUE(Shown().empty());
}

TEST_F(WorkspaceByNameTest, TheChosenWorkspaceComesFirstThenTheNamedOne) {
  Write(folders_.path() / "chosen" / "Mine.wkspc", "Chosen");
  Write(Others() / "Varendel.wkspc", "Named");
  EXPECT_TRUE(OpenChosenWorkspace(*plan_, folders_.path() / "chosen" / "Mine.wkspc", "Varendel.wkspc"));
  EXPECT_EQ(FirstTitle(), "Chosen");
  // The file does not exist, so the named workspace is looked up instead and the call still
  // succeeds. The empty path below takes the same route.
  EXPECT_TRUE(OpenChosenWorkspace(*plan_, folders_.path() / "chosen" / "Gone.wkspc", "Varendel.wkspc"));
  EXPECT_EQ(FirstTitle(), "Named");
  EXPECT_TRUE(OpenChosenWorkspace(*plan_, fs::path(), "Varendel.wkspc"));
  // A missing choice is no error to show.
  EXPECT_TRUE(Shown().empty());
}

}  // namespace
}  // namespace quel
