/*
 * Reads the register sheets into a loaded register, writes that out as text and stores the text in
 * the plan. The work sits in one function object that runs either under the progress window or
 * directly, and it reports back through an outcome and a failure text. The user is told of a
 * failure only after the work has ended and the wait pointer is off.
 */
#include "modules/register_import/record/record_path.h"

#include <exception>
#include <string>

#include "core/prompt.h"
#include "modules/common/register_plan_host.h"
#include "modules/common/register_progress.h"
#include "modules/common/register_toolbox.h"
#include "modules/register_import/import_messages.h"
#include "modules/register_import/import_run.h"
#include "modules/risk_register_sections/register_sheet_readers.h"
#include "modules/risk_register_sections/register_writer.h"

namespace quel::regimport {
namespace {

using regsections::LoadedRegister;

// Keeps a failed read apart from a failed write, since each has its own message; a stored register
// is not announced.
enum class RecordOutcome { Stored, NotLoaded, NotWritten };

// The result is filled by position, so the order here has to follow the fields of the reader's
// structure. Missing sheets are passed as null.
regsections::RegisterWorkbookSheets SheetsOf(ImportSheets& sheets) {
  const auto at = [](std::optional<ExcelWorksheet>& sheet) { return sheet ? &*sheet : nullptr; };
  return {at(sheets.options),           at(sheets.qualitativeRisks), at(sheets.actions),
          at(sheets.quantitativeRisks), at(sheets.impacts),          at(sheets.riskHistory)};
}

void SetWaitPointer(RegisterPlanHost& host, bool on) {
  try {
    host.MouseWaitPointer(on);
  } catch (const std::exception&) {
    // The pointer is a courtesy: a refused call changes nothing of the import.
  }
}

void TellFailure(IPrompt& prompt, const std::string& text) {
  PromptRequest request;
  request.text = text;
  request.caption = std::string(kCaption);
  request.icon = PromptIcon::Error;
  prompt.Ask(request);
}

}  // namespace

void RunRecordPath(RegisterImportRun& run) {
  ImportServices& services = run.Services();
  RegisterProgress progress;
  progress.SetProgressCounter(kRecordPathSteps);
  const auto step = [&progress](const std::string& text) { progress.UpdateProgressBar(text); };
  LoadedRegister loaded;
  // Starting from NotLoaded means that a reader returning false needs no further handling.
  RecordOutcome outcome = RecordOutcome::NotLoaded;
  std::string failure;
  // Captures the locals by reference, so Run must have finished with it before the outcome is read
  // below.
  const auto body = [&] {
    if (regsections::ReadRegisterWorkbook(SheetsOf(run.Sheets()), loaded, services.locale,
                                          regsections::kImportReaderRules, step)) {
      try {
        const std::string text = regsections::WriteRegisterToPlan(loaded, services.locale, step);
        services.host.SaveCustomData(kRecordRegisterData, text);
        outcome = RecordOutcome::Stored;
      } catch (const regsections::RegisterWriteError& error) {
        // The text is copied because the error object is gone once the handler ends, while the
        // message is shown later.
        failure = error.what();
        outcome = RecordOutcome::NotWritten;
      }
    }
    progress.CompleteProgressBar();
  };
  SetWaitPointer(services.host, true);
  if (services.view != nullptr) {
    services.view->Run(progress, body);
  } else {
    body();
  }
  SetWaitPointer(services.host, false);
  regsections::ClearLoadedRisks(loaded);
  if (outcome == RecordOutcome::NotLoaded) TellFailure(services.prompt, std::string(kRisksNotLoaded));
  if (outcome == RecordOutcome::NotWritten) TellFailure(services.prompt, ReplaceParams(kRegisterNotWritten, {failure}));
}

}  // namespace quel::regimport
