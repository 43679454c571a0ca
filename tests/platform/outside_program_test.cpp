#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <memory>
#include <vector>

#include "core/application_context.h"
#include "platform/open_document.h"
#include "platform/outside_program.h"
#include "tests/platform/test_files.h"
#include "tests/support/recording_shell.h"
#include "tests/support/scripted_prompt.h"
#include "tests/support/temp_config_dir.h"

namespace quel {
namespace {

using std::chrono::milliseconds;

TEST(OutsideProgram, AProgramThatEndsGivesItsExitCode) {
  OutsideProgramResult result = RunOutsideProgram("/bin/true", {}, milliseconds{10000});
  EXPECT_TRUE(result.started);
  EXPECT_TRUE(result.exited);
  EXPECT_EQ(result.exitCode, 0);
  EXPECT_FALSE(result.stopped);
  result = RunOutsideProgram("false", {}, milliseconds{10000});  // found through PATH
  EXPECT_TRUE(result.exited);
  EXPECT_EQ(result.exitCode, 1);
}

TEST(OutsideProgram, ArgumentsArePassedAsTheyAreWithoutAShell) {
  TempDir dir;
  const std::filesystem::path marker = dir.path() / "a b;$(x)";
  const OutsideProgramResult result = RunOutsideProgram("/usr/bin/touch", {marker.string()}, milliseconds{10000});
  ASSERT_TRUE(result.exited) << result.error;
  EXPECT_EQ(result.exitCode, 0);
  EXPECT_EQ(FolderEntries(dir.path()), (std::vector<std::string>{"a b;$(x)"}));
}

TEST(OutsideProgram, AMissingProgramFailsClearlyAndIsNotWaitedFor) {
  OutsideProgram program;
  std::string error;
  EXPECT_FALSE(program.Start("/nonexistent/VantryBridge", {"/regserver"}, error));
  EXPECT_NE(error.find("/nonexistent/VantryBridge"), std::string::npos);
  EXPECT_EQ(program.ProcessId(), 0);
  const OutsideProgramResult result = RunOutsideProgram("no-such-program-anywhere", {}, milliseconds{10000});
  EXPECT_FALSE(result.started);
  EXPECT_FALSE(result.error.empty());
}

TEST(OutsideProgram, ADetachedProgramRunsInItsWorkingFolderAndAMissingOneFails) {
  const TempDir folder;
  std::string error;
  ASSERT_TRUE(StartDetachedProgram("/usr/bin/touch", {"made-here"}, folder.path(), error)) << error;
  for (int i = 0; i < 400 && !std::filesystem::exists(folder.path() / "made-here"); ++i)
    std::this_thread::sleep_for(milliseconds{10});
  EXPECT_TRUE(std::filesystem::exists(folder.path() / "made-here"));
  EXPECT_FALSE(StartDetachedProgram(folder.path() / "missing.exe", {}, folder.path(), error));
  EXPECT_NE(error.find("missing.exe"), std::string::npos);
}

TEST(OutsideProgram, AProgramThatOutlivesTheLimitIsStoppedByItsOwnId) {
  OutsideProgram program;
  std::string error;
  ASSERT_TRUE(program.Start("/bin/sleep", {"30"}, error)) << error;
  const pid_t pid = program.ProcessId();
  ASSERT_GT(pid, 0);
  const auto start = std::chrono::steady_clock::now();
  const OutsideProgramResult result = program.Wait(milliseconds{50});
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds{10});
  EXPECT_TRUE(result.started);
  EXPECT_TRUE(result.stopped);
  EXPECT_FALSE(result.exited);
  EXPECT_FALSE(result.error.empty());
  EXPECT_EQ(program.ProcessId(), 0);
  // Reaped: the id is no child of ours any more.
  EXPECT_EQ(::waitpid(pid, nullptr, WNOHANG), -1);
  EXPECT_EQ(errno, ECHILD);
}

TEST(ShowHelpTopic, OpensTheGuidePageOfTheTopicBelowTheHelpFolderThroughTheShell) {
  ApplicationContext context;
  auto shell = std::make_shared<RecordingShell>();
  context.SetShell(shell);
  context.m_strProgramFolder = "/opt/quellarion";
  EXPECT_TRUE(ShowHelpTopic(context, "Calendars\\exceptions.htm"));
  // A dialog's own topic opens the guide page the table gives it.
  EXPECT_TRUE(ShowHelpTopic(context, "dlgp_calendar.html"));
  EXPECT_FALSE(ShowHelpTopic(context, "..\\..\\etc\\passwd"));
  EXPECT_FALSE(ShowHelpTopic(context, "/etc/passwd"));
  EXPECT_FALSE(ShowHelpTopic(context, ""));
  EXPECT_EQ(shell->OpenedFiles(), (std::vector<std::filesystem::path>{"/opt/quellarion/Help/Calendars/exceptions.htm",
                                                                      "/opt/quellarion/Help/calendars.html"}));
}

TEST(ShowHelpTopic, WithoutABrowserAMessageNamesThePagesFile) {
  ApplicationContext context;
  context.SetShell(std::make_shared<HeadlessShell>());
  auto prompt = std::make_shared<ScriptedPrompt>();
  context.SetPrompt(prompt);
  context.m_strProgramFolder = "/opt/quellarion";
  EXPECT_FALSE(ShowHelpTopic(context, "index.html"));
  ASSERT_EQ(prompt->Shown().size(), 1u);
  EXPECT_NE(prompt->Shown().front().text.find("/opt/quellarion/Help/index.html"), std::string::npos);
}

// Without a program to show a file the program wrote (a log, a report) the
// user is told which file it is, instead of nothing happening.
TEST(OpenDocumentOrSay, WithoutAProgramToShowTheFileTheMessageNamesIt) {
  ApplicationContext context;
  context.SetShell(std::make_shared<HeadlessShell>());
  auto prompt = std::make_shared<ScriptedPrompt>();
  context.SetPrompt(prompt);
  EXPECT_FALSE(OpenDocumentOrSay(context, "/tmp/Quellarion/Temp/ImportWarnings.txt"));
  ASSERT_EQ(prompt->Shown().size(), 1u);
  EXPECT_EQ(prompt->Shown().front().text,
            "There is no program on this computer set up to show this file:\n\n/tmp/Quellarion/Temp/ImportWarnings.txt\n\n"
            "Open it with a program of your choice.");
  EXPECT_EQ(context.m_strLastError, prompt->Shown().front().text);

  // With one, nothing is said.
  context.SetShell(std::make_shared<RecordingShell>());
  EXPECT_TRUE(OpenDocumentOrSay(context, "/tmp/ImportWarnings.txt"));
  EXPECT_EQ(prompt->Shown().size(), 1u);
}

}  // namespace
}  // namespace quel
