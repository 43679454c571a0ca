// The register window's module calls in the program: while the module runs,
// its close of "Risk Register" and its command 33573 reach the window's
// requests; other windows and commands, and everything after the call, go
// to the program's own answers.
#include <gtest/gtest.h>

#include "app/register/program_module_port.h"
#include "modules/common/module_class.h"
#include "modules/common/module_host.h"
#include "platform/automation/class_registry.h"
#include "platform/automation/ipc/create_object.h"

namespace quel {
namespace {

constexpr const char* kClassId = "{5A0C7E21-93B4-4D6F-8E12-C47B9A3D0F68}";

TEST(ProgramModulePortTest, TheWindowsRequestsReachTheModuleWhileItRuns) {
  std::vector<std::string> seen;
  ClassRegistry registry;
  registry.LoadText(std::string("class\t") + kClassId + "\tProbe\nprogid\tProbe.Module\t" + kClassId + "\n", "test");
  registry.RegisterRunningFactory(kClassId, [&seen] {
    return Ref<Dispatch>(new ModuleClass("Probe.Module", "_Probe", "{0B6D2F4A-1C3E-4F57-9A8B-7D6E5C4B3A21}",
                                         {{"Load", [&seen] {
                                             seen.push_back(CloseProgramWindow("#32770", "Risk Register") ? "closed" : "open");
                                             seen.push_back(CloseProgramWindow("#32770", "Other") ? "other closed" : "other open");
                                             RunProgramCommand(33573);
                                             RunProgramCommand(33585);
                                           }}}));
  });
  SetProcessClassRegistry(&registry);
  std::vector<int> routed;
  ModuleHost host;
  host.runCommand = [&routed](int command) {
    routed.push_back(command);
    return true;
  };
  host.closeWindow = [](const std::string&, const std::string&) { return false; };
  SetModuleHost(&host);

  bool reopened = false;
  ModuleWindowRequests requests;
  requests.closeWindow = [] { return true; };
  requests.reopenWindow = [&reopened] { reopened = true; };
  ProgramModulePort port;
  EXPECT_TRUE(port.CallWithWindowRequests("Probe.Module", "Load", requests).succeeded);
  EXPECT_EQ(seen, (std::vector<std::string>{"closed", "other open"}));
  EXPECT_TRUE(reopened);
  EXPECT_EQ(routed, std::vector<int>{33585});
  // After the call the program answers again.
  EXPECT_FALSE(CloseProgramWindow("#32770", "Risk Register"));
  RunProgramCommand(33573);
  EXPECT_EQ(routed, (std::vector<int>{33585, 33573}));

  SetModuleHost(nullptr);
  SetProcessClassRegistry(nullptr);
}

}  // namespace
}  // namespace quel
