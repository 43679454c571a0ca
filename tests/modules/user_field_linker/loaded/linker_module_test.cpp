// The user field linker as the program runs it: its library loaded through
// the class registry from the build's Modules/, its menu action file read
// as the program reads it, and its window handed to the program's port.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "app/shell/menu_actions.h"
#include "document/brenmo_doc.h"
#include "modules/common/automation_calls.h"
#include "modules/common/module_window.h"
#include "modules/user_field_linker/link_user_field_window.h"
#include "platform/profile/profile.h"
#include "tests/modules/module_program_fixture.h"
#include "views/barchart/view_barchart.h"
#include "views/common/plan_workspaces.h"
#include "views/common/view_factory.h"

namespace quel {
namespace {

// Keeps what the module hands over to stay open.
class KeepingWindowPort final : public IModuleWindowPort {
 public:
  // The caller keeps the window, so its name is all that is stored. Returning at once lets a test
  // go on without a user closing the dialog.
  bool ShowModal(ModuleWindow& window) override {
    modal.emplace_back(window.FormName());
    return true;
  }
  std::vector<std::string> modal;
  // Takes ownership: the window lives as long as its entry in kept, which is how a test has it
  // stay open.
  bool ShowModeless(std::unique_ptr<ModuleWindow> window) override {
    kept.push_back(std::move(window));
    return true;
  }
  std::vector<std::unique_ptr<ModuleWindow>> kept;
};

// Runs the module through the class registry and late-bound calls, as the menu would, with a port
// that records windows instead of displaying them.
class LinkerModuleTest : public ModuleProgramTest {
 protected:
  void SetUp() override {
    RegisterBarchartView(kinds_);
    // Installed before the plan is added below, so that the plan gets its Gantt chart; without one
    // the linker window refuses to start.
    host_.SetPlanPreparer([this](CBrenmoDoc& plan) { plan.SetPlanViews(std::make_unique<PlanWorkspaces>(&plan, kinds_)); });
    ModuleProgramTest::SetUp();
    folder_ = std::filesystem::temp_directory_path() / ("quel_linker_module_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder_);
    context_.SetProfile(std::make_shared<Profile>(folder_ / "profile.ini"));
    moduleHost_.windows = &port_;
    application_ = Ref<Dispatch>(CCOMApplication::Create(host_));
    GetObjectValue(*GetObjectValue(*application_, "Plans"), "Add");
  }
  void TearDown() override {
    // Kept windows go first, while the application, the host and the module's library are still
    // there for their destructors.
    port_.kept.clear();
    application_ = Ref<Dispatch>();
    ModuleProgramTest::TearDown();
    host_.SetPlanPreparer({});
    std::error_code error;
    std::filesystem::remove_all(folder_, error);
  }
  // The module's "running" mark.
  bool Running() {
    // The last argument is the default, so a mark that was never written reads as not running.
    return CallMethod(*application_, "GetModuleSetting",
                      {Variant::Text("UserFieldLinker"), Variant::Text("frmLinkUserField"), Variant::Text("running"),
                       Variant::Text("false")})
               .TextValue() == "true";
  }
  // Creates a new module object for each launch, so the knowledge that a window is open has to
  // come from the stored mark. If creation fails, the test is marked failed and an E_FAIL result
  // is returned instead of calling through an empty reference.
  InvokeResult Launch() {
    Ref<Dispatch> linker;
    EXPECT_EQ(CreateObject("UserFieldLinker.clsUserFieldLinker", linker), S_OK);
    return linker ? CallMember(*linker, "UserFieldLinker", InvokeKind::Method) : InvokeResult{E_FAIL, {}, {}, -1};
  }

  ViewFactory kinds_;
  KeepingWindowPort port_;
  std::filesystem::path folder_;
  Ref<Dispatch> application_;
};

// Launches three times: the first opens a window, the second is turned away by the mark, and the
// third opens another after Close has cleared it.
TEST_F(LinkerModuleTest, TheWindowOpensOnceWhileTheRunningMarkIsSet) {
  EXPECT_EQ(Launch().hr, S_OK);
  ASSERT_EQ(port_.kept.size(), 1u);
  EXPECT_EQ(port_.kept[0]->FormName(), "frmLinkUserField");
  EXPECT_TRUE(Running());
  // Being turned away is not an error: the call still returns S_OK, so the number of kept windows
  // is the real check.
  EXPECT_EQ(Launch().hr, S_OK);
  EXPECT_EQ(port_.kept.size(), 1u) << "nothing more while the window is open";
  // The cast relies on the form name checked above; the port itself knows just the base class.
  static_cast<userfields::LinkUserFieldWindow&>(*port_.kept[0]).Close();
  EXPECT_FALSE(Running());
  EXPECT_EQ(Launch().hr, S_OK);
  // Close does not remove the first window from the port, so the count is 2 and not 1.
  EXPECT_EQ(port_.kept.size(), 2u);
}

// Reads the menu file from the build's Modules folder, so a wrong entry or a file that was not
// copied there shows up here.
TEST_F(LinkerModuleTest, TheMenuFileAddsTheEntryAtTheBottomOfThePlanMenuForPlansOnly) {
  MenuActionList actions;
  actions.ReadFile(BuildProgramFolder() / "Modules" / "UserFieldLinker.menu");
  ASSERT_EQ(actions.Actions().size(), 3u);
  const CMenuAction& action = actions.Actions()[0];
  EXPECT_EQ(action.m_nKind, CMenuAction::kAddItem);
  EXPECT_EQ(action.m_strText, "Link Categories and User Fields...");
  EXPECT_EQ(action.m_nPosition, CMenuAction::kAtBottomOf);
  EXPECT_EQ(action.m_arrLocation, std::vector<std::string>{"Plan"});
  EXPECT_EQ(action.m_nAvailability, CMenuAction::kPlanOnly);
  // Project and class joined by a dot give the name that Launch creates the object with, and the
  // method is the one it calls. These have to agree with the library, or the menu entry would do
  // nothing useful.
  EXPECT_EQ(action.m_strCOMProject, "UserFieldLinker");
  EXPECT_EQ(action.m_strClass, "clsUserFieldLinker");
  EXPECT_EQ(action.m_strMethod, "UserFieldLinker");
  // Command ids of modules start at this constant.
  EXPECT_GE(action.m_nCommandID, kFirstModuleCommandId);
  EXPECT_EQ(actions.Actions()[1].m_strText, "Link Colors...");
  EXPECT_EQ(actions.Actions()[1].m_strMethod, "SetColors");
  const CMenuAction& setLinks = actions.Actions()[2];
  EXPECT_EQ(setLinks.m_strText, "Ignore/Restore Links...");
  EXPECT_EQ(setLinks.m_strMethod, "SetLinks");
  EXPECT_EQ(setLinks.m_nAvailability, CMenuAction::kPlanOnly);
}

// Neither dialog may open beside the linker window. Both are shown once before the launch;
// afterwards the same calls return S_OK but add nothing, so the list of modal windows stays at
// two.
TEST_F(LinkerModuleTest, TheTwoDialogsShowButNotWhileTheWindowIsOpen) {
  Ref<Dispatch> linker;
  ASSERT_EQ(CreateObject("UserFieldLinker.clsUserFieldLinker", linker), S_OK);
  EXPECT_EQ(CallMember(*linker, "SetLinks", InvokeKind::Method).hr, S_OK);
  EXPECT_EQ(CallMember(*linker, "SetColors", InvokeKind::Method).hr, S_OK);
  // The names are in call order, SetLinks before SetColors.
  EXPECT_EQ(port_.modal, (std::vector<std::string>{"frmSetLinks", "frmLinkColors"}));
  EXPECT_EQ(Launch().hr, S_OK);
  EXPECT_EQ(CallMember(*linker, "SetLinks", InvokeKind::Method).hr, S_OK);
  EXPECT_EQ(CallMember(*linker, "SetColors", InvokeKind::Method).hr, S_OK);
  EXPECT_EQ(port_.modal.size(), 2u);
}

}  // namespace
}  // namespace quel
