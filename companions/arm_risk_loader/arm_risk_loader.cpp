/*
 * Carries a risk workbook into the active plan as register text. Start checks the plan and reads
 * the registry base, then RunLoader has the workbook chosen, opened in Excel and loaded along one
 * of two paths: a register workbook goes through the progress window, an ARM export through the
 * row reader. OpenWorkbook fills the sheet members that the loading methods read, and
 * ReleaseWorkbook empties them once loading has ended. LoaderAbort ends a run without a further
 * message, while other standard exceptions are shown to the user.
 */
#include "companions/arm_risk_loader/arm_risk_loader.h"

#include <exception>

#include "companions/arm_risk_loader/arm_export_reader.h"
#include "companions/arm_risk_loader/loader_messages.h"
#include "companions/arm_risk_loader/loader_program.h"
#include "companions/common/companion_ini.h"
#include "companions/common/tool_box.h"
#include "core/prompt.h"
#include "modules/common/register_progress.h"
#include "modules/risk_register_sections/register_sheet_readers.h"
#include "modules/risk_register_sections/register_writer.h"

namespace quel::armloader {
namespace {

constexpr int kRegisterSteps = 18;

// Ends the run where the loader aborts (said already, or silent).
struct LoaderAbort {};

}  // namespace

ArmRiskLoader::ArmRiskLoader(LoaderPorts ports) : ports_(std::move(ports)) {}

// Releasing twice does no harm: after a finished run the members are already empty and this call
// finds nothing to close.
ArmRiskLoader::~ArmRiskLoader() { ReleaseWorkbook(); }

void ArmRiskLoader::Tell(std::string_view text, PromptIcon icon) {
  PromptRequest request;
  request.text = std::string(text);
  request.caption = std::string(kCaption);
  request.icon = icon;
  ports_.prompt.Ask(request);
}

// The plan must exist and have a path before anything is opened, since the register is stored in
// it. Calls to the program may throw, so they are guarded here and around the final pointer reset.
void ArmRiskLoader::Start(const std::string& commandLine) {
  try {
    if (!ports_.program.HasActivePlan()) {
      Tell(kNoPlanAtStart, PromptIcon::Information);
      return;
    }
    if (ports_.program.PlanPath().empty()) {
      Tell(kSavePlanFirst, PromptIcon::Information);
      return;
    }
  } catch (const std::exception& error) {
    Tell(std::string(kLoadFailed) + "\n" + error.what(), PromptIcon::Information);
    return;
  }
  // Must precede RunLoader, because LoadArmExport passes registryBase_ on to find the stored
  // scheme.
  ReadRegistryBase();
  RunLoader(commandLine);
  try {
    ports_.program.MouseWaitPointer(false);
  } catch (const std::exception&) {
    // A program gone by now has no pointer to put back.
  }
}

void ArmRiskLoader::ReadRegistryBase() {
  const std::filesystem::path ini = CompanionProgramFolder(ports_.loaderFolder) / "quellarion.ini";
  const std::string workingKey = ReadIni("RegPath", "WorkingKey", ini, "");
  if (workingKey.empty()) {
    // A missing key does not stop the run. The empty base makes an ARM export use the built-in
    // scheme.
    registryBase_.clear();
    Tell(kNoWorkingKey, PromptIcon::Warning);
    return;
  }
  registryBase_ = "SOFTWARE\\Quellarion Software\\" + workingKey;
}

std::filesystem::path ArmRiskLoader::DefaultXlsFolder() {
  const std::string fallback = (ports_.program.ExePath() / "Modules" / "ARM").string();
  return ports_.program.GetModuleSetting("Register", "ARM", "DefaultXLSFolder", fallback);
}

// A path from the command line skips the file dialog. False means cancelled, no dialog available
// or a failed file check, and RunLoader then stops quietly.
bool ArmRiskLoader::ChooseWorkbookPath(const std::string& commandLine) {
  std::string path = commandLine;
  if (path.empty()) {
    if (!ports_.chooseFile) return false;
    path = ports_.chooseFile({std::string(kOpenTitle), std::string(kOpenFilter), "XLS", DefaultXlsFolder()});
    if (path.empty()) return false;
  }
  workbookPath_ = path;
  return FileExists(path, true, &ports_.prompt, kCaption);
}

// Has three outcomes besides throwing: true for a register workbook, false with armSheet_ set for
// an export, and false with armSheet_ empty when the format was refused, after which nothing is
// loaded.
bool ArmRiskLoader::OpenWorkbook() {
  excel_ = ports_.excel.CreateExcelApplication();
  if (!excel_) {
    Tell(kNoExcel, PromptIcon::Information);
    throw LoaderAbort();
  }
  book_ = excel_->Workbooks().Open(workbookPath_);
  if (book_ == nullptr) throw std::runtime_error("The workbook '" + workbookPath_.string() + "' could not be read: " +
                                                 excel_->LastError());
  ExcelSheets sheets = book_->Worksheets();
  // The sheet count alone separates the formats. Anything but six sheets is taken as an ARM
  // export, read from its first sheet.
  if (sheets.Count() != 6) {
    armSheet_ = *book_->Sheets().Item(1);
    return false;
  }
  for (int index = 1; index <= 6; ++index) {
    // Sheets are numbered from 1 and matched by name, so their order in the workbook is free. The
    // worksheet is copied into its slot because this pointer ends with the iteration.
    const std::unique_ptr<ExcelWorksheet> sheet = sheets.Item(index);
    const std::string& name = sheet->Name();
    std::optional<ExcelWorksheet>* slot = name == "Qualitative Risks"      ? &qualitativeRisks_
                                          : name == "Qualitative Actions"  ? &qualitativeActions_
                                          : name == "Quantitative Risks"   ? &quantitativeRisks_
                                          : name == "Quantitative Impacts" ? &quantitativeImpacts_
                                          : name == "Risk History"         ? &riskHistory_
                                          : name == "Options"              ? &options_
                                                                           : nullptr;
    if (slot != nullptr) *slot = *sheet;
  }
  // Only "Options" is required. The other five may be absent and then reach the reader as null
  // pointers.
  if (options_) return true;
  Tell(kNotRegisterFormat, PromptIcon::Information);
  return false;
}

// The path is tested again right before saving, as choosing and reading the workbook lie between
// this and the check in Start. False tells LoadArmExport to skip its closing step.
bool ArmRiskLoader::StoreRegister(const std::string& text) {
  if (ports_.program.PlanPath().empty()) {
    Tell(kSavePlanFirst, PromptIcon::Information);
    return false;
  }
  ports_.program.SaveCustomData("RR2", text);
  return true;
}

void ArmRiskLoader::LoadRegisterWorkbook() {
  RegisterProgress progress;
  progress.SetProgressCounter(kRegisterSteps);
  const auto step = [&progress](const std::string& text) { progress.UpdateProgressBar(text); };
  // The pointers lead into the optional members, so they hold only until ReleaseWorkbook resets
  // these.
  const auto at = [](std::optional<ExcelWorksheet>& sheet) { return sheet ? &*sheet : nullptr; };
  const regsections::RegisterWorkbookSheets sheets{at(options_),           at(qualitativeRisks_),
                                                   at(qualitativeActions_), at(quantitativeRisks_),
                                                   at(quantitativeImpacts_), at(riskHistory_)};
  regsections::LoadedRegister loaded;
  bool read = false;
  std::string text;
  std::exception_ptr failure;
  // The window runs the body; a failure leaves it through the flag, not
  // through the window's event loop.
  ports_.progressView.Run(progress, [&] {
    try {
      read = regsections::ReadRegisterWorkbook(sheets, loaded, ports_.locale, regsections::kLoaderReaderRules, step);
      if (read) text = regsections::WriteRegisterToPlan(loaded, ports_.locale, step);
    } catch (...) {
      failure = std::current_exception();
    }
    // Standing after the catch, this is reached on success and failure alike.
    progress.CompleteProgressBar();
  });
  // Comes before the rethrow so that the loaded records are released on the failing path too.
  regsections::ReleaseRegister(loaded);
  if (failure) std::rethrow_exception(failure);
  if (!read) {
    Tell(kRisksNotLoaded, PromptIcon::Error);
    return;
  }
  StoreRegister(text);
}

// Conflicts do not prevent the load: the text is already stored when they are listed. The message
// then takes the place of opening the register.
void ArmRiskLoader::LoadArmExport() {
  const ArmExportResult result = ReadArmExport(*armSheet_, registryBase_, ports_.locale);
  if (!StoreRegister(result.registerText)) return;
  if (result.conflicts.empty()) {
    ports_.program.SendMainWindowCommand(kOpenRiskRegisterCommand);
  } else {
    Tell(std::string(kConflictsHeading) + result.conflicts, PromptIcon::Information);
  }
}

void ArmRiskLoader::RunLoader(const std::string& commandLine) {
  try {
    if (!ports_.program.HasActivePlan()) {
      Tell(kNoPlanInRun, PromptIcon::Information);
      throw LoaderAbort();
    }
    if (!ChooseWorkbookPath(commandLine)) throw LoaderAbort();
    // Set only after the file has been chosen, so a cancelled dialog does not switch the wait
    // pointer on.
    ports_.program.MouseWaitPointer(true);
    if (OpenWorkbook()) {
      LoadRegisterWorkbook();
    } else if (armSheet_) {
      LoadArmExport();
    }
  } catch (const LoaderAbort&) {
    // Said already, or cancelled: the run ends quietly.
  } catch (const std::exception& error) {
    Tell(std::string(kLoadFailed) + "\n" + error.what(), PromptIcon::Information);
  }
  // Placed after the handlers so that finished, cancelled and failed runs all pass through it.
  ReleaseWorkbook();
  try {
    ports_.program.MouseWaitPointer(false);
  } catch (const std::exception&) {
    // The program is gone: the failure has been told already.
  }
}

// Works from the inside out: worksheets first, then the book, then Excel itself. Clearing book_
// and excel_ is what lets a second call pass without closing or quitting again.
void ArmRiskLoader::ReleaseWorkbook() {
  armSheet_.reset();
  options_.reset();
  qualitativeRisks_.reset();
  qualitativeActions_.reset();
  quantitativeRisks_.reset();
  quantitativeImpacts_.reset();
  riskHistory_.reset();
  if (book_ != nullptr) {
    book_->Close(false);
    book_ = nullptr;
  }
  if (excel_) {
    excel_->Quit();
    excel_.reset();
  }
}

}  // namespace quel::armloader
