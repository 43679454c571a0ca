#pragma once
// One import of a register workbook into the active plan: the checks of
// working key, workbook path and plan, the workbook opened read-only with
// its register sheets found, and the reading path chosen by cell B4 of the
// "Options" sheet. The workbook is never saved or changed; it is closed on
// every way out.
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "core/text/user_locale.h"
#include "platform/spreadsheet/excel/excel_application.h"

namespace quel {
class IPrompt;
class ShellPort;
class RegisterProgressView;
class IClock;
class RegisterPlanHost;
}  // namespace quel

namespace quel::regimport {

// The register sheets of the workbook; none where it has no such sheet.
struct ImportSheets {
  std::optional<ExcelWorksheet> options;
  std::optional<ExcelWorksheet> qualitativeRisks;
  std::optional<ExcelWorksheet> actions;
  std::optional<ExcelWorksheet> quantitativeRisks;
  std::optional<ExcelWorksheet> impacts;
  std::optional<ExcelWorksheet> riskHistory;
};

// Finds the sheets by name, a later match replacing an earlier one.
ImportSheets FindRegisterSheets(ExcelWorkbook& book);

struct ImportServices {
  RegisterPlanHost& host;
  IPrompt& prompt;
  ExcelFactory& excel;
  const UserLocale& locale;
  const IClock& clock;
  ShellPort& shell;
  // The progress window the direct build runs under; none runs it at once.
  RegisterProgressView* view = nullptr;
};

class RegisterImportRun;
// A reading path: the record path for a version-2.2 workbook, the direct
// register build for every other one.
using ImportPath = std::function<void(RegisterImportRun&)>;
struct ImportPaths {
  ImportPath record;
  ImportPath direct;
};

class RegisterImportRun {
 public:
  explicit RegisterImportRun(ImportServices services, ImportPaths paths = {});
  ~RegisterImportRun();
  RegisterImportRun(const RegisterImportRun&) = delete;
  RegisterImportRun& operator=(const RegisterImportRun&) = delete;

  // The whole import, from the checks to the closed workbook.
  void StartImport();

  bool ReadRegistryRoot();
  bool CheckWorkbookPath();
  bool OpenWorkbookAndFindSheets();
  // Closes the workbook without saving and quits the application; any
  // number of times.
  void CleanUpImport();

  ImportServices& Services() { return services_; }
  ImportSheets& Sheets() { return sheets_; }
  const std::string& WorkbookVersion() const { return workbookVersion_; }
  const std::filesystem::path& WorkbookPath() const { return workbookPath_; }
  const std::filesystem::path& SchemaPath() const { return schemaPath_; }
  const std::string& RegistryRootKey() const { return registryRoot_; }

 private:
  bool CheckPlan();

  ImportServices services_;
  ImportPaths paths_;
  std::string registryRoot_;
  std::filesystem::path workbookPath_;
  std::filesystem::path schemaPath_;
  std::unique_ptr<ExcelApplication> application_;
  ExcelWorkbook* book_ = nullptr;
  ImportSheets sheets_;
  std::string workbookVersion_;
};

}  // namespace quel::regimport
