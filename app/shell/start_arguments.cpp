#include "app/shell/start_arguments.h"

#include <cstdio>

#include "core/text.h"

namespace quel {

namespace {
bool IsSwitch(const std::string& argument) { return !argument.empty() && (argument[0] == '-' || argument[0] == '/'); }
}  // namespace

StartArguments ParseStartArguments(const std::vector<std::string>& arguments) {
  StartArguments result;
  bool haveFile = false;
  for (const std::string& argument : arguments) {
    if (IsSwitch(argument)) {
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
