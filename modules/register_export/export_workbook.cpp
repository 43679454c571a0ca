/*
 * Owns the spreadsheet application for one run and carries the workbook from creation to the saved
 * file. Open starts the application hidden, switches off the costly updates and prepares the six
 * named sheets; Close undoes those settings, saves and shows the result. A non-null book_ marks
 * the time between the two, and sheets may be used only then.
 */
#include "modules/register_export/export_workbook.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>

#include "core/prompt.h"
#include "modules/common/register_toolbox.h"
#include "modules/register_export/export_messages.h"
#include "platform/files/private_folder.h"

namespace quel::regexport {
namespace {

namespace fs = std::filesystem;

void Tell(IPrompt& prompt, std::string_view text, PromptIcon icon) {
  PromptRequest request;
  request.text = std::string(text);
  request.caption = std::string(kCaption);
  request.icon = icon;
  prompt.Ask(request);
}

// A path of the user's own for a workbook without a chosen file.
fs::path TemporaryExportFile() {
  const fs::path folder = PerUserFolderPlace("quel-workbooks");
  if (!MakePrivateFolder(folder)) return {};
  std::string pattern = (folder / "RiskRegister-XXXXXX.xlsx").string();
  // The 5 is the length of ".xlsx", which mkstemps leaves alone while it fills in the X's before
  // it. The call also creates the file, so the name is already taken when SaveAs writes to it.
  const int fd = ::mkstemps(pattern.data(), 5);
  if (fd < 0) return {};
  ::close(fd);
  return pattern;
}

}  // namespace

std::string_view ExportSheetName(ExportSheet sheet) {
  switch (sheet) {
    case ExportSheet::QualitativeRisks: return "Qualitative Risks";
    case ExportSheet::ResponseActions: return "Response Actions";
    case ExportSheet::QuantitativeRisks: return "Quantitative Risks";
    case ExportSheet::TaskImpacts: return "Task Impacts";
    case ExportSheet::RiskHistory: return "Risk History";
    case ExportSheet::Options: return "Options";
  }
  return {};
}

bool FolderTakesFile(const fs::path& file) {
  std::error_code error;
  if (fs::is_directory(file, error)) return false;
  // A bare name such as "risks.xlsx" has no parent path, so the current folder is probed.
  const fs::path folder = file.has_parent_path() ? file.parent_path() : fs::path(".");
  std::string probe = (folder / ".quel-probe-XXXXXX").string();
  const int fd = ::mkstemp(probe.data());
  if (fd < 0) return false;
  ::close(fd);
  fs::remove(probe, error);
  return true;
}

bool ExportWorkbook::Open(ExcelFactory& factory, const fs::path& exportPath, IPrompt& prompt) {
  application_ = factory.CreateExcelApplication();
  if (!application_) {
    Tell(prompt, kExcelNotLoaded, PromptIcon::Information);
    return false;
  }
  exportPath_ = exportPath;
  // The old file is replaced only at the finish, by a complete new one; here
  // the folder is only asked whether it takes the file.
  if (!exportPath_.empty() && !FolderTakesFile(exportPath_)) {
    Tell(prompt, kCannotReplace, PromptIcon::Error);
    application_.reset();
    return false;
  }
  application_->SetVisible(false);
  // The pointer refers to a workbook held by the application, so application_ has to outlive
  // book_. Setting it also makes IsOpen true and arms Close.
  book_ = &application_->Workbooks().Add();
  application_->SetScreenUpdating(false);
  // Read before the switch to manual, as Close puts this value back.
  savedCalculation_ = application_->Calculation();
  application_->SetCalculation(xlCalculationManual);
  application_->SetEnableEvents(false);
  // Sheets are added until there are at least six: a new workbook with one sheet gets five more.
  // Item counts from 1 like ExportSheet, while the array counts from 0, so index 1 goes to slot 0.
  ExcelSheets sheets = book_->Sheets();
  while (sheets.Count() < kExportSheetCount) sheets.Add();
  for (int index = 1; index <= kExportSheetCount; ++index) {
    std::unique_ptr<ExcelWorksheet> sheet = sheets.Item(index);
    sheet->SetName(ExportSheetName(static_cast<ExportSheet>(index)));
    sheets_.at(static_cast<std::size_t>(index) - 1) = *sheet;
  }
  return true;
}

void ExportWorkbook::Close(IPrompt& prompt) {
  // StartExport calls Close again after a normal finish or a cancel; this check turns the repeat
  // into a no-op.
  if (book_ == nullptr) return;
  application_->SetScreenUpdating(true);
  application_->SetCalculation(savedCalculation_);
  application_->SetEnableEvents(true);
  Sheet(ExportSheet::Options).SetVisible(xlSheetHidden);
  ExcelWorksheet& first = Sheet(ExportSheet::QualitativeRisks);
  first.Select();
  if (std::unique_ptr<ExcelRange> a1 = first.range("A1")) a1->Select();
  application_->SetWindowState(xlMaximized);
  // Saved while the application is hidden, so showing it opens the saved
  // file once.
  const fs::path target = exportPath_.empty() ? TemporaryExportFile() : exportPath_;
  if (!target.empty() && book_->SaveAs(target)) {
    saved_ = target;
    application_->SetVisible(true);
  } else {
    const std::string reason = target.empty() ? std::string("no temporary file could be made") : application_->LastError();
    Tell(prompt, ReplaceParams(kNotSaved, {reason}), PromptIcon::Error);
  }
  // References obtained from Sheet() are invalid after this, and a later call to Sheet() would
  // dereference an empty optional.
  for (std::optional<ExcelWorksheet>& sheet : sheets_) sheet.reset();
  book_ = nullptr;
}

}  // namespace quel::regexport
