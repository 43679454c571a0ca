#include "app/shell/start_arguments.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

#include "core/text.h"

namespace quel {

bool IsCommandLineSwitch(const std::string& argument) {
  if (argument.size() < 2) return false;
  if (argument[0] == '-') return true;
  // "/Embedding" is a switch, "/home/a.plan" or an existing "/a.plan" a file.
  if (argument[0] != '/' || argument.find('/', 1) != std::string::npos) return false;
  std::error_code error;
  return !std::filesystem::exists(argument, error);
}

StartArguments ParseStartArguments(const std::vector<std::string>& arguments) {
  StartArguments result;
  bool haveFile = false;
  for (const std::string& argument : arguments) {
    if (IsCommandLineSwitch(argument)) {
      const std::string name = MakeLower(std::string_view(argument).substr(1));
      if (name == "embedding")
        result.runEmbedded = true;
      else if (name == "automation")
        result.runAutomated = true;
      continue;
    }
    if (!haveFile) {
      result.fileArgument = argument;
      haveFile = true;
    }
  }
  return result;
}

StartAction ClassifyStart(StartArguments& arguments) {
  if (arguments.fileArgument == "version?")
    return StartAction::PrintVersion;
  if (arguments.fileArgument == "MSP_toolbar") {
    arguments.runEmbedded = true;
    arguments.runAutomated = true;
  }
  if (MakeUpper(arguments.fileArgument) == "INSTALLRUN")
    return StartAction::InstallRun;
  if (arguments.runEmbedded || arguments.runAutomated)
    return StartAction::Automation;
  return StartAction::Normal;
}

std::string BuildVersionText(int major, int minor, int build, const std::string& suffix) {
  char text[48];
  std::snprintf(text, sizeof text, "%d.%d.%04d", major, minor, build);
  return text + suffix;
}

}  // namespace quel
