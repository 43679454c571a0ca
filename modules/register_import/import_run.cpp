/*
 * Carries one import from its checks to the closed workbook. StartImport reads the registry root,
 * checks workbook path and plan, opens the workbook and hands the run to one of two reading paths,
 * chosen by the version cell. The steps pass their results on through the run's members, so their
 * order matters: the path check needs the registry root, and opening needs the path. CleanUpImport
 * ends every course, and the destructor calls it once more.
 */
#include "modules/register_import/import_run.h"

#include <exception>

#include "companions/common/companion_ini.h"
#include "companions/common/registry_access.h"
#include "core/prompt.h"
#include "core/text.h"
#include "modules/common/register_plan_host.h"
#include "modules/common/register_toolbox.h"
#include "modules/register_import/import_cells.h"
#include "modules/register_import/import_messages.h"

namespace quel::regimport {
namespace {

constexpr std::string_view kImportIniName = "quellarion.ini";
// The older layout's version in B4 of "Options"; anything else is read
// straight into the register document.
constexpr std::string_view kRecordPathVersion = "2.2";

// For messages that need no decision: the answer to the prompt is ignored.
void TellUser(IPrompt& prompt, std::string_view text, PromptIcon icon) {
  PromptRequest request;
  request.text = std::string(text);
  request.caption = std::string(kCaption);
  request.icon = icon;
  prompt.Ask(request);
}

}  // namespace

// Sheets are numbered from 1. Each match is copied into the result, as the pointer from Item lasts
// only for one turn of the loop. Some sheets are known by two names, and both fill the same place.
ImportSheets FindRegisterSheets(ExcelWorkbook& book) {
  ImportSheets sheets;
  ExcelSheets all = book.Worksheets();
  for (int index = 1; index <= all.Count(); ++index) {
    std::unique_ptr<ExcelWorksheet> sheet = all.Item(index);
    if (!sheet) continue;
    const std::string& name = sheet->Name();
    // Only the risks' sheet is matched with its case.
    if (name == "Qualitative Risks") {
      sheets.qualitativeRisks = *sheet;
    } else if (EqualsNoCase(name, "Response Actions") || EqualsNoCase(name, "Qualitative Actions")) {
      sheets.actions = *sheet;
    } else if (EqualsNoCase(name, "Quantitative Risks")) {
      sheets.quantitativeRisks = *sheet;
    } else if (EqualsNoCase(name, "Task Impacts") || EqualsNoCase(name, "Quantitative Impacts")) {
      sheets.impacts = *sheet;
    } else if (EqualsNoCase(name, "Risk History")) {
      sheets.riskHistory = *sheet;
    } else if (EqualsNoCase(name, "Options")) {
      sheets.options = *sheet;
    }
  }
  return sheets;
}

RegisterImportRun::RegisterImportRun(ImportServices services, ImportPaths paths)
    : services_(services), paths_(std::move(paths)) {}

RegisterImportRun::~RegisterImportRun() { CleanUpImport(); }

// A missing key leaves the registry root empty, and CheckWorkbookPath takes that as having no
// stored path.
bool RegisterImportRun::ReadRegistryRoot() {
  const std::string workingKey = ReadIni("RegPath", "WorkingKey", services_.host.ExePath() / kImportIniName, "");
  if (workingKey.empty()) {
    TellUser(services_.prompt, kNoWorkingKey, PromptIcon::Warning);
    return false;
  }
  registryRoot_ = "SOFTWARE\\Quellarion Software\\" + workingKey;
  return true;
}

bool RegisterImportRun::CheckWorkbookPath() {
  // Only this run's stored path counts: an empty one never falls back on
  // the workbook of an earlier run.
  workbookPath_ = registryRoot_.empty()
                      ? std::filesystem::path()
                      : std::filesystem::path(GetRegValue(RegistryRoot::CurrentUser, registryRoot_ + "\\RiskRegister",
                                                          "ExcelImportPath", ""));
  return RegisterFileExists(workbookPath_.string(), true, &services_.prompt, kCaption);
}

// Succeeds only with an active plan that has a file path. An unsaved plan is saved first, and the
// path is then asked for again instead of relying on the save call.
bool RegisterImportRun::CheckPlan() {
  if (!services_.host.HasActivePlan()) {
    TellUser(services_.prompt, kNoPlan, PromptIcon::Information);
    return false;
  }
  if (!services_.host.PlanPath().empty()) return true;
  TellUser(services_.prompt, kSavePlanFirst, PromptIcon::Information);
  services_.host.SavePlan();
  // Saved now (the user may have refused the file dialog): go on only then.
  return !services_.host.PlanPath().empty();
}

bool RegisterImportRun::OpenWorkbookAndFindSheets() {
  application_ = services_.excel.CreateExcelApplication();
  if (!application_) {
    TellUser(services_.prompt, kNoExcel, PromptIcon::Information);
    return false;
  }
  // The run keeps only a plain pointer to the workbook and never deletes it. It closes it through
  // CleanUpImport and then forgets it.
  book_ = application_->Workbooks().Open(workbookPath_);
  if (book_ == nullptr) {
    TellUser(services_.prompt, ReplaceParams(kWorkbookUnreadable, {workbookPath_.string(), application_->LastError()}),
             PromptIcon::Error);
    return false;
  }
  sheets_ = FindRegisterSheets(*book_);
  // Either sheet marks the workbook as a register, so one without "Options" is still accepted
  // here.
  if (!sheets_.options && !sheets_.qualitativeRisks) {
    TellUser(services_.prompt, ReplaceParams(kNoRegisterSheets, {workbookPath_.string()}), PromptIcon::Error);
    return false;
  }
  ExcelWorksheet* options = sheets_.options ? &*sheets_.options : nullptr;
  // Row 4, column 2 is cell B4. StartImport compares this text exactly when it chooses the reading
  // path.
  workbookVersion_ = GetCellText(options, 4, 2, false, services_.locale);
  return true;
}

// Goes from the inside out: the sheets are dropped first, then the workbook is closed unsaved,
// then the application quits. Clearing both pointers makes a second call do nothing, which is
// needed because StartImport and the destructor both come here.
void RegisterImportRun::CleanUpImport() {
  sheets_ = ImportSheets();
  if (book_ != nullptr) {
    book_->Close(false);
    book_ = nullptr;
  }
  if (application_) {
    application_->Quit();
    application_.reset();
  }
}

void RegisterImportRun::StartImport() {
  try {
    // Without a working key the path check below ends the import.
    ReadRegistryRoot();
    if (!CheckWorkbookPath() || !CheckPlan()) {
      CleanUpImport();
      return;
    }
    schemaPath_ = services_.host.ExePath() / "RiskRegister" / "RiskRegister.xsd";
    if (OpenWorkbookAndFindSheets()) {
      // A path that was not supplied is an empty function, and calling one would throw. The test
      // lets the import end without reading instead.
      const ImportPath& path = workbookVersion_ == kRecordPathVersion ? paths_.record : paths_.direct;
      if (path) path(*this);
    }
  } catch (const std::exception&) {
    // A failure no step handles ends the import quietly.
  }
  // Placed after the handler so that it also runs when a step has thrown.
  CleanUpImport();
}

}  // namespace quel::regimport
