/*
 * Implements the Application object as a thin layer over the AutomationHost: properties and
 * methods check their arguments, call the host and answer with an HRESULT. The constructor
 * registers the object with the relay shared through the host, and the destructor undoes this.
 * Events come the other way: the relay calls a Raise method, which turns the plan pointer into an
 * automation object and fires the event on this object's own sinks. Cancel flags make a round trip
 * through a 16-bit variant value. Close asks the relay whether an event is running before it
 * touches the window.
 */
#include "automation/application/ccom_application.h"

#include <vector>

#include "automation/application/application_event_relay.h"
#include "automation/automation_host.h"
#include "platform/automation/risk_iteration_interest.h"
#include "automation/graphs/ccom_distribution_analyzer.h"
#include "automation/plans/ccom_plan.h"
#include "automation/plans/ccom_plans.h"
#include "automation/plans/plan_automation_link.h"
#include "core/application_context.h"
#include "platform/profile/profile.h"
#include "platform/profile/registry_values.h"
#include "platform/string_ids.h"
#include "platform/xml/report_files.h"
#include "platform/xml/xml_document_wrapper.h"

namespace quel {

namespace {

// Reported both for window states outside the enumeration and for refused module setting names.
constexpr int kErrorValueOutOfRange = 5001;

// A cancel flag as the sinks see it and back: any non-zero value cancels.
std::int16_t ToVariantBool(bool flag) { return flag ? VARIANT_TRUE : VARIANT_FALSE; }

// A module setting's key below the program's own key. A "\" in a name would
// reach other modules' keys, so such names are refused.
bool ModuleSettingNamesAreSafe(const std::string& module, const std::string& section, const std::string& entry) {
  // A section such as "Tools\Other" is refused because it would add a level to the key path.
  return module.find('\\') == std::string::npos && section.find('\\') == std::string::npos &&
         entry.find('\\') == std::string::npos;
}

// Module "Tool" and section "Window" give "VBASettings\Tool\Window". Saving and reading both build
// their path here, so a change moves the two together.
std::string ModuleSettingSection(const std::string& module, const std::string& section) {
  return "VBASettings\\" + module + "\\" + section;
}

}  // namespace

Ref<CCOMApplication> CCOMApplication::Create(AutomationHost& host) { return Ref<CCOMApplication>(new CCOMApplication(host)); }

// Locks held always equal the live objects minus one: three objects hold two locks, and it does
// not matter which object goes first, since the destructor looks only at the count.
CCOMApplication::CCOMApplication(AutomationHost& host) : m_host(host) {
  // The first live object keeps nothing alive; each further one holds a lock.
  if (++m_host.m_nLiveApplications > 1) m_host.LockServer();
  // The first object makes the relay and later ones share it. The object's own shared pointer
  // keeps the relay alive until its destructor has called Remove.
  if (!m_host.m_pApplicationEvents) m_host.m_pApplicationEvents = std::make_shared<ApplicationEventRelay>(m_host);
  m_relay = m_host.m_pApplicationEvents;
  m_relay->Add(*this);
  // The callback captures this and uses m_relay, so it is set only after m_relay is filled and is
  // cleared first in the destructor.
  m_events.SetConnectionsChanged([this] { m_relay->FollowConnections(); });
}

CCOMApplication::~CCOMApplication() {
  // From here on no change of connections may reach the relay through an object that is being torn
  // down.
  m_events.SetConnectionsChanged({});
  m_relay->Remove(*this);
  if (--m_host.m_nLiveApplications > 0) m_host.UnlockServer();
}

// A sink of either event is enough. The same two ids are repeated in HearsRiskIterationsOf and
// must stay equal there.
bool CCOMApplication::HearsRiskIterations() const {
  constexpr DispId kPlanAfterRiskIteration = 10;
  constexpr DispId kPlanBeforeRiskIteration = 11;
  return m_events.AnySinkHears(kPlanAfterRiskIteration) || m_events.AnySinkHears(kPlanBeforeRiskIteration);
}

bool CCOMApplication::HearsRiskIterationsOf(const CBrenmoDoc* plan) const {
  constexpr DispId kPlanAfterRiskIteration = 10;
  constexpr DispId kPlanBeforeRiskIteration = 11;
  // Filled by the first sink that needs it and then reused, so the plan's object is not looked up
  // when no sink states an interest.
  Ref<Dispatch> object;
  return m_events.AnySink([&](Dispatch& sink) {
    if (!sink.HearsEvent(kPlanAfterRiskIteration) && !sink.HearsEvent(kPlanBeforeRiskIteration)) return false;
    auto* interest = dynamic_cast<RiskIterationInterest*>(&sink);
    // A sink that cannot say which plans it acts on counts for every plan.
    if (interest == nullptr) return true;
    // The cast only satisfies PlanObjectOf's parameter type. If no object comes back, this sink
    // does not count for the plan.
    if (!object) object = PlanObjectOf(m_host, const_cast<CBrenmoDoc*>(plan));
    return object && interest->HearsRiskIterationsOf(*object);
  });
}

bool CCOMApplication::IsModalFormShowing() const { return m_host.IsModalFormShowing(); }

HRESULT CCOMApplication::get_Plans(Ref<Dispatch>* result) {
  *result = Ref<Dispatch>(CCOMPlans::Create(m_host));
  return S_OK;
}

// The active document is asked for at each read, so a client that keeps the returned object does
// not follow later switches of plan.
HRESULT CCOMApplication::get_ActivePlan(Ref<Dispatch>* result) {
  *result = PlanObjectOf(m_host, m_host.ActivePlanDocument());
  return S_OK;
}

HRESULT CCOMApplication::get_DistributionAnalyzer(Ref<Dispatch>* result) {
  *result = Ref<Dispatch>(CCOMDistributionAnalyzer::Create(m_host).Get());
  return S_OK;
}

// Both ends of the range are allowed, and a refused value leaves the window as it was.
HRESULT CCOMApplication::put_WindowState(std::int32_t Value) {
  if (Value < ewsNormal || Value > ewsMaximized)
    return ReportErrorString(Interface(), kErrorValueOutOfRange, kStrAutomationValueOutOfRange);
  m_host.SetMainWindowState(Value);
  return S_OK;
}

HRESULT CCOMApplication::get_WindowState(std::int32_t* result) {
  *result = m_host.MainWindowState();
  return S_OK;
}

// Any non-zero value shows the window, so a client may pass 1 as well as VARIANT_TRUE (-1);
// get_Visible answers only with VARIANT_TRUE or VARIANT_FALSE.
HRESULT CCOMApplication::put_Visible(std::int16_t Value) {
  m_host.SetMainWindowVisible(Value != 0);
  return S_OK;
}

HRESULT CCOMApplication::get_Visible(std::int16_t* result) {
  *result = ToVariantBool(m_host.IsMainWindowVisible());
  return S_OK;
}

HRESULT CCOMApplication::Close() {
  // A sink that closes the program must not close it under the event that
  // called the sink (and the plan that event is about): it closes once that
  // event has ended.
  if (m_relay->IsPassingEvent()) {
    // The client gets S_OK while the window is still open; closing is left to the host.
    m_host.CloseMainWindowAfterEvent();
    return S_OK;
  }
  // Closing can make clients drop their references; this one keeps the object from being destroyed
  // inside its own method.
  Ref<Dispatch> keepAlive(this);
  m_host.CloseMainWindow();
  return S_OK;
}

HRESULT CCOMApplication::MouseWaitPointer(std::int16_t On) {
  m_host.SetWaitPointer(On != 0);
  return S_OK;
}

HRESULT CCOMApplication::get_ExePath(std::string* result) {
  // "/opt/app//" becomes "/opt/app", while a lone "/" stays because the loop stops at one
  // character.
  std::string folder = m_host.Context().m_strProgramFolder.string();
  while (folder.size() > 1 && (folder.back() == '/' || folder.back() == '\\')) folder.pop_back();
  *result = folder;
  return S_OK;
}

// The full registry key is spelled out here, whereas GetModuleSetting gives the profile only the
// part from ModuleSettingSection. Both must keep naming the same place, or saved values will not
// be found again.
HRESULT CCOMApplication::SaveModuleSetting(const std::string& ModuleName, const std::string& Section,
                                           const std::string& Entry, const std::string& Value) {
  if (!ModuleSettingNamesAreSafe(ModuleName, Section, Entry))
    return ReportErrorString(Interface(), kErrorValueOutOfRange, kStrAutomationValueOutOfRange);
  // A failure is shown to the user, never reported to the client.
  const std::string key = "Software\\" + std::string(kDefaultProfileCompany) + "\\" +
                          std::string(kDefaultProfileName) + "\\" + ModuleSettingSection(ModuleName, Section);
  SetRegString(m_host.Context(), key, Entry, Value, false);
  return S_OK;
}

HRESULT CCOMApplication::GetModuleSetting(const std::string& ModuleName, const std::string& Section,
                                          const std::string& Entry, const std::string& Default, std::string* result) {
  if (!ModuleSettingNamesAreSafe(ModuleName, Section, Entry))
    return ReportErrorString(Interface(), kErrorValueOutOfRange, kStrAutomationValueOutOfRange);
  // Without a profile the caller's default is the answer, and the call still succeeds.
  const Profile* profile = m_host.Context().GetProfile();
  // Read whole: a long value is the module's own and comes back as written.
  *result = profile ? profile->GetProfileString(ModuleSettingSection(ModuleName, Section), Entry, Default) : Default;
  return S_OK;
}

HRESULT CCOMApplication::get_HWnd(std::int32_t* result) {
  *result = m_host.MainWindowId();
  return S_OK;
}

HRESULT CCOMApplication::get_VersionMajor(std::int32_t* result) {
  *result = kAutomationVersionMajor;
  return S_OK;
}

HRESULT CCOMApplication::get_VersionMinor(std::int32_t* result) {
  *result = kAutomationVersionMinor;
  return S_OK;
}

HRESULT CCOMApplication::get_VersionBuild(std::int32_t* result) {
  *result = kAutomationVersionBuild;
  return S_OK;
}

// Not a version number: it reads 0 until startup is complete and 1 afterwards, so a client can
// poll it.
HRESULT CCOMApplication::get_VersionProduct(std::int32_t* result) {
  *result = m_host.IsStartupComplete() ? 1 : 0;
  return S_OK;
}

HRESULT CCOMApplication::PublishXmlWithStylesheet(const std::string& XmlPath, const std::string& XslPath,
                                                  const std::string& OutputPath) {
  CXmlDocumentWrapper document;
  // An input that does not load ends the call with S_OK and no transformation. The result of
  // TransformReport is not passed on either, so the return value does not tell a client whether
  // output was written.
  if (!LoadXmlDocument(document, XmlPath, false)) return S_OK;
  std::vector<xslParameterStruct> none;
  TransformReport(m_host.Context(), document, XslPath, OutputPath, none);
  return S_OK;
}

// The range is checked even when no child window exists; a valid value is then dropped with S_OK,
// and get_WorkspaceWindowState goes on answering ewsNormal.
HRESULT CCOMApplication::put_WorkspaceWindowState(std::int32_t Value) {
  if (Value < ewsNormal || Value > ewsMaximized)
    return ReportErrorString(Interface(), kErrorValueOutOfRange, kStrAutomationValueOutOfRange);
  if (m_host.HasChildWindow()) m_host.SetChildWindowState(Value);
  return S_OK;
}

HRESULT CCOMApplication::get_WorkspaceWindowState(std::int32_t* result) {
  *result = m_host.HasChildWindow() ? m_host.ChildWindowState() : ewsNormal;
  return S_OK;
}

HRESULT CCOMApplication::StatusBarMessage(const std::string& Message) {
  m_host.SetStatusText(Message);
  return S_OK;
}

// Task arguments are Nothing until the task objects exist. The iteration
// events may name a worker's copy of the plan, which gets no Plan object.
void CCOMApplication::RaiseAfterStart() { m_events.Fire_AfterStart(); }

// The sinks write through the pointer. A cancel already set by an earlier object arrives as
// VARIANT_TRUE, and a sink that writes 0 clears it again; after the call, 1 and -1 both count as
// cancel.
void CCOMApplication::RaiseBeforeClose(bool& cancel) {
  std::int16_t flag = ToVariantBool(cancel);
  m_events.Fire_BeforeClose(&flag);
  cancel = flag != 0;
}

void CCOMApplication::RaisePlanBeforeOpen(bool& cancel) {
  std::int16_t flag = ToVariantBool(cancel);
  m_events.Fire_PlanBeforeOpen(&flag);
  cancel = flag != 0;
}

void CCOMApplication::RaisePlanAfterCreate(CBrenmoDoc* plan) { m_events.Fire_PlanAfterCreate(PlanObjectOf(m_host, plan)); }
void CCOMApplication::RaisePlanAfterOpen(CBrenmoDoc* plan) { m_events.Fire_PlanAfterOpen(PlanObjectOf(m_host, plan)); }
void CCOMApplication::RaisePlanAfterSave(CBrenmoDoc* plan) { m_events.Fire_PlanAfterSave(PlanObjectOf(m_host, plan)); }

void CCOMApplication::RaisePlanBeforeSave(CBrenmoDoc* plan, bool& cancel) {
  std::int16_t flag = ToVariantBool(cancel);
  m_events.Fire_PlanBeforeSave(PlanObjectOf(m_host, plan), &flag);
  cancel = flag != 0;
}

void CCOMApplication::RaisePlanAfterTimeAnalysis(CBrenmoDoc* plan) { m_events.Fire_PlanAfterTimeAnalysis(PlanObjectOf(m_host, plan)); }
void CCOMApplication::RaisePlanBeforeTimeAnalysis(CBrenmoDoc* plan) { m_events.Fire_PlanBeforeTimeAnalysis(PlanObjectOf(m_host, plan)); }

// Both iteration events use ExistingPlanObjectOf, not PlanObjectOf, so that no object is made for
// a worker's copy; sinks must expect an empty plan argument.
void CCOMApplication::RaisePlanAfterRiskIteration(CBrenmoDoc* plan, int iteration) {
  m_events.Fire_PlanAfterRiskIteration(ExistingPlanObjectOf(plan), iteration);
}

void CCOMApplication::RaisePlanBeforeRiskIteration(CBrenmoDoc* plan, int iteration) {
  m_events.Fire_PlanBeforeRiskIteration(ExistingPlanObjectOf(plan), iteration);
}

void CCOMApplication::RaisePlanBeforeRiskAnalysis(CBrenmoDoc* plan) { m_events.Fire_PlanBeforeRiskAnalysis(PlanObjectOf(m_host, plan)); }
void CCOMApplication::RaisePlanAfterRiskAnalysis(CBrenmoDoc* plan) { m_events.Fire_PlanAfterRiskAnalysis(PlanObjectOf(m_host, plan)); }
void CCOMApplication::RaisePlanAfterPlanModify(CBrenmoDoc* plan) {
  // Raised at every change of a plan: the plan's object is not looked up
  // (or made) for an event no sink hears.
  constexpr DispId kPlanAfterPlanModify = 14;
  if (!m_events.AnySinkHears(kPlanAfterPlanModify)) return;
  m_events.Fire_PlanAfterPlanModify(PlanObjectOf(m_host, plan));
}
void CCOMApplication::RaiseSelectedViewChange(CBrenmoDoc* plan) { m_events.Fire_SelectedViewChange(PlanObjectOf(m_host, plan)); }

// The task's object of the plan's Tasks collection; Nothing for no task.
void CCOMApplication::RaiseSelectedTaskChange(CBrenmoDoc* plan, int task) {
  const Ref<Dispatch> planObject = PlanObjectOf(m_host, plan);
  // The cast gives null for an empty plan object as well as for one of another class, so both
  // cases end with an empty task object.
  auto* typed = dynamic_cast<CCOMPlan*>(planObject.Get());
  const Ref<Dispatch> taskObject = typed != nullptr && task >= 0 ? typed->TaskObjectAt(task) : Ref<Dispatch>();
  // Fired even without a task: with task -1 the sinks get the plan and an empty task, which tells
  // them that nothing is selected, while 0 is already a valid position.
  m_events.Fire_SelectedTaskChange(planObject, taskObject);
}

void CCOMApplication::RaisePlanAfterBuildImpactedRiskPlan(CBrenmoDoc* plan) {
  m_events.Fire_PlanAfterBuildImpactedRiskPlan(PlanObjectOf(m_host, plan));
}

// The plan's object is fetched before the sinks run, so they can still work with the plan while
// deciding; the flag makes the same round trip as in RaiseBeforeClose.
void CCOMApplication::RaisePlanBeforeClose(CBrenmoDoc* plan, bool& cancel) {
  std::int16_t flag = ToVariantBool(cancel);
  m_events.Fire_PlanBeforeClose(PlanObjectOf(m_host, plan), &flag);
  cancel = flag != 0;
}

}  // namespace quel
