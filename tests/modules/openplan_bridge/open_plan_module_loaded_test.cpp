// The module as the program runs it: "OpenPlanBridge.clsOpenPlan" created
// from the build's Modules/ registrations, its methods called by name, its
// dialogs shown through the program's port; and the program's commands
// that call it.
#include "document/commands/document_command_binder.h"
#include "document/commands/module_call.h"
#include "platform/automation/ipc/create_object.h"
#include "platform/commands/command_target.h"
#include "tests/modules/openplan_bridge/open_plan_fixture.h"

namespace quel::openplan {
namespace {

// Reaches the module only by its registered class name and method names, so a missing registration
// or a misspelt method fails here even when the classes themselves work.
class OpenPlanLoadedModuleTest : public OpenPlanModuleTest {
 protected:
  // Creates a new module object for each call, so nothing carries over in the object between
  // calls. If creation fails, the expectation reports it and the early return avoids using a null
  // reference.
  InvokeResult CallModule(const char* method) {
    Ref<Dispatch> module;
    EXPECT_EQ(CreateObject("OpenPlanBridge.clsOpenPlan", module), S_OK);
    if (!module) return {};
    return CallMember(*module, method, InvokeKind::Method);
  }
};

TEST_F(OpenPlanLoadedModuleTest, LoadOpenPlanImportsTheChosenProjectAsANewPlan) {
  Database(OpenPlanProject("start_date='2024-03-04'", "<activity act_id='A1' rem_dur='5d'/>"));
  ScriptLogin("PLANNER", "planner");
  // Picks the first row of the project list, which is P1.
  ScriptProjects(0);
  ScriptProgress();
  EXPECT_EQ(CallModule("LoadOpenPlan").hr, S_OK);
  // The order matters: login, then project choice, then progress.
  EXPECT_EQ(port_.shown, (std::vector<std::string>{"frmOpenPlanLogIn", "frmProjects", "frmProgress"}));
  ASSERT_EQ(PlanCount(), 1);
  // The plan title joins the project name and its title with a dash.
  EXPECT_EQ(GetText(*GetObjectValue(*ActivePlan(), "Information"), "Title"), "P1 - Title");
}

TEST_F(OpenPlanLoadedModuleTest, ShowOPOptionsShowsTheOptionsDialog) {
  port_.scripts[std::string(kOptionsFormName)] = [](ModuleWindow& window) {
    auto& form = static_cast<OpenPlanOptionsForm&>(window);
    form.opShowAll = false;
    form.Ok();
    return true;
  };
  EXPECT_EQ(CallModule("ShowOPOptions").hr, S_OK);
  EXPECT_EQ(Setting(kOptionsSettingsModule, "Options", "ListProjects"), "Single");
}

TEST_F(OpenPlanLoadedModuleTest, ThePlansUpdateCommandCallsTheModuleAndAModuleNotRegisteredGivesError9016) {
  DocumentCommandHandlers handlers;
  bool moduleCall = false;
  AddModuleCallCommandHandlers(handlers, context_, moduleCall);
  CommandTarget target;
  BindDocumentCommandHandlers(target, handlers);
  const Ref<Dispatch> plan = GetObjectValue(*GetObjectValue(*application_, "Plans"), "Add");
  ASSERT_TRUE(target.RunCommand(33437));
  EXPECT_EQ(port_.shown, std::vector<std::string>{"frmUpdate"});
  // Swaps in an empty class registry so that the module cannot be created. The real registry goes
  // back before the checks, because the process must not keep a pointer to this local object once
  // the test ends.
  ClassRegistry empty;
  SetProcessClassRegistry(&empty);
  const ModuleCallResult failed = CallModuleMethod(context_, moduleCall, "OpenPlanBridge.clsOpenPlan", "LoadOpenPlan");
  SetProcessClassRegistry(&registry_);
  EXPECT_EQ(failed.code, 0x80004003u);
  ASSERT_FALSE(Messages().empty());
  // The user's message must carry the same code as the result, in hexadecimal digits.
  EXPECT_NE(Messages().back().find("80004003"), std::string::npos) << Messages().back();
}

}  // namespace
}  // namespace quel::openplan
