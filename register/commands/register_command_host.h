#pragma once
// What the register's menu commands ask of the program around the window:
// their dialogs, the export file, the companion modules, the focused grid
// and the pages. The Qt window gives one; without one (headless)
// the dialogs are not shown and the commands that need them do nothing.
#include <filesystem>
#include <string>

#include "document/files/file_prompt.h"
#include "register/exposure/build_exposure.h"

namespace quel {

class CRiskRegisterBuildExposureDlg;
class CRiskRegisterRBS;
class CRiskRegisterRiskID;
class CRiskRegisterUserFieldsDlg;
class IModulePort;
struct ModuleCallFlags;
struct RR2Options;

class ClipboardPort;
class FileDialogFolders;
class IFileDialogSystem;

// What the program lends the register window's commands; a missing part
// leaves its commands without effect (no file prompt, no module found).
struct RegisterAppServices {
  IFileDialogSystem* fileDialogs = nullptr;
  FileDialogFolders* folders = nullptr;
  IModulePort* modules = nullptr;
  // Lets modules drive the program while the window is modal.
  bool* modalSwitch = nullptr;
  // The program's busy flag: set while a module is called, so the views
  // show that the program waits.
  bool* busy = nullptr;
  ClipboardPort* clipboard = nullptr;
  // Plans the register builds: closed without saving before one is built
  // over them, opened once built.
  IExposurePlanHost* plans = nullptr;
};

class IRegisterCommandHost : public IExposurePlanHost {
 public:
  ~IRegisterCommandHost() override = default;
  // Each runs its dialog modally over the engine object; true on OK.
  virtual bool RunOptionsDialog(RR2Options& options) = 0;
  virtual bool RunBreakdownDialog(CRiskRegisterRBS& editor) = 0;
  virtual bool RunUserFieldsDialog(CRiskRegisterUserFieldsDlg& editor) = 0;
  virtual bool RunRiskIdDialog(CRiskRegisterRiskID& editor) = 0;
  virtual bool RunExposureDialog(CRiskRegisterBuildExposureDlg& builder) = 0;
  // The file chosen in the register export prompt; empty when cancelled.
  virtual std::filesystem::path PromptExportFile() = 0;
  // The file chosen in the register import prompt with its filter entry;
  // an empty path when cancelled.
  virtual FilePromptResult PromptImportFile() { return {}; }
  virtual IModulePort& Modules() = 0;
  // The program's modal switch and busy flag around module calls.
  virtual ModuleCallFlags ModuleFlags() = 0;
  // The grid that has the keyboard focus copies or pastes its selection;
  // false when the focus is on no grid.
  virtual bool CopyFocusedGrid() = 0;
  virtual bool PasteFocusedGrid() = 0;
  // The pages show the register again after a command changed it.
  virtual void RefreshPages() = 0;
};

}  // namespace quel
