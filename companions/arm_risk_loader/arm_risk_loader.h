#pragma once
// One run of the ARM risk loader: the start checks on the running
// program's plan, the workbook chosen (the command line, else the open
// dialog), its kind told by its sheets, and the register built whole and
// stored in one plan-text write: from a six-sheet register workbook under
// the progress window, or from an ARM export, after which the program's
// register window opens (or the risks mapped with different probabilities
// are listed). Any failure leaves the plan's register as it was.
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "core/text/user_locale.h"
#include "platform/spreadsheet/excel/excel_application.h"

namespace quel {
class IPrompt;
enum class PromptIcon;
class RegisterProgressView;
}  // namespace quel

namespace quel::armloader {

class LoaderProgram;

struct LoaderOpenRequest {
  std::string title;
  std::string filter;
  std::string defaultExtension;
  std::filesystem::path folder;
};

struct LoaderPorts {
  LoaderProgram& program;
  IPrompt& prompt;
  ExcelFactory& excel;
  RegisterProgressView& progressView;
  // The open dialog: the chosen file, "" when cancelled.
  std::function<std::string(const LoaderOpenRequest&)> chooseFile;
  UserLocale locale;
  // The loader's own folder; its settings file is "quellarion.ini" of the
  // program folder above it.
  std::filesystem::path loaderFolder;
};

class ArmRiskLoader {
 public:
  explicit ArmRiskLoader(LoaderPorts ports);
  ~ArmRiskLoader();
  ArmRiskLoader(const ArmRiskLoader&) = delete;
  ArmRiskLoader& operator=(const ArmRiskLoader&) = delete;

  // The program's start: the plan checks, the registry base, the run, and
  // the program's wait pointer off at the end.
  void Start(const std::string& commandLine);
  void ReadRegistryBase();
  void RunLoader(const std::string& commandLine);

  const std::string& RegistryBase() const { return registryBase_; }
  // The folder the open dialog starts in.
  std::filesystem::path DefaultXlsFolder();

 private:
  // False when the run ends here (said, or cancelled).
  bool ChooseWorkbookPath(const std::string& commandLine);
  // True for a register workbook; otherwise the ARM sheet may be set.
  bool OpenWorkbook();
  void LoadRegisterWorkbook();
  void LoadArmExport();
  // The plan's path checked once, right before the one store.
  bool StoreRegister(const std::string& text);
  void ReleaseWorkbook();
  void Tell(std::string_view text, PromptIcon icon);

  LoaderPorts ports_;
  std::string registryBase_;
  std::filesystem::path workbookPath_;
  std::unique_ptr<ExcelApplication> excel_;
  ExcelWorkbook* book_ = nullptr;
  std::optional<ExcelWorksheet> armSheet_;
  std::optional<ExcelWorksheet> options_, qualitativeRisks_, qualitativeActions_, quantitativeRisks_,
      quantitativeImpacts_, riskHistory_;
};

}  // namespace quel::armloader
