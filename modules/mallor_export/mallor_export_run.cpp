/*
 * Turns the typed names into a batch input file and hands that file to the batch program.
 * RunMallorExport leads: it lets a BatchOperations writer take the names, checks them, has
 * WriteBatchContent fill the file, and saves the names only after the file is closed. From then on
 * the file stays on disk whatever happens to the program start, so a missing or unstartable
 * program ends in Close and not in StayOpen. Standard exceptions from any step meet in one
 * handler, which abandons the file and keeps the dialog open.
 */
#include "modules/mallor_export/mallor_export_run.h"

#include <chrono>
#include <thread>

#include "modules/common/automation_calls.h"
#include "modules/common/module_message.h"
#include "modules/mallor_export/batch/batch_error.h"
#include "modules/mallor_export/batch/batch_operations.h"
#include "modules/mallor_export/batch/export_texts.h"
#include "modules/mallor_export/plan_batch_content.h"
#include "platform/outside_program.h"

namespace quel::mallor {
namespace {

constexpr const char* kModuleName = "MallorExport";
constexpr const char* kSettingsSection = "Converter_Info";

void ShowExportMessage(const std::string& text) { ShowModuleMessage("", text, PromptButtons::Ok, PromptIcon::None); }

std::string ModuleSetting(Dispatch& application, const char* entry) {
  return CallMethod(application, "GetModuleSetting",
                    {Variant::Text(kModuleName), Variant::Text(kSettingsSection), Variant::Text(entry), Variant::Text("")})
      .TextValue();
}

void SaveModuleSettingValue(Dispatch& application, const char* entry, const std::string& value) {
  CallMethod(application, "SaveModuleSetting",
             {Variant::Text(kModuleName), Variant::Text(kSettingsSection), Variant::Text(entry), Variant::Text(value)});
}

// Failures are swallowed because the pointer is cosmetic and because the handler in
// RunMallorExport calls this too: an exception from there would leave the function instead of
// becoming an outcome.
void SetWaitPointer(Dispatch& application, bool on) {
  try {
    CallMethod(application, "MouseWaitPointer", {Variant::Bool(on)});
  } catch (const std::exception&) {
  }
}

// The second value is passed without an extension because the text itself adds ".txt"; together
// they name the same file that RunMallorExport wrote.
void ReportMissingBatchProgram(const MallorExportSetup& setup, const std::string& projectName,
                               const std::string& program) {
  ShowExportMessage(FillPlaceholders(
      "The Varendel batch Input file has been created but cannot be loaded into the Varendel Batch System.\n\n"
      "This error may have occurred for the following reasons: \n\n"
      "   1. The Varendel Batch System may not be installed on this machine.\n"
      "   2  The batch application must be be stored at '%x'.\n\n"
      "The batch input file has been saved at %x.txt",
      {program, setup.projectFolder + projectName}));
}

// The program's commands stay greyed while the batch program runs, also
// when the wait ends by an error.
class ProgramHold {
 public:
  // Keeps a reference to the hook, not a copy, so the function passed in must outlive this object.
  // An empty hook is allowed and makes both ends do nothing.
  explicit ProgramHold(const std::function<void(bool)>& hold) : hold_(hold) {
    if (hold_) hold_(true);
  }
  ~ProgramHold() {
    if (hold_) hold_(false);
  }
  // A copy would release the program a second time, and possibly while the wait still runs.
  ProgramHold(const ProgramHold&) = delete;
  ProgramHold& operator=(const ProgramHold&) = delete;

 private:
  const std::function<void(bool)>& hold_;
};

}  // namespace

std::string MallorProjectFolder(std::string_view proj, const std::string& homeFolder) {
  // "/work/plans" becomes "/work/plans/", a folder already ending in "/" is kept, and two empty
  // arguments give "/". Callers append file names directly, so the slash must be there.
  std::string folder = proj.empty() ? homeFolder : std::string(proj);
  if (folder.empty() || folder.back() != '/') folder += '/';
  return folder;
}

int WaitForProcess(OutsideProgram& program, const std::function<void()>& pump) {
  OutsideProgramResult result;
  // The state is asked before the first pump, so a program that has already ended returns without
  // any delay.
  while (!program.HasEnded(result)) {
    pump();
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  return result.exited ? result.exitCode : -1;
}

// Leaves deleteExisting at false: deleting the existing project has to be chosen anew each time.
MallorExportInputs RememberedMallorInputs(Dispatch& application) {
  MallorExportInputs inputs;
  inputs.projectName = ModuleSetting(application, "Project_Name");
  inputs.userName = ModuleSetting(application, "User_Name");
  return inputs;
}

MallorExportOutcome RunMallorExport(Dispatch& application, const MallorExportInputs& inputs,
                                    const MallorExportSetup& setup) {
  // Declared outside the try block so that the handler can still abandon a half-written file.
  BatchOperations writer;
  try {
    const Ref<Dispatch> plan = GetObjectValue(application, "ActivePlan");
    const Ref<Dispatch> information = GetObjectValue(*plan, "Information");
    writer.SetProjectName(inputs.projectName);
    writer.SetUserName(inputs.userName);
    std::string refused;
    // The checks read the names back from the writer, since its values are the ones used for the
    // file name and the remembered settings. Both checks run before anything is shown, so one
    // message can carry both complaints; the second text starts with a blank to follow the first.
    if (writer.GetProjectName().size() != 4) {
      refused = "There must be a 4 character Varendel Project Name before the project can be saved as Mallor.";
    }
    if (writer.GetUserName().empty()) {
      refused += " There must be a Valid User Name before the cproject can be saved as Mallor.";
    }
    if (!refused.empty()) {
      ShowExportMessage(refused);
      return MallorExportOutcome::StayOpen;
    }
    // Closes the dialog, unlike the refused names above, because nothing typed there can change
    // the plan's unit.
    if (GetLong(*information, "PlanningUnit") > 1) {
      ShowExportMessage(
          "The 'Save as Mallor' macro can only currently save a Quellarion plan in days to Mallor.\n\n"
          "So the conversion to Mallor cannot occur for this particular plan.");
      return MallorExportOutcome::Close;
    }
    SetWaitPointer(application, true);
    setup.pumpEvents();
    const std::string batchFile = setup.projectFolder + writer.GetProjectName() + ".txt";
    writer.CreateTextFile(batchFile);
    WriteBatchContent(*plan, *information, writer, inputs.deleteExisting);
    writer.CloseTextFile();
    // Saved only once the file is complete, so a failed export leaves the earlier remembered names
    // in place.
    SaveModuleSettingValue(application, "Project_Name", writer.GetProjectName());
    SaveModuleSettingValue(application, "User_Name", writer.GetUserName());
    if (setup.dialog.hide) setup.dialog.hide();
    SetWaitPointer(application, false);
    // The overload with an error code does not throw; a path that cannot be examined counts as
    // missing.
    std::error_code error;
    if (setup.batchProgram.empty() || !std::filesystem::exists(setup.batchProgram, error)) {
      ReportMissingBatchProgram(setup, writer.GetProjectName(), setup.batchProgram.string());
      return MallorExportOutcome::Close;
    }
    OutsideProgram program;
    std::string reason;
    if (!program.Start(setup.batchProgram, {"REPORTS", ShortPathOf(batchFile)}, reason)) {
      ShowExportMessage("The Varendel batch program " + setup.batchProgram.string() + " could not be started: " + reason);
      return MallorExportOutcome::Close;
    }
    {
      // The inner block ends the hold as soon as the wait is over, before the function returns.
      const ProgramHold hold(setup.dialog.holdProgram);
      WaitForProcess(program, setup.pumpEvents);
    }
    return MallorExportOutcome::Close;
  } catch (const std::exception& failure) {
    writer.AbandonTextFile();
    std::string description = failure.what();
    // An automation failure may carry its own description, which is preferred to the general text
    // unless it is empty.
    if (const auto* automation = dynamic_cast<const AutomationFailure*>(&failure);
        automation != nullptr && !automation->Description().empty()) {
      description = automation->Description();
    }
    ShowExportMessage(
        "An error has occurred and the Quellarion Project cannot be converted into a Varendel Project\n\nError - " +
        description);
    SetWaitPointer(application, false);
    return MallorExportOutcome::StayOpen;
  }
}

}  // namespace quel::mallor
