#pragma once
// The register window's command host: runs the commands' Qt dialogs on the
// window, asks for the export file, lends the program's modules and copies
// or pastes the grid that has the keyboard focus.
#include <string>

#include "register/commands/module_port.h"
#include "register/commands/register_command_host.h"
#include "register/commands/ui/registry_module_port.h"

class QWidget;

namespace quel {

class CRiskRegisterDlg;
class GridWidget;

class RegisterCommandHostQt final : public IRegisterCommandHost {
 public:
  RegisterCommandHostQt(QWidget& window, CRiskRegisterDlg& dlg, const RegisterAppServices& services);

  bool RunOptionsDialog(RR2Options& options) override;
  bool RunBreakdownDialog(CRiskRegisterRBS& editor) override;
  bool RunUserFieldsDialog(CRiskRegisterUserFieldsDlg& editor) override;
  bool RunRiskIdDialog(CRiskRegisterRiskID& editor) override;
  bool RunExposureDialog(CRiskRegisterBuildExposureDlg& builder) override;
  void DiscardPlansAt(const std::filesystem::path& plan) override;
  void GiveWindows(CBrenmoDoc& plan) override;
  void OpenBuiltPlan(const std::filesystem::path& plan) override;
  std::filesystem::path PromptExportFile() override;
  FilePromptResult PromptImportFile() override;
  IModulePort& Modules() override;
  ModuleCallFlags ModuleFlags() override { return {services_.modalSwitch, services_.busy != nullptr ? services_.busy : &busy_}; }
  bool CopyFocusedGrid() override;
  bool PasteFocusedGrid() override;
  void RefreshPages() override;

 private:
  GridWidget* FocusedGrid() const;

  QWidget& window_;
  CRiskRegisterDlg& dlg_;
  RegisterAppServices services_;
  RegistryModulePort noModules_;
  bool busy_ = false;
};

// The selected cells as text: rows on lines, cells parted by tabs.
std::string GridSelectionText(GridWidget& grid);
// Puts the text's cells into the grid from the focus cell on, each through
// the grid's validation; false when nothing was taken.
bool PasteGridText(GridWidget& grid, const std::string& text);

}  // namespace quel
