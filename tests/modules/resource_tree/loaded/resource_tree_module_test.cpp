// The resource tree as the program runs it: Plan > "Resource Tree..."
// (command 36017, also on the Resources toolbar) creates its class through
// the class registry from the build's Modules/ and calls Main, which shows
// its modal form through the program's port.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "document/commands/document_command_binder.h"
#include "document/commands/module_call.h"
#include "modules/common/automation_calls.h"
#include "modules/common/module_window.h"
#include "modules/resource_tree/resource_tree_form.h"
#include "platform/commands/command_target.h"
#include "tests/modules/module_program_fixture.h"

namespace quel {
namespace {

// Runs the command against a real application object and records the form it would show instead of
// opening it. The fixture gives its port to the module host, creates the application, then fills
// the handlers and binds them to the target, so RunCommand travels from the target to the module
// and back into ShowModal. The port copies the texts while the form is on show, because the test
// reads them after the command has returned.
class TreeRecordingPort final : public IModuleWindowPort {
 public:
  bool ShowModal(ModuleWindow& window) override {
    shown.emplace_back(window.FormName());
    // The cast is unchecked and holds as long as the command under test shows a ResourceTreeForm.
    const auto& tree = static_cast<restree::ResourceTreeForm&>(window).Model().root;
    for (const restree::ResourceTreeNode& child : tree.children) basics.push_back(child.text);
    return true;
  }
  std::vector<std::string> shown;
  std::vector<std::string> basics;
};

class ResourceTreeModuleTest : public ModuleProgramTest {
 protected:
  void SetUp() override {
    ModuleProgramTest::SetUp();
    moduleHost_.windows = &port_;
    application_ = Ref<Dispatch>(CCOMApplication::Create(host_));
    AddModuleCallCommandHandlers(handlers_, context_, moduleCallFlag_);
    BindDocumentCommandHandlers(target_, handlers_);
  }
  void TearDown() override {
    // The application was created from the base fixture's host, so it is released before the base
    // is torn down.
    application_ = Ref<Dispatch>();
    ModuleProgramTest::TearDown();
  }

  TreeRecordingPort port_;
  Ref<Dispatch> application_;
  bool moduleCallFlag_ = false;
  DocumentCommandHandlers handlers_;
  CommandTarget target_;
};

TEST_F(ResourceTreeModuleTest, TheCommandShowsTheTreeOfTheActivePlan) {
  const Ref<Dispatch> plan = GetObjectValue(*GetObjectValue(*application_, "Plans"), "Add");
  const Ref<Dispatch> resources = GetObjectValue(*plan, "Resources");
  const Ref<Dispatch> crane(CallMethod(*resources, "Add", {Variant::Text("CRANE")}).ObjectValue());
  PutValue(*crane, "Description", {Variant::Text("Tower crane")});
  ASSERT_TRUE(target_.RunCommand(36017));
  EXPECT_EQ(port_.shown, std::vector<std::string>{"frmResourceTree"});
  // Counting one entry keeps the test independent of any other resources a new plan may hold.
  EXPECT_EQ(std::count(port_.basics.begin(), port_.basics.end(), "CRANE - Tower crane"), 1);
  EXPECT_TRUE(Messages().empty());
}

}  // namespace
}  // namespace quel
