#include "app/shell/start_arguments.h"

#include <gtest/gtest.h>

namespace quel {
namespace {

TEST(StartArguments, ArgumentsDecideWhatTheStartDoes) {
  struct Case {
    std::vector<std::string> arguments;
    StartAction action;
    bool automation;
  };
  const Case cases[] = {
      {{}, StartAction::Normal, false},
      {{"version?"}, StartAction::PrintVersion, false},
      {{"Version?"}, StartAction::Normal, false},  // an ordinary file name
      {{"INSTALLRUN"}, StartAction::InstallRun, false},
      {{"installrun"}, StartAction::InstallRun, false},
      {{"MSP_toolbar"}, StartAction::Automation, true},
      {{"msp_toolbar"}, StartAction::Normal, false},
      {{"-Embedding"}, StartAction::Automation, true},
      {{"/Automation"}, StartAction::Automation, true},
      {{"plan.plan"}, StartAction::Normal, false},
  };
  for (const Case& c : cases) {
    StartArguments arguments = ParseStartArguments(c.arguments);
    EXPECT_EQ(ClassifyStart(arguments), c.action) << (c.arguments.empty() ? "" : c.arguments[0]);
    EXPECT_EQ(arguments.runEmbedded || arguments.runAutomated, c.automation);
  }
  StartArguments file = ParseStartArguments({"-Embedding", "a.plan", "b.plan"});
  EXPECT_EQ(file.fileArgument, "a.plan");
}

TEST(StartArguments, TheVersionTextHasTheBuildInFourDigits) {
  EXPECT_EQ(BuildVersionText(8, 7, 12, ""), kProgramVersion);
  EXPECT_EQ(BuildVersionText(kProgramVersionMajor, kProgramVersionMinor, kProgramVersionBuild, ""), kProgramVersionText);
  EXPECT_EQ(BuildVersionText(8, 7, 12, "b"), "8.7.0012b");
}

}  // namespace
}  // namespace quel
