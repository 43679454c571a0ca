/*
 * Checks how RunModuleCommand looks up a command id in a parsed MenuActionList and then calls an
 * add-in method, starts a program or does nothing. LaunchRecord supplies a launcher that only
 * notes its calls, so no add-in is needed. The splitting of program parameters and the stored
 * macro security level are checked on their own.
 */
#include "app/shell/module_commands.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "app/shell/menu_actions.h"
#include "platform/profile/profile.h"
#include "tests/support/temp_config_dir.h"

namespace quel {
namespace {

namespace fs = std::filesystem;

struct LaunchRecord {
  std::vector<std::string> calls;
  // The launcher captures this, so the record must outlive it. It returns false, yet the tests
  // still expect AddInMethod: the outcome does not depend on the result of the call.
  AddInLauncher Launcher() {
    return [this](const std::string& project, const std::string& cls, const std::string& method) {
      calls.push_back(project + "." + cls + "." + method);
      return false;
    };
  }
};

MenuActionList ListOf(const std::string& text) {
  MenuActionList list;
  list.ParseText(text);
  return list;
}

TEST(ModuleCommands, TheFirstActionOfAnIdRunsAndAModuleGoesBeforeAProgram) {
  const MenuActionList list = ListOf(
      "[MenuAction1]\r\nAction=AddItem A\r\nCommandID=55010\r\nCOMCommand=Com,Cls,First\r\n"
      "[MenuAction2]\r\nAction=AddItem B\r\nVBCommand=Vb,Cls,Run\r\nRunEXE=/usr/bin,touch,/nonexistent/x\r\n");
  LaunchRecord record;
  // The COM action took 55000; the second action's VB and program took 55001 and 55002, keeping the last.
  EXPECT_EQ(RunModuleCommand(list, 55002, record.Launcher()), ModuleCommandRun::AddInMethod);
  // Section 2 has both a method and a program under this id. The noted call shows that the method
  // was chosen.
  EXPECT_EQ(record.calls, std::vector<std::string>{"Vb.Cls.Run"});
  // The CommandID of 55010 in section 1 gave way to the id assigned for its command.
  EXPECT_EQ(RunModuleCommand(list, 55000, record.Launcher()), ModuleCommandRun::AddInMethod);
  EXPECT_EQ(record.calls.back(), "Com.Cls.First");
  EXPECT_EQ(RunModuleCommand(list, 56000, record.Launcher()), ModuleCommandRun::Nothing);
}

TEST(ModuleCommands, AProgramStartsInItsFolderAndAMissingOneStartsNothing) {
  const TempDir folder;
  const fs::path made = folder.path() / "made by touch";
  // The file name holds blanks, so the quotes are needed to pass it to touch as one parameter.
  const MenuActionList list =
      ListOf("[MenuAction1]\r\nAction=AddItem T\r\nRunEXE=/usr/bin,touch,\"" + made.string() + "\"\r\n"
             "[MenuAction2]\r\nAction=AddItem M\r\nRunEXE=" + folder.path().string() + ",missing.exe,x\r\n");
  LaunchRecord record;
  EXPECT_EQ(RunModuleCommand(list, 55000, record.Launcher()), ModuleCommandRun::Program);
  // The program runs beside the test, so the file may appear late. The loop waits at most 400
  // times 10 ms, or 4 seconds.
  for (int i = 0; i < 400 && !fs::exists(made); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  EXPECT_TRUE(fs::exists(made));
  EXPECT_EQ(RunModuleCommand(list, 55001, record.Launcher()), ModuleCommandRun::Nothing);
  EXPECT_TRUE(record.calls.empty());
}

TEST(ModuleCommands, ParametersSplitAtBlanksOutsideQuotes) {
  EXPECT_EQ(SplitProgramParameters("a  \"b c\" d\"e f\""), (std::vector<std::string>{"a", "b c", "de f"}));
  // An empty pair of quotes counts as one empty parameter, while blanks alone give none.
  EXPECT_EQ(SplitProgramParameters(" \"\" "), std::vector<std::string>{""});
  EXPECT_TRUE(SplitProgramParameters("   ").empty());
}

TEST(MacroSecurity, TheLevelIsAProfileValue) {
  ScopedConfigHome home;
  Profile profile{"Quellarion Software", "quellarion8x"};
  EXPECT_EQ(ReadMacroSecurity(profile), kAlwaysWarn);
  WriteMacroSecurity(profile, kNeverWarn);
  EXPECT_EQ(profile.GetProfileInt("Macro", "Security", -1), 2);
}

}  // namespace
}  // namespace quel
