#pragma once
// "Open in Varendel Risk Analysis": the active project, checked and saved,
// handed to the main program, started hidden for automation when none
// runs: its file path left in the main program's profile, then the
// program's open command posted.
#include <chrono>
#include <functional>
#include <string>

#include "platform/automation/ref.h"

namespace quel {

class Dispatch;
class IAddinHost;
class IPrompt;
struct AddinSettings;

// How long the started program is waited for.
inline constexpr std::chrono::seconds kMainProgramStartLimit{30};

struct OpenInMainProgramPorts {
  IAddinHost& host;
  IPrompt& prompt;
  // Calls `ready` until it says true or the limit passes (showing progress
  // meanwhile); false when the limit passed.
  std::function<bool(const std::function<bool()>& ready, std::chrono::milliseconds limit)> wait;
};

// The main program's Application object: shown and brought forward; a
// "main" that is not a number throws.
void ActivateMainProgram(Dispatch& mainProgram, const std::string& profileKey);

// `mainProgram` holds the program's Application afterwards (replaced by
// the next run).
void OpenInMainProgram(OpenInMainProgramPorts& ports, const AddinSettings& settings, Ref<Dispatch>& mainProgram);

}  // namespace quel
