/*
 * Runs one import of ARM risks against the active plan. LoadArmRisks closes the register window,
 * lets GetARMRiskInfo show the dialog and fetch the answer, transforms and merges it, and only
 * then adds the summary task and stores the register XML. The dialogs' callbacks share one
 * ArmRunState by reference, through which settings and success travel between them and the
 * retrieval. The remaining functions offer single steps of the same work, taking units and task
 * IDs from the active plan.
 */
#include "modules/arm_risk_feed/arm_run.h"

#include "companions/common/companion_ini.h"
#include "modules/arm_risk_feed/arm_client.h"
#include "modules/arm_risk_feed/arm_forms.h"
#include "modules/arm_risk_feed/arm_merge.h"
#include "modules/common/automation_calls.h"
#include "modules/common/module_host.h"
#include "modules/common/module_message.h"
#include "modules/common/wait_pointer_scope.h"
#include "platform/profile/profile.h"

namespace quel::arm {
namespace {

constexpr int kReopenRegisterCommand = 33573;
// Passed on as the key name, which ArmSettingsKey puts into the registry path of the settings.
constexpr const char* kKeyName = "Quellarion8x";

// The result refers to the object held by `kept`, so the caller's Ref has to live as long as the
// reference is used. A missing plan throws instead of giving null.
Dispatch& ActivePlanOf(Dispatch& application, Ref<Dispatch>& kept) {
  kept = GetObjectValue(application, "ActivePlan");
  if (!kept) throw AutomationFailure(E_FAIL, kArmTitle, "There is no active plan.");
  return *kept;
}

// False covers a missing host, a missing window port and a ShowModal that gives false;
// GetARMRiskInfo then runs the retrieval without a dialog.
bool ShowArmWindow(ModuleWindow& window) {
  ModuleHost* host = CurrentModuleHost();
  return host != nullptr && host->windows != nullptr && host->windows->ShowModal(window);
}

// The client's bounds from the program's profile ("WebServices"); a
// request over plain http carries no credentials of the user.
HttpOptions ArmHttpOptions(const std::filesystem::path& programFolder) {
  const std::string workingKey = ReadIni("RegPath", "WorkingKey", programFolder / "Quellarion.ini", "");
  HttpOptions options = workingKey.empty() ? HttpOptions{} : ReadHttpOptions(Profile(std::string(kDefaultProfileCompany), workingKey));
  // Set after the profile has been read, so no profile value can switch it back on.
  options.negotiateOverHttp = false;
  return options;
}

void ShowArmOptions(ArmRunState& state) {
  FrmArmOptions options;
  options.shown = state.settings;
  // The marker for a missing address is not shown to the user; the box starts with the beginning
  // of an address instead.
  if (options.shown.url == kNotFound) options.shown.url = "http://";
  // Divided down to whole seconds, with any rest dropped: 1500 is shown as 1. The values are for
  // display and are not written back to the HTTP options.
  options.connectTimeoutSeconds = static_cast<long>(state.http.connectTimeout.count() / 1000);
  options.requestTimeoutSeconds = static_cast<long>(state.http.requestTimeout.count() / 1000);
  // Stores the settings and also puts them into the running state, so the next Start uses them
  // without reading the registry again.
  options.update = [&state](const ArmSettings& settings) {
    StoreArmSettings(state.keyName, settings);
    state.settings = settings;
  };
  // The run uses what the dialog showed, also when nothing was changed.
  if (ShowArmWindow(options)) state.settings = options.shown;
}

}  // namespace

bool GetARMRiskInfo(Dispatch& application, const std::string& responseFile, const std::string& ownerId,
                    const std::string& keyName) {
  // An owner ID of "-1" passes this check on purpose of the retrieval, which then asks for the
  // project ID; only empty texts are refused.
  if (ownerId.empty() || keyName.empty()) {
    ShowModuleMessage(kArmTitle,
                      "Incorrect Parameters Passed\r\n\r\nOwner Id: " + ownerId + "\r\nQuellarion Installation Folder: " +
                          keyName + "\r\n\r\n",
                      PromptButtons::Ok, PromptIcon::Warning);
    return false;
  }
  // Declared outside the try block because the result is read from it after an exception too.
  ArmRunState state;
  try {
    state.keyName = keyName;
    state.responseFile = responseFile;
    state.ownerId = ownerId;
    state.settings = ReadArmSettings(keyName);
    state.http = ArmHttpOptions(GetText(application, "ExePath"));
    // The options come first when no address is stored, before the retrieval dialog offers its
    // Start.
    if (state.settings.url == kNotFound) ShowArmOptions(state);
    FrmGetArmRisks dialog;
    // The callbacks hold locals of this function by reference, which works because the dialog is
    // shown and finished within it. Their result also lands in state.succeeded, and that is what
    // this function returns, whether Start came from the window or from the direct call.
    dialog.start = [&state, &dialog, &application] {
      MouseWaitPointerScope wait(application);
      return RetrieveArmRisks(state, dialog);
    };
    dialog.options = [&state] { ShowArmOptions(state); };
    // With no window the dialog's Start is pressed once, as a script wants.
    if (!ShowArmWindow(dialog)) dialog.start();
  } catch (const std::exception& error) {
    ShowModuleMessage(kArmTitle, error.what(), PromptButtons::Ok, PromptIcon::None);
    state.succeeded = false;
  }
  return state.succeeded;
}

void CreateProjectSummary(Dispatch& application) {
  Ref<Dispatch> plan;
  const Ref<Dispatch> tasks = GetObjectValue(ActivePlanOf(application, plan), "Tasks");
  bool hasProject = false;
  int summaries = 0;
  std::vector<Ref<Dispatch>> all;
  // One pass finds out whether "PROJECT" exists, counts the tasks that have subtasks at any level,
  // and keeps a Ref to each task. The list is complete before the new task is added, so "PROJECT"
  // is not in it and cannot become its own parent.
  ForEachMember(*tasks, [&](Dispatch& task) {
    if (hasProject) return;
    if (GetText(task, "ID") == "PROJECT") hasProject = true;
    if (GetLong(*GetObjectValue(task, "SubTasks"), "Count") > 0) ++summaries;
    all.emplace_back(&task);
  });
  // Exactly one summary task is taken as sufficient, even if other tasks stand beside it without a
  // parent. With none, or with two or more, the project task is added; an empty plan therefore
  // gets one as well.
  if (hasProject || summaries == 1) return;
  const Ref<Dispatch> project = CallMethod(*tasks, "Add").ObjectRef();
  if (!project) throw AutomationFailure(E_FAIL, kArmTitle, "The project task could not be added.");
  PutValue(*project, "ID", {Variant::Text("PROJECT")});
  PutValue(*project, "Description", {Variant::Text("Project Task")});
  for (const Ref<Dispatch>& task : all) {
    const Variant parent = GetValue(*task, "ParentTask", {Variant::Bool(false)});
    // Tasks that already have a parent keep it, so the existing hierarchy moves below the project
    // task as a whole.
    if (parent.ObjectValue() != nullptr) continue;
    // The parent is an object reference, hence PropertyPutRef, with the new value as the last
    // argument. CallMember reports failure in its result, so it is checked and thrown by hand.
    const InvokeResult put =
        CallMember(*task, "ParentTask", InvokeKind::PropertyPutRef, {Variant::Bool(false), Variant::Object(project)});
    if (Failed(put.hr))
      throw AutomationFailure(put.hr, put.error ? put.error->source : std::string(),
                              put.error ? put.error->description : std::string());
  }
}

int PlanMinsPerSubUnit(Dispatch& application, int units) {
  Ref<Dispatch> plan;
  // The plan is read only for unit 1, the one case that depends on the hours per day; other units
  // work without an active plan.
  const int hours = units == 1 ? GetLong(*GetObjectValue(ActivePlanOf(application, plan), "Options"), "TimeHoursPerDay") : 0;
  return MinsPerSubUnit(units, hours);
}

std::string TransformArmAnswer(Dispatch& /*application*/, const std::string& xmlFile, const std::string& xslFile) {
  return Transform(xmlFile, xslFile);
}

namespace {

// The plan's planning unit, hours per day, program folder and task IDs.
MergePlan ArmMergePlan(Dispatch& application) {
  Ref<Dispatch> kept;
  Dispatch& plan = ActivePlanOf(application, kept);
  MergePlan merge;
  merge.planningUnit = GetLong(*GetObjectValue(plan, "Information"), "PlanningUnit");
  merge.hoursPerDay = GetLong(*GetObjectValue(plan, "Options"), "TimeHoursPerDay");
  merge.programFolder = GetText(application, "ExePath");
  // Gathered once into a set, so MergeInto can test each impact without calling the program again.
  ForEachMember(*GetObjectValue(plan, "Tasks"), [&merge](Dispatch& task) { merge.taskIds.insert(GetText(task, "ID")); });
  return merge;
}

}  // namespace

// Building the merge plan needs an active plan. Its AutomationFailure is not caught here and goes
// to the caller.
std::string AppendArmRisks(Dispatch& application, const std::string& existing, const std::string& newRisks,
                           const std::string& defaultFile) {
  return AppendRisks(existing, newRisks, defaultFile, ArmMergePlan(application));
}

void LoadArmRisks(Dispatch& application) {
  // "#32770" is the Windows class of dialog boxes. If the register window does not close, nothing
  // has been started and the function ends without reopening it.
  if (!CloseProgramWindow("#32770", "Risk Register")) return;
  try {
    Ref<Dispatch> kept;
    Dispatch& plan = ActivePlanOf(application, kept);
    const std::filesystem::path program = GetText(application, "ExePath");
    const std::filesystem::path folder = ArmFilesFolder();
    // An empty folder stays an empty path here instead of a bare file name; RetrieveArmRisks then
    // tells the user and stops.
    const std::string responseFile = folder.empty() ? std::string() : (folder / "ARMResponse.xml").string();
    // A plan whose value is -1 gives "-1", the text on which RetrieveArmRisks asks for the project
    // ID.
    const std::string ownerId = std::to_string(GetLong(plan, "VantryProjectID"));
    if (GetARMRiskInfo(application, responseFile, ownerId, kKeyName)) {
      // The transform's result is merged as it is held: a large answer's
      // text would only be written and read again.
      std::optional<CXmlDocumentWrapper> risks =
          TransformToRegister(responseFile, program / "Modules" / "ARM" / "ARMToQuellarion.xslt");
      // An empty stored text makes the merge start from Default.xml. A failed transform and a
      // failed merge both end as an empty text, so the single test below covers them.
      const std::string merged =
          !risks ? std::string()
                 : MergeRisks(CallMethod(plan, "GetCustomData", {Variant::Text("RR2-XML")}).TextValue(), *risks,
                              program / "Modules" / "ARM" / "Default.xml", ArmMergePlan(application));
      // The summary task comes only with a merge that is stored, so that a
      // failed run leaves the plan as it was.
      if (!merged.empty()) {
        CreateProjectSummary(application);
        CallMethod(plan, "SaveCustomData", {Variant::Text("RR2"), Variant::Text("")});
        CallMethod(plan, "SaveCustomData", {Variant::Text("RR2-XML"), Variant::Text(merged)});
      }
    }
  } catch (const AutomationFailure& failure) {
    ShowModuleMessage(kArmTitle, failure.Description(), PromptButtons::Ok, PromptIcon::None);
  }
  // The register window comes back on every path.
  RunProgramCommand(kReopenRegisterCommand);
  CallMethod(application, "MouseWaitPointer", {Variant::Bool(false)});
}

}  // namespace quel::arm
