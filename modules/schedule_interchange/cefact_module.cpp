/*
 * Runs the UN/CEFACT import and export as menu operations of the host program. Both go through
 * RunOperation, which finds the folders, asks for a file, calls the direction's own body and
 * reports any failure in one message. An import transforms the chosen file into a plan and has the
 * program open it; an export has the program save the active plan to an intermediate file and
 * transforms that. The progress window lives in `progress_` for the length of one operation.
 * CreateCefactObject exposes the methods to the host by name.
 */
#include "modules/schedule_interchange/cefact_module.h"

#include <unistd.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <stdexcept>
#include <vector>

#include "companions/common/placeholders.h"
#include "modules/common/automation_calls.h"
#include "modules/common/module_class.h"
#include "modules/common/module_host.h"
#include "modules/common/module_message.h"
#include "modules/schedule_interchange/cefact_file_names.h"
#include "modules/schedule_interchange/cefact_settings.h"
#include "modules/schedule_interchange/cefact_transform.h"
#include "modules/schedule_interchange/cefact_version.h"
#include "modules/schedule_interchange/cefact_windows.h"
#include "platform/files/private_folder.h"

namespace quel::cefact {

namespace {

// Each direction is two steps: a conversion and the program's part.
constexpr int kConversionSteps = 2;
constexpr std::string_view kFilterName = "xml (*.xml)";
constexpr std::string_view kFilterPattern = "*.xml";
constexpr std::string_view kImportError = "Error importing file '%x'.\r\n\r\nThe error reported is '%x'.";
// The first "%x" takes the file and the second the reason, in the order RunOperation passes them.
constexpr std::string_view kExportError = "Error exporting file to '%x'.\r\n\r\nThe error reported is '%x'.";
constexpr std::string_view kExportComplete = "Export from Varendel Risk Analysis to '%x' complete.";
constexpr std::string_view kReplacePlan = "The plan file '%x' exists already.\r\n\r\nDo you want to replace it?";
constexpr std::string_view kBadOption =
    "The stored setting 'Include User Fields in Import' is '%x', which is neither True nor False.";
constexpr std::string_view kNoActivePlan = "No plan is active.";

// A failure the module's own rules find; reported like the program's.
class ExchangeFailure : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The transformation's own failures are shown as the transformation
// reports them; a sheet that stops itself fails the operation with its
// reason.
bool Transformed(const TransformResult& result) {
  if (result.Succeeded()) return true;
  // Thrown so that RunOperation shows the reason within its own error text. The other failures are
  // shown here and return false; the caller then just returns, so the user sees one message, not
  // two.
  if (result.kind == TransformResult::Kind::Refused) throw ExchangeFailure(result.message);
  ShowModuleMessage("", result.message, PromptButtons::Ok, PromptIcon::Warning);
  return false;
}

std::string FailureDescription(const std::exception& failure) {
  // An automation failure carries its own description, which is preferred to the general what()
  // text.
  if (const auto* automation = dynamic_cast<const AutomationFailure*>(&failure)) return automation->Description();
  return failure.what();
}

// The intermediate plan file of an export, in the user's private folder.
std::filesystem::path ExportIntermediate() {
  const std::filesystem::path folder = PerUserFolderPlace("Quellarion");
  if (!MakePrivateFolder(folder)) throw ExchangeFailure("The temporary folder '" + folder.string() + "' cannot be used.");
  // The process ID keeps two running copies of the program from writing the same file.
  return folder / ("TemporaryUNCEFACTFile-" + std::to_string(::getpid()) + ".plnx");
}

}  // namespace

CefactModule::CefactModule() = default;
CefactModule::~CefactModule() = default;

Dispatch& CefactModule::Application() { return ProgramApplication(application_); }

void CefactModule::WaitPointer(bool on) {
  try {
    CallMethod(Application(), "MouseWaitPointer", {Variant::Bool(on)});
  } catch (const AutomationFailure&) {
    // The cursor is only a hint; the operation's own trap reports failures.
  }
}

// Falls back in order: the stored setting, the host's plans folder, then the program folder, so
// the file dialog is given a folder whenever the program reports its own.
std::string CefactModule::PlansFolder(const std::string& programFolder) const {
  std::string folder = CefactSettings(programFolder).GetPlansFolder();
  if (folder.empty()) folder = ModulePlansFolder();
  return folder.empty() ? programFolder : folder;
}

void CefactModule::RunOperation(std::string_view errorText, bool save, const std::string& dialogTitle,
                                const std::function<void(const Folders&, const std::string&)>& body) {
  // Made before the body runs, because both bodies use `progress_` without testing it.
  progress_ = std::make_unique<ConversionProgress>();
  // Declared outside the try so the handler can name the file; it is still empty when the failure
  // came before a file was chosen.
  std::string file;
  try {
    WaitPointer(true);
    Folders folders;
    folders.program = GetText(Application(), "ExePath");
    folders.plans = PlansFolder(folders.program);
    file = ChooseModuleFileIn({dialogTitle, std::string(kFilterName), std::string(kFilterPattern), ""}, folders.plans,
                              save);
    // Only an export gets the extension added; a cancelled dialog stays empty and so skips the
    // body below.
    if (save) file = ExportTargetPath(file);
    if (!file.empty()) body(folders, file);
  } catch (const std::exception& failure) {
    ShowModuleMessage(kModuleTitle, FillPlaceholders(errorText, {file, FailureDescription(failure)}),
                      PromptButtons::Ok, PromptIcon::Warning);
  }
  // Reached after success, cancel and reported failures alike, so a body may return early or throw
  // without closing the window or restoring the pointer itself.
  CloseProgressForm();
  WaitPointer(false);
}

void CefactModule::ImportCEFACTSchedule() {
  RunOperation(kImportError, false, "Open UN/CEFACT",
               [this](const Folders& folders, const std::string& file) { RunImport(folders.program, folders.plans, file); });
}

void CefactModule::RunImport(const std::string& programFolder, const std::string& plansFolder,
                             const std::string& file) {
  // The plan takes the base name of the chosen file: "Site.North.xml" becomes "Site.North.plnx" in
  // the plans folder.
  const std::string target = ImportedPlanPath(plansFolder, file);
  std::error_code error;
  // A plan of that name is the user's: it is replaced only when they say so.
  if (std::filesystem::exists(target, error) &&
      ShowModuleMessage(kModuleTitle, FillPlaceholders(kReplacePlan, {target}), PromptButtons::YesNo,
                        PromptIcon::Question) != PromptResult::Yes)
    return;
  WaitPointer(true);
  progress_->SetProgressRange(kConversionSteps, "Converting from UN/CEFACT to Varendel Risk Analysis schema");
  progress_->SetMessage("Converting from UN/CEFACT to Varendel Risk Analysis schema", 1);
  const CefactSettings settings(programFolder);
  const std::string stored = settings.ReadImportOptionText();
  const std::optional<bool> include = ParseImportOption(stored);
  // A stored text that is neither value stops the import before anything is converted, instead of
  // guessing; the message quotes the text as stored.
  if (!include) throw ExchangeFailure(FillPlaceholders(kBadOption, {stored}));
  includeUserFields_ = *include;
  // Parameters for the import style sheet; the option is passed as "Y" or "N", not in its stored
  // True or False form.
  const std::vector<xslParameterStruct> parameters = {
      {"quellarionVersion", std::to_string(GetLong(Application(), "VersionProduct"))},
      {"includeUserFields", includeUserFields_ ? "Y" : "N"}};
  // The result goes straight to the target path, and the program opens it only after a
  // transformation that succeeded.
  if (!Transformed(TransformXmlFile(file, settings.StyleSheetPath(kImportStyleSheet), parameters, target))) return;
  progress_->SetMessage("Opening the converted file", 2);
  const Ref<Dispatch> plans = GetObjectValue(Application(), "Plans");
  CallMethod(*plans, "OpenPlan", {Variant::Text(target), Variant::Bool(false)});
  WaitPointer(false);
}

void CefactModule::ExportQuellarionSchedule() {
  RunOperation(kExportError, true, "Please provide UN/CEFACT Export File",
               [this](const Folders& folders, const std::string& file) { RunExport(folders.program, file); });
}

void CefactModule::RunExport(const std::string& programFolder, const std::string& file) {
  const Ref<Dispatch> plan = GetObjectValue(Application(), "ActivePlan");
  // Tested before the intermediate file is named, so an export without a plan creates nothing.
  if (!plan) throw ExchangeFailure(std::string(kNoActivePlan));
  WaitPointer(true);
  progress_->SetProgressRange(kConversionSteps, "Saving the plan to the Varendel Risk Analysis schema format");
  progress_->SetMessage("Saving the plan to the Varendel Risk Analysis schema format", 1);
  const std::filesystem::path intermediate = ExportIntermediate();
  // The intermediate file goes whatever happens next.
  struct RemoveAtEnd {
    std::filesystem::path file;
    // The error_code form of remove does not throw on a file system error, which matters in a
    // destructor that may run while another exception is passing. A file that was never written is
    // no error.
    ~RemoveAtEnd() {
      std::error_code ignored;
      std::filesystem::remove(file, ignored);
    }
  } removal{intermediate};
  // `removal` exists before this call, so a failed or half-finished save is cleaned up as well.
  CallMethod(*plan, "Export", {Variant::Text(intermediate.string())});
  progress_->SetMessage("Converting from the Varendel Risk Analysis schema to UN/CEFACT", 2);
  const CefactSettings settings(programFolder);
  // Export passes no parameters. The completion message follows only when the transformed file was
  // written to the chosen path.
  if (!Transformed(TransformXmlFile(intermediate, settings.StyleSheetPath(kExportStyleSheet), {}, file))) return;
  ShowModuleMessage(kModuleTitle, FillPlaceholders(kExportComplete, {file}), PromptButtons::Ok,
                    PromptIcon::Information);
}

// Resetting an already empty pointer does nothing, so the host may call this by name when no
// operation is running.
void CefactModule::CloseProgressForm() { progress_.reset(); }

void CefactModule::Options() {
  const std::string programFolder = GetText(Application(), "ExePath");
  const CefactSettings settings(programFolder);
  OptionsForm form;
  // The form starts from the stored choice, and its value is used only if the user accepts.
  form.includeUserFields = settings.ReadDialogOption();
  ModuleHost* host = CurrentModuleHost();
  // Without a host or its windows the dialog cannot be shown, and the settings stay as they were,
  // just as on cancel.
  if (host == nullptr || host->windows == nullptr || !host->windows->ShowModal(form) || !form.accepted) return;
  // This runs outside RunOperation, so the exception goes to the caller; the field below changes
  // only after the setting was saved.
  if (!settings.SaveImportOption(form.includeUserFields))
    throw ExchangeFailure("The setting 'Include User Fields in Import' could not be saved.");
  includeUserFields_ = form.includeUserFields;
}

void CefactModule::About() { DisplayVersionInfo(); }

Dispatch* CreateCefactObject() {
  // Each handler below holds a share of the module, so it lives as long as the last of them and
  // the operations keep their common state.
  auto module = std::make_shared<CefactModule>();
  return HandOverModuleObject(new ModuleClass(
      kProgId, "_clsCefact", "{2F6A9D83-1C4E-4B7A-9E35-8D0C6B2A4F19}",
      {{"ImportCEFACTSchedule", [module] { module->ImportCEFACTSchedule(); }},
       {"ExportQuellarionSchedule", [module] { module->ExportQuellarionSchedule(); }},
       {"CloseProgressForm", [module] { module->CloseProgressForm(); }},
       {"Options", [module] { module->Options(); }},
       {"About", [module] { module->About(); }}}));
}

}  // namespace quel::cefact
