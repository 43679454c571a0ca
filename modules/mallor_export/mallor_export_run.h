#pragma once
// "Export to Mallor Project": Save's checks, the batch input file in the
// older planner's project folder, the remembered names and the run of the
// batch program on the file.
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "modules/mallor_export/mallor_export_window.h"
#include "platform/automation/dispatch.h"

namespace quel {
class OutsideProgram;
}

namespace quel::mallor {

// The older planner's project folder from its PROJ setting, always ending
// in "/": an empty setting means the user's home folder.
std::string MallorProjectFolder(std::string_view proj, const std::string& homeFolder);

// Polls the started program every 100 ms until it ends, calling `pump`
// in between so that the program's windows stay responsive. The exit code,
// or -1 when it could not be told.
int WaitForProcess(OutsideProgram& program, const std::function<void()>& pump);

struct MallorExportSetup {
  std::string projectFolder;
  // Where the batch program is (or, when it was not found, where it was
  // looked for: the message names it).
  std::filesystem::path batchProgram;
  std::function<void()> pumpEvents = [] {};
  MallorExportDialogHooks dialog;
};

// The remembered names the dialog opens with.
MallorExportInputs RememberedMallorInputs(Dispatch& application);

// Save: every message of the run goes through the module's message box.
// The dialog stays open after refused inputs or a failure.
MallorExportOutcome RunMallorExport(Dispatch& application, const MallorExportInputs& inputs,
                                    const MallorExportSetup& setup);

}  // namespace quel::mallor
