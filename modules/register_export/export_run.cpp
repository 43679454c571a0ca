/*
 * Runs the export from the start-up checks to the saved workbook. StartExport finds the registry
 * root, loads and validates the register, opens the workbook and then lets the view drive
 * ExportRiskRegister, which hands one shared context to the sheet writers in turn. A confirmed
 * cancel closes the workbook from inside the progress callback, so the running code must check for
 * it before it touches a sheet again. Failures are shown through the prompt or end the run
 * silently; StartExport returns nothing.
 */
#include "modules/register_export/export_run.h"

#include <exception>

#include "companions/common/companion_ini.h"
#include "companions/common/registry_access.h"
#include "companions/common/xml_toolbox.h"
#include "core/prompt.h"
#include "modules/common/register_validation.h"
#include "modules/register_export/export_host.h"
#include "modules/register_export/export_messages.h"
#include "modules/register_export/sheet_writers.h"

namespace quel::regexport {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kIniName = "quellarion.ini";
// Where the plan keeps its register, and the register's namespace.
constexpr std::string_view kRegisterPlanData = "RR2-XML";
// ExportRiskRegister moves the bar eight times, once at the start and once for each of the seven
// writers. At 100 / 9 a move it reaches about 88.9, and CompleteProgressBar sets the rest.
constexpr int kProgressSteps = 9;

void Tell(IPrompt& prompt, std::string_view text, PromptIcon icon, std::string_view caption = kCaption) {
  PromptRequest request;
  request.text = std::string(text);
  request.caption = std::string(caption);
  request.icon = icon;
  prompt.Ask(request);
}

// The wait pointer for the whole run, off again however it ends.
class WaitPointerScope {
 public:
  explicit WaitPointerScope(ExportHost& host) : host_(host) { Switch(true); }
  ~WaitPointerScope() { Switch(false); }
  WaitPointerScope(const WaitPointerScope&) = delete;
  WaitPointerScope& operator=(const WaitPointerScope&) = delete;

 private:
  // The destructor calls this too, and an exception leaving a destructor would terminate the
  // program, so the catch has to stay inside.
  void Switch(bool on) {
    try {
      host_.MouseWaitPointer(on);
    } catch (const std::exception&) {
      // The pointer is a courtesy: a refused call changes nothing of the run.
    }
  }
  ExportHost& host_;
};

}  // namespace

// Changes the argument in place and returns the same reference. For "a<CRLF>b" the marker is found
// at 1, "a" and a line feed are appended, and the search goes on from 7, which leaves "b" for the
// final append. A text without a marker is returned before anything is copied.
std::string& ExpandLineBreaks(std::string& text) {
  constexpr std::string_view kMarker = "<CRLF>";
  std::size_t at = text.find(kMarker);
  if (at == std::string::npos) return text;
  std::string expanded;
  std::size_t from = 0;
  for (; at != std::string::npos; at = text.find(kMarker, from)) {
    expanded.append(text, from, at - from);
    expanded.push_back('\n');
    from = at + kMarker.size();
  }
  expanded.append(text, from, std::string::npos);
  text = std::move(expanded);
  return text;
}

void ExportContext::Report(int item, const std::string& label) {
  // The update comes first because it calls onChanged, and a cancel confirmed while the view
  // reacts is then noticed by the check right after it, before the writer goes on to its next
  // cell.
  progress.UpdateProgress(item, label);
  if (progress.Cancelled()) throw ExportCancelled{};
}

RegisterExportRun::RegisterExportRun(ExportServices services, SheetWriters writers)
    : services_(services), writers_(std::move(writers)) {}

bool RegisterExportRun::ReadRegistryRoot(std::string& root) {
  // The empty default makes a missing entry and an empty one end the same way, with the message
  // and no export.
  const std::string workingKey = ReadIni("RegPath", "WorkingKey", services_.host.ExePath() / kIniName, "");
  if (workingKey.empty()) {
    Tell(services_.prompt, kNoWorkingKey, PromptIcon::Warning);
    return false;
  }
  root = "SOFTWARE\\Quellarion Software\\" + workingKey;
  return true;
}

bool RegisterExportRun::CheckPlanLoaded() {
  if (services_.host.HasActivePlan()) return true;
  Tell(services_.prompt, kNoPlan, PromptIcon::Information);
  return false;
}

// A plan without a path is saved after the message. An exception from the host, from reading the
// path or from saving, ends the run without a further message.
bool RegisterExportRun::CheckPlanSaved() {
  try {
    if (services_.host.PlanPath().empty()) {
      Tell(services_.prompt, kSavePlanFirst, PromptIcon::Information);
      services_.host.SavePlan();
    }
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

bool RegisterExportRun::LoadRegisterDocument() {
  // The order matters: the path is asked for only once a plan is known to be active.
  if (!CheckPlanLoaded() || !CheckPlanSaved()) return false;
  schemaPath_ = services_.host.ExePath() / "RiskRegister" / "RiskRegister.xsd";
  std::string text;
  try {
    text = services_.host.GetCustomData(kRegisterPlanData);
  } catch (const std::exception&) {
    return false;
  }
  if (text.empty()) {
    Tell(services_.prompt, kNoRegisterXml, PromptIcon::Information);
    return false;
  }
  // A register that does not parse ends the run without a word.
  if (!LoadXMLDoc(document_, text, RiskRegisterSelectionNamespaces())) return false;
  return ValidateRegister();
}

bool RegisterExportRun::ValidateRegister() {
  return ValidateRegisterDocument(document_, services_.host.ExePath(), schemaPath_, services_.prompt, kCaption);
}

// For a working key "K" this reads from "SOFTWARE\Quellarion Software\K\RiskRegister", so
// ReadRegistryRoot must have filled registryRoot_ before. An empty result is allowed: the workbook
// then goes to a temporary file.
fs::path RegisterExportRun::ReadExportPath() const {
  return GetRegValue(RegistryRoot::CurrentUser, registryRoot_ + "\\RiskRegister", "ExcelExportPath", "");
}

void RegisterExportRun::ShowWriterFailure(const std::string& description) {
  Tell(services_.prompt, std::string(kWriterFailed) + description, PromptIcon::Error);
}

// Needs a loaded document and an open workbook. The result is false after a cancel or a failed
// writer, and true only when the loop ran to its end.
bool RegisterExportRun::ExportRiskRegister(ExportProgress& progress) {
  ExportContext context(workbook_, progress, document_);
  try {
    progress.UpdateProgressBar("Export started.");
    if (progress.Cancelled()) return false;
    const CXmlNodeWrapper root(document_.GetRoot());
    const RegisterElements& elements = context.elements;
    const CXmlNodeWrapper planData = elements.Find(root, "PlanData");
    context.currencyFormat =
        CurrencyFormat(elements.Text(planData, "PrefCurrencySymbol"), elements.Text(planData, "SuffCurrencySymbol"));
    const CXmlNodeWrapper riskRegister = elements.Find(root, "RiskRegister");
    context.riskNodes = elements.Children(elements.Find(riskRegister, "Risks"), "Risk");
    context.optionsNode = elements.Find(riskRegister, "Options");
    context.lists = BuildLookupLists(document_, elements);
    // Sheet() dereferences an optional that Open fills, so this line is not valid on a closed
    // workbook. Long drop-down lists land on the options sheet, which Close hides.
    context.listStore = {&workbook_.Sheet(ExportSheet::Options), kFirstListStoreColumn, {}};

    // The options writer has to come after the risk sheets' writers, since it relies on the column
    // numbers they leave in context.columns; run earlier, it would find zeros there.
    const std::pair<const char*, const SheetWriter*> steps[] = {
        {"Writing qualitative risks.", &writers_.qualitativeRisks},
        {"Writing qualitative risk actions.", &writers_.riskActions},
        {"Writing qualitative risk history.", &writers_.riskHistory},
        {"Writing quantitative risks.", &writers_.quantitativeRisks},
        {"Writing task impacts.", &writers_.taskImpacts},
        {"Writing risk register options.", &writers_.options},
        {"Writing risk register PID.", &writers_.pid},
    };
    bool written = true;
    for (const auto& [label, writer] : steps) {
      progress.UpdateProgressBar(label);
      // Returns without calling Close, because onCancelled has already closed the workbook and
      // released its sheets.
      if (progress.Cancelled()) return false;
      try {
        // An empty std::function is skipped; calling it would throw std::bad_function_call and be
        // shown as a failed writer.
        if (*writer) (*writer)(context);
      } catch (const ExportCancelled&) {
        throw;
      } catch (const std::exception& error) {
        // The first failure ends the loop, so later writers do not run. Close and
        // CompleteProgressBar below still do, and the function returns false.
        ShowWriterFailure(error.what());
        written = false;
        break;
      }
    }
    workbook_.Close(services_.prompt);
    progress.CompleteProgressBar();
    return written;
  } catch (const ExportCancelled&) {
    // The cancel already finished the workbook.
    return false;
  }
}

void RegisterExportRun::StartExport() {
  if (!ReadRegistryRoot(registryRoot_)) return;
  if (!LoadRegisterDocument()) return;
  if (!workbook_.Open(services_.excel, ReadExportPath(), services_.prompt)) return;
  ExportProgress progress;
  progress.confirmCancel = [this] {
    PromptRequest request;
    request.text = std::string(kCancelQuestion);
    request.caption = std::string(kCaption);
    request.buttons = PromptButtons::YesNo;
    request.icon = PromptIcon::Question;
    request.defaultResult = PromptResult::No;
    return services_.prompt.Ask(request).result == PromptResult::Yes;
  };
  // Runs inside RequestClose, possibly while a writer is still on the call stack. From here on the
  // sheet references are gone, which is why Report throws instead of returning a flag.
  progress.onCancelled = [this] { workbook_.Close(services_.prompt); };
  WaitPointerScope wait(services_.host);
  progress.SetProgressCounter(kProgressSteps);
  services_.view.Run(progress, [this, &progress] { ExportRiskRegister(progress); });
  // A window closed before its first activation still leaves a finished workbook.
  workbook_.Close(services_.prompt);
}

}  // namespace quel::regexport
