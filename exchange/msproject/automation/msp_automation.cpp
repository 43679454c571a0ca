/*
 * Drives Microsoft Project through late-bound automation calls. CreateInstance attaches to or
 * starts the application and reads its version; OpenFile or NewFile then sets project_, which most
 * later operations require. Property reads, writes and method calls all funnel through Call, which
 * turns a failed HRESULT into an empty optional and reports it to errors_. The int results are 1
 * for success and 0 for failure, while text and number getters fall back to an empty string or
 * zero. Several steps depend on version_, so they only make sense after CreateInstance.
 */
#include "exchange/msproject/automation/msp_automation.h"

#include <system_error>

#include "core/application_context.h"
#include "core/dates/numbers_dates.h"
#include "core/resource_strings.h"
#include "core/text.h"
#include "core/text_format.h"
#include "document/brenmo_doc.h"
#include "model/dates/plan_dates.h"
#include "document/string_ids.h"
#include "exchange/msproject/facade/msp_application.h"
#include "exchange/string_ids.h"
#include "platform/automation/class_registry.h"
#include "platform/automation/ipc/create_object.h"
#include "platform/profile/initialisation_file.h"

namespace quel {
namespace {

// Calls are made by number, not by name, so a wrong id shows up only at run time. An id belongs to
// one kind of object and must be invoked on that kind.
constexpr DispId kAppProjects = 5000;
constexpr DispId kAppActiveProject = 5002;
constexpr DispId kAppVisible = 5006;
constexpr DispId kAppVersion = 5020;
constexpr DispId kAppUserControl = 5045;
constexpr DispId kAppSecurity = 5081;
constexpr DispId kAppCalculation = 5121;
constexpr DispId kAppAlerts = 5157;
// The value 1 is the count on a collection but the task list on a project (kProjectTasks), so the
// object passed along decides what is read.
constexpr DispId kCollectionCount = 1;
constexpr DispId kCollectionUniqueId = 65521;
constexpr DispId kCollectionAdd = 65526;
constexpr DispId kProjectFullName = 42;
constexpr DispId kProjectActivate = 13;
constexpr DispId kProjectApplication = 65524;
constexpr DispId kProjectDurationUnits = 5108;
constexpr DispId kProjectTasks = 1;
constexpr DispId kProjectResources = 2;
constexpr DispId kTaskId = 188743703;
constexpr DispId kTaskAssignments = 188743886;
constexpr DispId kTaskGetField = 188743909;
constexpr DispId kTaskSetField = 188743910;
constexpr DispId kTaskBaselineCost = 188743686;
constexpr DispId kResourceGetField = 205521043;
constexpr DispId kResourceSetField = 205521044;
constexpr DispId kResourceMaxUnits = 205520900;
constexpr int kDurationMinutes = 3;

// Starts with all slots marked as omitted; callers then fill by index the ones they need. The
// count fixes the positions, so an argument's index must match its place in the called method.
std::vector<Variant> Arguments(std::size_t count) { return std::vector<Variant>(count, MspOmitted()); }

// Microsoft Project's Boolean results count as success only when true.
bool IsTrue(const std::optional<Variant>& value) { return value && value->BoolValue(); }

}  // namespace

// COM's convention for an optional argument left out is an error variant holding
// DISP_E_PARAMNOTFOUND. An empty or zero variant would instead be passed as a real value.
Variant MspOmitted() { return Variant::Error(DISP_E_PARAMNOTFOUND); }

CMSPAutomation::CMSPAutomation() { BuildFieldNames(); }

// With start at zero only the names and the document are set, and CreateInstance has to be called
// before anything that needs the application. savedAlerts_ begins at 1, so a CloseFile with no
// earlier EnableAlerts asks for alerts to be on.
CMSPAutomation::CMSPAutomation(CBrenmoDoc* document, int start, int automation, int visible) {
  BuildFieldNames();
  document_ = document;
  savedAlerts_ = 1;
  if (start != 0) CreateInstance(document, automation, visible);
}

// Only drops the references, the project before its application. No close or exit call is made
// here, so a caller who wants the file closed must use CloseFile first.
CMSPAutomation::~CMSPAutomation() {
  errors_.reset();
  project_.Reset();
  application_.Reset();
}

void CMSPAutomation::BuildFieldNames() {
  // The prefix must be set before the lambda below runs, as named reads it at each call. A
  // resource text "Cost" would come out as "MSP Cost"; the yes and no texts are loaded without the
  // prefix.
  m_strPrefix = "MSP ";
  const auto named = [this](unsigned int id) { return m_strPrefix + LoadResString(id); };
  m_strOutlineNumber = named(kStrMspOutlineNumber);
  m_strUniqueId = named(kStrMspUniqueId);
  m_strId = m_strPrefix + "ID";
  m_strEDays = named(kStrMspEDays);
  m_strResource = named(kStrMspResourcePrefix);
  m_strCost = named(kStrCost);
  m_strDuration = named(kStrDuration);
  m_strFinish = named(kStrFinish);
  m_strStart = named(kStrStart);
  m_strNumber = named(kStrMspNumber);
  m_strFlag = named(kStrMspFlag) + " ";
  m_strText = named(kStrMspText) + " ";
  m_strDate = named(kStrDateTab);
  m_strYes = LoadResString(kStrYes);
  m_strNo = LoadResString(kStrNo);
  m_strProjectName = named(kStrMspProjectName);
  m_strTaskOrder = named(kStrMspTaskOrder);
  m_strFixedCost = named(kStrMspFixedCost);
  m_strCostDistributions = named(kStrMspCostDistributions);
}

// An engaged result means only that the HRESULT succeeded; the returned value may still be false,
// so callers that care test it with IsTrue or BoolValue. The method text is just the label given
// to the error report. Before CreateInstance has built errors_, a failure is returned without a
// report.
std::optional<Variant> CMSPAutomation::Call(Dispatch& object, DispId id, InvokeKind kind, std::vector<Variant> args,
                                            std::string_view method) {
  CallArguments call;
  call.positional = std::move(args);
  InvokeResult result = object.Invoke(id, kind, call);
  if (Succeeded(result.hr)) return std::move(result.value);
  if (errors_) {
    MspAutomationError error{result.hr, {}, {}};
    if (result.error) {
      error.description = result.error->description;
      error.source = result.error->source;
    }
    errors_->Report(error, method, 1);
  }
  return std::nullopt;
}

std::optional<Variant> CMSPAutomation::Get(Dispatch& object, DispId id, std::string_view method,
                                           std::vector<Variant> args) {
  return Call(object, id, InvokeKind::PropertyGet, std::move(args), method);
}

bool CMSPAutomation::Put(Dispatch& object, DispId id, Variant value, std::string_view method) {
  return Call(object, id, InvokeKind::PropertyPut, {std::move(value)}, method).has_value();
}

// A failed read gives an empty reference, so callers test the reference and need not look at the
// optional.
Ref<Dispatch> CMSPAutomation::GetObject(Dispatch& object, DispId id, std::string_view method,
                                        std::vector<Variant> args) {
  const std::optional<Variant> value = Get(object, id, method, std::move(args));
  return value ? value->ObjectRef() : Ref<Dispatch>();
}

// Without a document there is no prompt to ask through and the text is dropped; the caller then
// learns of the failure from the return value alone.
void CMSPAutomation::ShowMessage(const std::string& text) const {
  if (!document_) return;
  PromptRequest request;
  request.text = text;
  request.buttons = PromptButtons::Ok;
  document_->Context().Prompt().Ask(request);
}

Variant CMSPAutomation::MakeTextVariant(const std::string& text, int) { return Variant::Text(text); }

// Without a document there is no calendar to convert with, and the result is OLE date zero, 30
// December 1899.
Variant CMSPAutomation::MakeDateVariant(int planTime, bool finish) const {
  if (!document_) return Variant::Date(0);
  return Variant::Date(document_->GetDates().DateToOleDate(planTime, finish, true).GetValue());
}

Variant CMSPAutomation::MakeTimeOfDayVariant(int minutes) { return Variant::Text(FormatMinutesOfDay(minutes)); }

// With 15 minutes to a sub-unit, 8 sub-units give 120. Without a document the number comes back
// unscaled.
int CMSPAutomation::SubUnitsToMinutes(int subUnits) const {
  return document_ ? subUnits * document_->GetDates().GetMinutesPerSubUnit() : subUnits;
}

// Prefers a running application, and wasRunning_ records which case applied. The order matters:
// the error reporter is built before the first property read, and the version is known before the
// user-control write that depends on it. Returns 0 after a message when no application was
// obtained or when one of the first property calls fails.
int CMSPAutomation::CreateInstance(CBrenmoDoc* document, int automation, int visible) {
  document_ = document;
  ClassRegistry& registry = registry_ ? *registry_ : ProcessClassRegistry();
  // Attach to the Application that runs, else start one.
  wasRunning_ = 0;
  application_.Reset();
  if (registry.ResolveClassId(kMSProjectProgId)) {
    application_ = GetActiveMSProject();
    if (application_) {
      wasRunning_ = 1;
    } else {
      Ref<Dispatch> created;
      if (Succeeded(registry.CreateInProcess(kMSProjectProgId, created))) application_ = created;
    }
  }
  if (!application_) {
    ShowMessage(LoadResString(kStrMspNotInstalled));
    return 0;
  }
  // A folder set beforehand wins. Otherwise it is derived from the program folder, which needs a
  // document; with neither, the reporter receives an empty path.
  std::filesystem::path folder = errorLogFolder_;
  if (folder.empty() && document_) {
    const std::filesystem::path& program = document_->Context().m_strProgramFolder;
    folder = GetAppDataFolder(InitialisationFile::ForProgramFolder(program), program, false);
  }
  errorLogFolder_ = folder;
  errors_ = std::make_unique<CMSP_Exception>(folder);
  const std::optional<Variant> text = Get(*application_, kAppVersion, "CreateInstance");
  bool ok = text.has_value();
  if (ok) {
    version_ = 0;
    // Keeps only the leading digits, so "11.0" gives 11 and a text that starts with a letter gives
    // 0. Version 0 then counts as old in the tests against 9 below.
    for (const char c : text->TextValue()) {
      if (c < '0' || c > '9') break;
      version_ = version_ * 10 + (c - '0');
    }
    ok = Put(*application_, kAppVisible, Variant::Bool(visible != 0), "CreateInstance");
  }
  // User control is the opposite of automation: automation 0 hands the application to the user.
  // Versions up to 9 skip this write and keep the result of the one before.
  if (ok && version_ > 9) ok = Put(*application_, kAppUserControl, Variant::Bool(automation == 0), "CreateInstance");
  if (!ok) {
    ShowMessage(LoadResString(kStrMspCloseDialogs));
    return 0;
  }
  return 1;
}

// Opens the file, makes its project the active one and only then stores it in project_. A failure
// before that point leaves the earlier project_ in place.
int CMSPAutomation::OpenFile(const std::string& path, int automation, int visible) {
  if (!application_) return 0;
  // Used on the failing paths to leave the window visible and, above version 9, under the user's
  // control, so the application is not left hidden. It returns 0 so that callers can return its
  // result directly.
  const auto fail = [&] {
    Put(*application_, kAppVisible, Variant::Bool(true), "OpenFile");
    if (version_ > 9) Put(*application_, kAppUserControl, Variant::Bool(true), "OpenFile");
    return 0;
  };
  // Set before the open call so that it already applies to the file being opened. The result is
  // ignored, because versions up to 9 return 0 here without being changed.
  SetSecurityMode(3);
  std::vector<Variant> args = Arguments(12);
  args[0] = Variant::Text(path);
  args[11] = Variant::I4(3);
  const std::optional<Variant> opened = Call(*application_, 102, InvokeKind::Method, std::move(args), "OpenFile");
  if (!opened) return fail();
  // The call itself went through but the application declined the file. The user gets a message
  // with the path, and visibility stays as it was.
  if (!opened->BoolValue()) {
    ShowMessage(Format(LoadResString(kStrMspOpenError), path));
    return 0;
  }
  // The project is looked up by the full name the application reports, so path has to be that full
  // name, letter case aside. A relative path would not be found.
  if (!ActivateProject(path, 1)) return fail();
  Ref<Dispatch> active = GetObject(*application_, kAppActiveProject, "OpenFile");
  if (!active) return fail();
  project_ = active;
  if (version_ > 9 && !Put(*application_, kAppUserControl, Variant::Bool(automation == 0), "OpenFile")) return fail();
  if (!Put(*application_, kAppVisible, Variant::Bool(visible != 0), "OpenFile")) return fail();
  return 1;
}

// Walks the open projects and compares full names without regard to case. If the list or its count
// cannot be read, the loop is skipped and the outcome is the same as for a name not found.
int CMSPAutomation::ActivateProject(const std::string& fullName, int showMessage) {
  if (!application_) return 0;
  Ref<Dispatch> projects = GetObject(*application_, kAppProjects, "ActivateProject");
  const std::optional<Variant> count = projects ? Get(*projects, kCollectionCount, "ActivateProject") : std::nullopt;
  const std::string wanted = MakeLower(fullName);
  // Automation collections count from 1, so the last index equals the count.
  for (std::int64_t i = 1; count && i <= count->IntValue(); ++i) {
    Ref<Dispatch> project = GetObject(*projects, DISPID_VALUE, "ActivateProject", {Variant::I4(static_cast<std::int32_t>(i))});
    if (!project) break;
    const std::optional<Variant> name = Get(*project, kProjectFullName, "ActivateProject");
    if (!name || MakeLower(name->TextValue()) != wanted) continue;
    Put(*application_, kAppVisible, Variant::Bool(true), "ActivateProject");
    const std::optional<Variant> activated =
        Call(*project, kProjectActivate, InvokeKind::Method, {}, "ActivateProject");
    // Here a result of 0 means success, the reverse of IsTrue. Any other outcome lets the search
    // go on to the next project.
    if (activated && activated->IntValue() == 0) return 1;
  }
  if (showMessage != 0) ShowMessage(LoadResString(kStrMspNoActiveProject));
  return 0;
}

// Compares the full name exactly, including letter case, and neither activates nor shows anything.
// found is written only when the result is 1.
int CMSPAutomation::IsProjectOpen(const std::string& fullName, Ref<Dispatch>& found) {
  if (!application_) return 0;
  Ref<Dispatch> projects = GetObject(*application_, kAppProjects, "IsProjectOpen");
  const std::optional<Variant> count = projects ? Get(*projects, kCollectionCount, "IsProjectOpen") : std::nullopt;
  for (std::int64_t i = 1; count && i <= count->IntValue(); ++i) {
    Ref<Dispatch> project = GetObject(*projects, DISPID_VALUE, "IsProjectOpen", {Variant::I4(static_cast<std::int32_t>(i))});
    if (!project) return 0;
    const std::optional<Variant> name = Get(*project, kProjectFullName, "IsProjectOpen");
    if (name && name->TextValue() == fullName) {
      found = project;
      return 1;
    }
  }
  return 0;
}

// path is only used to clear the way: a file there is closed if open and then deleted. The new
// project is not written to it; that takes a later SaveFile.
int CMSPAutomation::NewFile(const std::string& path, int visible) {
  if (!application_) return 0;
  std::error_code ec;
  if (std::filesystem::exists(path, ec)) {
    Ref<Dispatch> open;
    // The open project is closed before the delete, and a failed close ends the method with the
    // file untouched.
    if (IsProjectOpen(path, open) && !CloseFile(*open, 0)) return 0;
    // remove also returns false without an error when the file has vanished since the check, and
    // that too ends in the message.
    if (!std::filesystem::remove(path, ec) || ec) {
      ShowMessage(LoadResString(kStrMspCannotRemoveFile));
      return 0;
    }
  }
  if (!IsTrue(Call(*application_, 101, InvokeKind::Method, Arguments(4), "NewFile"))) return 0;
  Ref<Dispatch> active = GetObject(*application_, kAppActiveProject, "NewFile");
  if (!active) return 0;
  project_ = active;
  return Put(*application_, kAppVisible, Variant::Bool(visible != 0), "NewFile") ? 1 : 0;
}

// Slots 0 and 1 carry the path and format, and the other 17 stay omitted. Success requires the
// application to answer true, not merely that the call went through.
int CMSPAutomation::SaveFile(const std::string& path, int format) {
  if (!HasProject()) return 0;
  std::vector<Variant> args = Arguments(19);
  args[0] = Variant::Text(path);
  args[1] = Variant::I4(format);
  return IsTrue(Call(*application_, 107, InvokeKind::Method, std::move(args), "SaveFile")) ? 1 : 0;
}

// Refuses versions above 11 before making any call, so version 12 gives 0 at once. The application
// is reached through the given project, so project_ plays no part.
int CMSPAutomation::SaveFileToMPD(Dispatch& project, const std::string& path) {
  if (version_ > 11) return 0;
  Ref<Dispatch> application = GetObject(project, kProjectApplication, "SaveFileToMPD");
  if (!application) return 0;
  std::vector<Variant> args = Arguments(19);
  args[0] = Variant::Text(path);
  args[1] = Variant::I4(0);
  args[9] = Variant::Text("MSProject.MPD");
  return IsTrue(Call(*application, 107, InvokeKind::Method, std::move(args), "SaveFileToMPD")) ? 1 : 0;
}

// Alerts, visibility and user control are put back before the close call, so any question the
// application asks can be seen and answered. A failed write stops the method with the file still
// open.
int CMSPAutomation::CloseFile(int save) {
  if (!HasProject()) return 0;
  EnableAlerts(savedAlerts_);
  if (!Put(*application_, kAppVisible, Variant::Bool(true), "CloseFile")) return 0;
  if (version_ > 9 && !Put(*application_, kAppUserControl, Variant::Bool(true), "CloseFile")) return 0;
  std::vector<Variant> args = Arguments(1);
  args[0] = Variant::I4(save);
  return IsTrue(Call(*application_, 103, InvokeKind::Method, std::move(args), "CloseFile")) ? 1 : 0;
}

// The close call names no project and acts on the active one, so the given project has to be
// activated first. Closing is abandoned if that does not return 0, as another project might be
// closed instead. Needs only application_, which lets NewFile use it before project_ is set.
int CMSPAutomation::CloseFile(Dispatch& project, int save) {
  if (!application_) return 0;
  const std::optional<Variant> activated = Call(project, kProjectActivate, InvokeKind::Method, {}, "CloseFile");
  if (!activated || activated->IntValue() != 0) return 0;
  EnableAlerts(savedAlerts_);
  if (!Put(*application_, kAppVisible, Variant::Bool(true), "CloseFile")) return 0;
  if (version_ > 9 && !Put(*application_, kAppUserControl, Variant::Bool(true), "CloseFile")) return 0;
  std::vector<Variant> args = Arguments(1);
  args[0] = Variant::I4(save);
  return IsTrue(Call(*application_, 103, InvokeKind::Method, std::move(args), "CloseFile")) ? 1 : 0;
}

// The parameter is ignored and the call is sent with 0. The result tells only that the call went
// through.
int CMSPAutomation::ExitMSP(int) {
  if (!HasProject()) return 0;
  return Call(*application_, 114, InvokeKind::Method, {Variant::I4(0)}, "ExitMSP") ? 1 : 0;
}

void CMSPAutomation::Visible(int flag) {
  if (application_) Put(*application_, kAppVisible, Variant::Bool(flag != 0), "Visible");
}

// Swaps the state: the current setting goes to savedAlerts_ and flag takes its place.
// EnableAlerts(0) with alerts on saves 1, and the EnableAlerts(savedAlerts_) in CloseFile then
// turns them on and saves 0. If the setting cannot be read, nothing is changed.
void CMSPAutomation::EnableAlerts(int flag) {
  if (!application_) return;
  const std::optional<Variant> shown = Get(*application_, kAppAlerts, "EnableAlerts");
  if (!shown) return;
  savedAlerts_ = shown->BoolValue() ? 1 : 0;
  Put(*application_, kAppAlerts, Variant::Bool(flag != 0), "EnableAlerts");
}

int CMSPAutomation::SetSecurityMode(int level) {
  if (!application_ || version_ <= 9) return 0;
  return Put(*application_, kAppSecurity, Variant::I4(level), "SetSecurityMode") ? 1 : 0;
}

int CMSPAutomation::SetCalculationMode(int mode) {
  if (!application_) return 0;
  return Put(*application_, kAppCalculation, Variant::I4(mode), "SetCalculationMode") ? 1 : 0;
}

// Works in two calls: the date goes in at slot 13, then the gridline call follows only if that
// succeeded. A result of 0 can therefore mean that the date was set but the gridline was not.
int CMSPAutomation::SetAndShowStatusDate(const Variant& date) {
  if (!HasProject()) return 0;
  std::vector<Variant> summary = Arguments(16);
  summary[13] = date;
  if (!Call(*application_, 601, InvokeKind::Method, std::move(summary), "SetAndShowStatusDate")) return 0;
  std::vector<Variant> gridlines = Arguments(6);
  gridlines[0] = Variant::I4(12);
  gridlines[1] = Variant::I4(1);
  gridlines[2] = Variant::I4(1);
  return Call(*application_, 2061, InvokeKind::Method, std::move(gridlines), "SetAndShowStatusDate") ? 1 : 0;
}

int CMSPAutomation::FocusOnTasks() {
  if (!HasProject()) return 0;
  std::vector<Variant> args = Arguments(4);
  args[1] = Variant::I2(-1);
  return Call(*application_, 307, InvokeKind::Method, std::move(args), "FocusOnTasks") ? 1 : 0;
}

int CMSPAutomation::SetViewToGanttChart() {
  if (!HasProject()) return 0;
  // The first of the project's views is the Gantt Chart.
  const std::optional<Variant> views = Get(*project_, 44, "SetViewToGanttChart");
  // Stands in only when the views read succeeds without yielding an object. Normally the name
  // comes from the first view itself, so it need not be this English text.
  std::string name = "Gantt Chart";
  if (views && views->ObjectValue()) {
    const std::optional<Variant> first = Get(*views->ObjectValue(), DISPID_VALUE, "SetViewToGanttChart", {Variant::I4(1)});
    if (!first) return 0;
    name = first->TextValue();
  } else if (!views) {
    return 0;
  }
  std::vector<Variant> args = Arguments(1);
  args[0] = Variant::Text(name);
  return Call(*application_, 302, InvokeKind::Method, std::move(args), "SetViewToGanttChart") ? 1 : 0;
}

// The view is switched first, and the expand call is not sent if that fails.
int CMSPAutomation::ExpandAllTasks() {
  if (!SetViewToGanttChart()) return 0;
  return Call(*application_, 27, InvokeKind::Method, {Variant::I4(65535), Variant::Bool(true)}, "ExpandAllTasks") ? 1
                                                                                                                 : 0;
}

int CMSPAutomation::TableApply(const std::string& table) {
  if (!HasProject()) return 0;
  return Call(*application_, 402, InvokeKind::Method, {Variant::Text(table)}, "TableApply") ? 1 : 0;
}

// Shared by tasks and resources, which differ only in the collection id. added is left alone
// unless an object really came back, and method keeps the caller's name in error reports.
int CMSPAutomation::AddNamedMember(DispId collection, const std::string& name, Ref<Dispatch>& added,
                                   std::string_view method) {
  if (!HasProject()) return 0;
  Ref<Dispatch> members = GetObject(*project_, collection, method);
  if (!members) return 0;
  const std::optional<Variant> made =
      Call(*members, kCollectionAdd, InvokeKind::Method, {Variant::Text(name), MspOmitted()}, method);
  if (!made || !made->ObjectValue()) return 0;
  added = made->ObjectRef();
  return 1;
}

int CMSPAutomation::CreateTask(const std::string& name, Ref<Dispatch>& task) {
  return AddNamedMember(kProjectTasks, name, task, "CreateTask");
}

int CMSPAutomation::CreateResource(const std::string& name, Ref<Dispatch>& resource) {
  return AddNamedMember(kProjectResources, name, resource, "CreateResource");
}

// The lag is a bare number, so the project's duration unit is set to minutes for the link call:
// 480 then stands for one eight-hour day whatever unit the user had chosen. The old unit is read
// first, and if that read fails nothing is changed.
int CMSPAutomation::CreateTaskLink(int predecessorId, int successorId, int type, int lagMinutes) {
  if (!HasProject()) return 0;
  const std::optional<Variant> units = Get(*project_, kProjectDurationUnits, "CreateTaskLink");
  if (!units) return 0;
  if (!Put(*project_, kProjectDurationUnits, Variant::I4(kDurationMinutes), "CreateTaskLink")) return 0;
  int done = 0;
  if (Ref<Dispatch> application = GetObject(*project_, kProjectApplication, "CreateTaskLink")) {
    std::vector<Variant> args = Arguments(5);
    args[0] = Variant::I4(predecessorId);
    args[1] = Variant::I4(successorId);
    args[3] = Variant::I4(type);
    args[4] = Variant::I4(lagMinutes);
    done = Call(*application, 2052, InvokeKind::Method, std::move(args), "CreateTaskLink") ? 1 : 0;
  }
  // The user's unit comes back whatever the link call did.
  Put(*project_, kProjectDurationUnits, *units, "CreateTaskLink");
  return done;
}

// The collection is reached from the task, yet the add call still takes the task's own id, passed
// on exactly as it was read. resourceId goes second and the third slot is omitted.
int CMSPAutomation::CreateTaskAssignment(Dispatch& task, Ref<Dispatch>& assignment, int resourceId) {
  if (!HasProject()) return 0;
  const std::optional<Variant> id = Get(task, kTaskId, "CreateTaskAssignment");
  if (!id) return 0;
  Ref<Dispatch> assignments = GetObject(task, kTaskAssignments, "CreateTaskAssignment");
  if (!assignments) return 0;
  const std::optional<Variant> added = Call(*assignments, kCollectionAdd, InvokeKind::Method,
                                            {*id, Variant::I4(resourceId), MspOmitted()}, "CreateTaskAssignment");
  if (!added || !added->ObjectValue()) return 0;
  assignment = added->ObjectRef();
  return 1;
}

int CMSPAutomation::CreateBaseCalendar(const std::string& name) {
  if (!HasProject()) return 0;
  return Call(*application_, 618, InvokeKind::Method, {Variant::Text(name)}, "CreateBaseCalendar") ? 1 : 0;
}

int CMSPAutomation::CreateBaseReset(const std::string& name) {
  if (!HasProject()) return 0;
  return Call(*application_, 617, InvokeKind::Method, {Variant::Text(name)}, "CreateBaseReset") ? 1 : 0;
}

// The argument order turns round here: callers give the name first, the application expects the
// field first.
int CMSPAutomation::CustomFieldRename(const std::string& newName, int field) {
  if (!HasProject()) return 0;
  return Call(*application_, 2378, InvokeKind::Method, {Variant::I4(field), Variant::Text(newName)},
              "CustomFieldRename")
             ? 1
             : 0;
}

// Needs two calls on the same field, the formula first. If the second fails the result is 0
// although the formula has already been stored.
int CMSPAutomation::SetFieldFormula(int field, const std::string& formula) {
  if (!HasProject()) return 0;
  if (!Call(*application_, 36, InvokeKind::Method, {Variant::I4(field), Variant::Text(formula)}, "SetFieldFormula"))
    return 0;
  return Call(*application_, 35, InvokeKind::Method,
              {Variant::I4(field), Variant::I4(1), Variant::I4(10), Variant::I2(0)}, "SetFieldFormula")
             ? 1
             : 0;
}

int CMSPAutomation::SetOutlineCodeValAndDescr(int field, const std::string& value, const std::string& description) {
  if (!HasProject()) return 0;
  Ref<Dispatch> application = GetObject(*project_, kProjectApplication, "SetOutlineCodeValAndDescr");
  if (!application) return 0;
  return Call(*application, 41, InvokeKind::Method,
              {Variant::I4(field), Variant::Text(value), Variant::Text(description)}, "SetOutlineCodeValAndDescr")
             ? 1
             : 0;
}

// Fetches one list entry with two calls that differ in the middle argument, 0 for the value and 1
// for the description. Both outputs are written only after both calls succeed, so a caller never
// gets half an entry.
int CMSPAutomation::GetOutlineListItem(int index, int field, std::string& value, std::string& description) {
  if (!HasProject()) return 0;
  const std::optional<Variant> v = Call(*application_, 5060, InvokeKind::Method,
                                        {Variant::I4(field), Variant::I4(0), Variant::I4(index)}, "GetOutlineListItem");
  if (!v) return 0;
  const std::optional<Variant> d = Call(*application_, 5060, InvokeKind::Method,
                                        {Variant::I4(field), Variant::I4(1), Variant::I4(index)}, "GetOutlineListItem");
  if (!d) return 0;
  value = v->TextValue();
  description = d->TextValue();
  return 1;
}

// An empty text can mean no project, a version up to 9 or a failed call; the three cannot be told
// apart.
std::string CMSPAutomation::GetFieldName(int field) {
  if (!HasProject() || version_ <= 9) return {};
  const std::optional<Variant> name =
      Call(*application_, 5067, InvokeKind::Method, {Variant::I4(field)}, "GetFieldName");
  return name ? name->TextValue() : std::string();
}

// Uses project_ without a check, so callers must have passed HasProject first. An item that cannot
// be fetched gives an empty reference, which the value methods then turn into their failure
// result.
Ref<Dispatch> CMSPAutomation::ItemByUniqueId(DispId collection, int uniqueId, std::string_view method) {
  Ref<Dispatch> items = GetObject(*project_, collection, method);
  return items ? GetObject(*items, kCollectionUniqueId, method, {Variant::I4(uniqueId)}) : Ref<Dispatch>();
}

// An empty value is refused before the lookup, so this cannot be used to clear a field. The
// pointer overload repeats the checks because it can also be called directly.
int CMSPAutomation::SetTaskValue(int taskUniqueId, int field, const std::string& value, int kind) {
  if (!HasProject() || value.empty()) return 0;
  Ref<Dispatch> task = ItemByUniqueId(kProjectTasks, taskUniqueId, "SetTaskValue");
  return SetTaskValue(task.Get(), field, value, kind);
}

int CMSPAutomation::SetTaskValue(Dispatch* task, int field, const std::string& value, int) {
  if (!HasProject() || value.empty() || !task) return 0;
  return Call(*task, kTaskSetField, InvokeKind::Method, {Variant::I4(field), Variant::Text(value)}, "SetTaskValue")
             ? 1
             : 0;
}

// Follows SetTaskValue, but looks in the resource collection and uses the resource's own set-field
// id; the two ids are not interchangeable.
int CMSPAutomation::SetRescValue(int resourceUniqueId, int field, const std::string& value, int kind) {
  if (!HasProject() || value.empty()) return 0;
  Ref<Dispatch> resource = ItemByUniqueId(kProjectResources, resourceUniqueId, "SetRescValue");
  return SetRescValue(resource.Get(), field, value, kind);
}

int CMSPAutomation::SetRescValue(Dispatch* resource, int field, const std::string& value, int) {
  if (!HasProject() || value.empty() || !resource) return 0;
  return Call(*resource, kResourceSetField, InvokeKind::Method, {Variant::I4(field), Variant::Text(value)},
              "SetRescValue")
             ? 1
             : 0;
}

std::string CMSPAutomation::GetTaskValue(int taskUniqueId, int field) {
  if (!HasProject()) return {};
  Ref<Dispatch> task = ItemByUniqueId(kProjectTasks, taskUniqueId, "GetTaskValue");
  return GetTaskValue(task.Get(), field);
}

// A failed call and a field that is really empty both give an empty text. The value comes back as
// text even for numeric fields.
std::string CMSPAutomation::GetTaskValue(Dispatch* task, int field) {
  if (!HasProject() || !task) return {};
  const std::optional<Variant> text = Call(*task, kTaskGetField, InvokeKind::Method, {Variant::I4(field)}, "GetTaskValue");
  return text ? text->TextValue() : std::string();
}

std::string CMSPAutomation::GetRescValue(int resourceUniqueId, int field) {
  if (!HasProject()) return {};
  Ref<Dispatch> resource = ItemByUniqueId(kProjectResources, resourceUniqueId, "GetRescValue");
  return GetRescValue(resource.Get(), field);
}

std::string CMSPAutomation::GetRescValue(Dispatch* resource, int field) {
  if (!HasProject() || !resource) return {};
  const std::optional<Variant> text =
      Call(*resource, kResourceGetField, InvokeKind::Method, {Variant::I4(field)}, "GetRescValue");
  return text ? text->TextValue() : std::string();
}

// A failed read gives 0, which looks the same as a resource whose maximum is 0.
double CMSPAutomation::GetRscMaxUnits(Dispatch& resource) {
  if (!HasProject()) return 0;
  const std::optional<Variant> units = Get(resource, kResourceMaxUnits, "GetRscMaxUnits");
  return units ? units->RealValue() : 0.0;
}

// Read as a number from the property, not as text through GetTaskValue, so no parsing is needed.
// Zero also stands for a failed read.
double CMSPAutomation::GetTaskBaselineCost(Dispatch& task) {
  if (!HasProject()) return 0;
  const std::optional<Variant> cost = Get(task, kTaskBaselineCost, "GetTaskBaselineCost");
  return cost ? cost->RealValue() : 0.0;
}

}  // namespace quel
