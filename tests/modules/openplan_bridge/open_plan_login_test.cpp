// The login, options and project dialogs with the settings they keep, and
// the connection's closing calls, over the stand-in.
#include "modules/openplan_bridge/open_plan_calls.h"
#include "tests/modules/openplan_bridge/open_plan_fixture.h"

namespace quel::openplan {
namespace {

// Gives the login tests two projects in the database. The tests drive the dialogs through scripts
// held by the port, or by building a form directly and setting its fields, and then look at
// settings, messages and recorded calls.
class OpenPlanLoginTest : public OpenPlanModuleTest {
 protected:
  // The base SetUp has to run first, because Database relies on what it prepares. P1 gets one
  // activity; P2 has neither an activity nor a description, which the project list test depends
  // on.
  void SetUp() override {
    OpenPlanModuleTest::SetUp();
    Database(OpenPlanProject("", "<activity act_id='A1'/>") + "<project name='P2' title='Two'/>");
  }
};

TEST_F(OpenPlanLoginTest, CancelCreatesNoOpenPlanObjectAndWritesNothing) {
  ScriptLogin("", "", false, true);
  EXPECT_FALSE(LoginToOpenPlan(module_));
  EXPECT_EQ(standIn_.ApplicationsMade(), 0);
  EXPECT_EQ(Setting(kLoginSettingsModule, "Login", "RememberMe"), "<none>");
  EXPECT_TRUE(module_.LoginDialogClosed);
}

TEST_F(OpenPlanLoginTest, NoWindowForTheDialogReadsAsCancel) {
  // No login script is installed here, so the port has no window to run and the login must give up
  // before creating the application object.
  EXPECT_FALSE(LoginToOpenPlan(module_));
  EXPECT_EQ(standIn_.ApplicationsMade(), 0);
}

TEST_F(OpenPlanLoginTest, AnEmptyUserIdIsRefusedByTheDialogWhichStaysOpen) {
  OpenPlanLoginForm form(module_);
  // Only the password is filled in, leaving the user ID empty. The refusal must not set
  // LoginDialogClosed, since that flag tells a dialog that is finished from one still waiting for
  // input.
  form.txtPassword = "planner";
  EXPECT_FALSE(form.Login());
  EXPECT_EQ(Messages(), std::vector<std::string>{"An Open Plan User ID must be entered to log in  "});
  EXPECT_EQ(prompt_->Shown().back().icon, PromptIcon::Question);
  EXPECT_FALSE(module_.LoginDialogClosed);
}

TEST_F(OpenPlanLoginTest, TheCloseButtonLeavesCancelClearButEndsTheLogin) {
  // The user ID is filled in so that an empty one cannot be the reason for the failure. Closed
  // leaves g_bCancel false, so LoginToOpenPlan cannot rely on that flag alone to notice an
  // abandoned dialog.
  port_.scripts[std::string(kLoginFormName)] = [](ModuleWindow& window) {
    auto& form = static_cast<OpenPlanLoginForm&>(window);
    form.txtUserID = "PLANNER";
    form.Closed();
    EXPECT_FALSE(form.g_bCancel);
    return true;
  };
  EXPECT_FALSE(LoginToOpenPlan(module_));
  EXPECT_EQ(standIn_.ApplicationsMade(), 0);
}

TEST_F(OpenPlanLoginTest, ARefusedLoginSaysSoAndLeavesTheRememberedLogin) {
  // The stored login differs from the one typed in both user and tick. The form must first show
  // SOMEONE with the box ticked, and the refused PLANNER login must then leave both values alone:
  // settings change only after a login succeeds.
  SaveSetting(kLoginSettingsModule, "Login", "RememberMe", "True");
  SaveSetting(kLoginSettingsModule, "Login", "UserID", "SOMEONE");
  ScriptLogin("PLANNER", "wrong", false);
  EXPECT_FALSE(LoginToOpenPlan(module_));
  EXPECT_EQ(Messages(), std::vector<std::string>{"Unsuccessful login to Deltek Open Plan"});
  EXPECT_EQ(prompt_->Shown().back().icon, PromptIcon::Warning);
  EXPECT_TRUE(loginShownRemember_);
  EXPECT_EQ(loginShownUser_, "SOMEONE");
  EXPECT_EQ(Setting(kLoginSettingsModule, "Login", "RememberMe"), "True");
  EXPECT_EQ(Setting(kLoginSettingsModule, "Login", "UserID"), "SOMEONE");
  EXPECT_FALSE(module_.OpenPlanApplication);
}

TEST_F(OpenPlanLoginTest, ADatabaseThatCannotBeOpenedGivesTheReasonOnASecondLine) {
  // The file exists but holds plain text, so the failure comes from opening the database and not
  // from a wrong password.
  std::filesystem::remove(database_);
  std::ofstream(database_) << "not a database at all, just some text long enough to be read as a header page";
  ScriptLogin("PLANNER", "planner");
  EXPECT_FALSE(LoginToOpenPlan(module_));
  ASSERT_EQ(Messages().size(), 1u);
  const std::string text = Messages().front();
  EXPECT_EQ(text.substr(0, text.find('\n')), "Unsuccessful login to Deltek Open Plan");
  // The search for the path starts at the line break. If the message had only one line, find would
  // give npos for the break, the second search would fail too, and the test would catch it.
  EXPECT_NE(text.find(database_.string(), text.find('\n')), std::string::npos) << text;
}

TEST_F(OpenPlanLoginTest, ALoginWithoutRememberMeForgetsTheUserAndOneWithItKeepsOpenPlansSpelling) {
  SaveSetting(kLoginSettingsModule, "Login", "UserID", "EARLIER");
  ScriptLogin("PLANNER", "planner", false);
  ASSERT_TRUE(LoginToOpenPlan(module_));
  EXPECT_EQ(Setting(kLoginSettingsModule, "Login", "RememberMe"), "False");
  // The earlier user is overwritten with an empty string, not left in place, so EARLIER cannot
  // reappear in the next dialog.
  EXPECT_EQ(Setting(kLoginSettingsModule, "Login", "UserID"), "");
  CloseOpenPlan(module_, false);
  // The ID is typed in lower case but PLANNER is what gets stored, so the remembered spelling
  // comes from Open Plan and not from the text box.
  ScriptLogin("planner", "planner", true);
  ASSERT_TRUE(LoginToOpenPlan(module_));
  EXPECT_EQ(Setting(kLoginSettingsModule, "Login", "RememberMe"), "True");
  EXPECT_EQ(Setting(kLoginSettingsModule, "Login", "UserID"), "PLANNER");
  EXPECT_TRUE(module_.OpenPlanPassword.empty()) << "the password is not kept after the login";
}

TEST_F(OpenPlanLoginTest, OnlyTheExactTrueTicksRememberMe) {
  // The comparison is case-sensitive: "true" does not tick the box. The form reads the setting
  // when it is constructed, hence a fresh temporary after each change.
  SaveSetting(kLoginSettingsModule, "Login", "RememberMe", "true");
  EXPECT_FALSE(OpenPlanLoginForm(module_).RememberMeCheck);
  SaveSetting(kLoginSettingsModule, "Login", "RememberMe", "True");
  EXPECT_TRUE(OpenPlanLoginForm(module_).RememberMeCheck);
}

TEST_F(OpenPlanLoginTest, CloseOpenPlanSavesOnlyWhenAskedAndAlwaysEndsTheConnection) {
  ScriptLogin("PLANNER", "planner");
  ASSERT_TRUE(LoginToOpenPlan(module_));
  // Opens P1 and stores the project object in the module, where CloseOpenPlan looks for it. The
  // name is passed by reference, so it needs a variable that lives through the call.
  const auto open = [this] {
    Variant name = Variant::Text("P1");
    OpCall(*module_.OpenPlanApplication, 12, {Variant::ByRef(name), Variant::Text("Project"), Variant::Text("Read-Only")});
    module_.OpenPlanProject = OpObject(*OpObject(*module_.OpenPlanApplication, 20), 65539, {Variant::Text("P1")});
  };
  open();
  // Opening the project is recorded as well, so the log is emptied to leave only the closing
  // calls.
  standIn_.CallLog().clear();
  CloseOpenPlan(module_, false);
  EXPECT_EQ(standIn_.CallLog(), (std::vector<std::string>{"project.55", "application.9"}));
  // The first close ended the connection, so a new login is needed before P1 can be opened again.
  ASSERT_TRUE(LoginToOpenPlan(module_));
  open();
  standIn_.CallLog().clear();
  CloseOpenPlan(module_, true);
  // Saving adds project.56, and it must come before project.55 closes the project and
  // application.9 ends the connection.
  EXPECT_EQ(standIn_.CallLog(), (std::vector<std::string>{"project.56", "project.55", "application.9"}));
  standIn_.CallLog().clear();
  CloseOpenPlan(module_, true);
  EXPECT_TRUE(standIn_.CallLog().empty()) << "nothing is left to close";
}

TEST_F(OpenPlanLoginTest, TheOptionsKeepWhetherProjectsAreListed) {
  {
    OpenPlanOptionsForm form(module_);
    // With no stored choice the form starts on listing all projects. Ok writes the choice, and the
    // new form below must read it back from the settings.
    EXPECT_TRUE(form.opShowAll);
    form.opShowAll = false;
    form.Ok();
  }
  EXPECT_EQ(Setting(kOptionsSettingsModule, "Options", "ListProjects"), "Single");
  EXPECT_FALSE(OpenPlanOptionsForm(module_).opShowAll);
}

TEST_F(OpenPlanLoginTest, TheProjectListShowsNameAndDescriptionAndOpensWithThePlanningUnit) {
  ScriptLogin("PLANNER", "planner");
  ASSERT_TRUE(LoginToOpenPlan(module_));
  OpenPlanProjectsForm form(module_);
  EXPECT_EQ(form.Rows(), (std::vector<std::string>{"P1 - Desc", "P2 - "}));
  // An index of -1 means no row is selected. Open refuses it and leaves the selected project name
  // empty.
  EXPECT_FALSE(form.Open(-1, OpenPlanProjectsForm::Unit::Hours));
  EXPECT_TRUE(module_.SelectedProjectName.empty());
  // Row 1 is the second project, P2, as rows count from zero. Quarter gives the code M, not a
  // letter of its own name.
  const std::pair<OpenPlanProjectsForm::Unit, const char*> units[] = {
      {OpenPlanProjectsForm::Unit::Day, "D"}, {OpenPlanProjectsForm::Unit::Hours, "H"},
      {OpenPlanProjectsForm::Unit::Quarter, "M"}};
  for (const auto& [unit, code] : units) {
    EXPECT_TRUE(form.Open(1, unit));
    EXPECT_EQ(module_.SelectedProjectName, "P2");
    EXPECT_EQ(module_.PlanningUnitCode, code);
  }
  CloseOpenPlan(module_, false);
}

TEST_F(OpenPlanLoginTest, TheProjectNameDialogOpensOnTheLastProjectAndRefusesAnUnknownName) {
  SaveSetting(kOptionsSettingsModule, "Options", "LastProject", "P2");
  ScriptLogin("PLANNER", "planner");
  ASSERT_TRUE(LoginToOpenPlan(module_));
  OpenPlanProjectForm form(module_);
  EXPECT_EQ(form.txtProject, "P2");
  // The name must match in case as well: "p2" is refused although P2 exists, and the message
  // repeats the text as typed.
  form.txtProject = "p2";
  EXPECT_FALSE(form.Open());
  EXPECT_EQ(Messages(), std::vector<std::string>{"p2 was not found as a valid project filename, please try again."});
  EXPECT_TRUE(module_.SelectedProjectName.empty());
  form.txtProject = "P2";
  EXPECT_TRUE(form.Open());
  EXPECT_EQ(module_.SelectedProjectName, "P2");
  EXPECT_TRUE(module_.PlanningUnitCode.empty()) << "the name dialog chooses no planning unit";
  CloseOpenPlan(module_, false);
}

}  // namespace
}  // namespace quel::openplan
