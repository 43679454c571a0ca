#pragma once
// What a start of the program was asked to do, from its arguments. The
// framework's switches for automation ("-Embedding", "-Automation", with '-'
// or '/') mark an automation start; the first other argument is the file
// argument.
#include <string>
#include <vector>

#include "core/program_version.h"

namespace quel {

struct StartArguments {
  std::string fileArgument;
  bool runEmbedded = false;
  bool runAutomated = false;
};

enum class StartAction {
  Normal,
  // "version?" exactly: print the version and end without a window.
  PrintVersion,
  // "INSTALLRUN" in any case: register and end without a window.
  InstallRun,
  // Started for automation: opens nothing and ends with its last client.
  Automation,
};

// '-' starts a switch; '/' only where the argument cannot be a path.
bool IsCommandLineSwitch(const std::string& argument);
StartArguments ParseStartArguments(const std::vector<std::string>& arguments);
// Also sets the automation flags for "MSP_toolbar".
StartAction ClassifyStart(StartArguments& arguments);

// "8.7.0012": major, minor, build as four digits and the suffix.
std::string BuildVersionText(int major, int minor, int build, const std::string& suffix);
inline constexpr const char* kProgramVersion = kProgramVersionText;

}  // namespace quel
