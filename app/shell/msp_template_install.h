#pragma once
// File > Microsoft Project > "Add &Toolbars and Views to MS Project...":
// after the user agrees, the template updater of the program folder copies
// the risk views, tables and field definitions into Microsoft Project's
// global template, and the add-in companion enters itself in Microsoft
// Project's add-in list so that its toolbar and menu show.
#include <filesystem>
#include <string>

namespace quel {

class IPrompt;

inline constexpr int kAddToolbarsToMsProjectCommand = 33414;

inline constexpr char kTemplateUpdaterProgram[] = "MspTemplateUpdate";
inline constexpr char kMsProjectAddinProgram[] = "MspRiskAddin";

// What the command did: nothing when the user said No; the updater is left
// running (it reports by its own message boxes), the registration is waited for.
struct MspTemplateInstall {
  bool updaterStarted = false;
  bool registered = false;
};

// A missing program or a failed registration ends the command without a
// message: the updater tells the user itself whether the template changed.
MspTemplateInstall InstallIntoMicrosoftProject(IPrompt& prompt, const std::string& caption,
                                               const std::filesystem::path& programFolder);

}  // namespace quel
