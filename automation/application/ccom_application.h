#pragma once
// The Application object: the one class clients create. Each creation makes
// a new object; all of them hear the application's events, in the order they
// were created (ApplicationEventRelay). The relay joins the application's
// event hub only while a sink is advised on some object, so the program pays
// nothing for objects nobody listens to. The first live object
// holds no server lock, every further one holds one, so a program started
// for automation ends when its clients let go.
#include <memory>

#include "core/program_version.h"
#include "quellarion8_stubs.h"

namespace quel {

class ApplicationEventRelay;
class AutomationHost;
class CBrenmoDoc;

class CCOMApplication final : public ApplicationStub {
 public:
  static Ref<CCOMApplication> Create(AutomationHost& host);
  ~CCOMApplication() override;

  ConnectionPoint* Events() override { return &m_events; }
  // The program behind the object, for modules running inside it.
  AutomationHost& Host() { return m_host; }

  HRESULT get_Plans(Ref<Dispatch>* result) override;
  HRESULT get_ActivePlan(Ref<Dispatch>* result) override;
  HRESULT put_WindowState(std::int32_t Value) override;
  HRESULT get_WindowState(std::int32_t* result) override;
  HRESULT put_Visible(std::int16_t Value) override;
  HRESULT get_Visible(std::int16_t* result) override;
  HRESULT Close() override;
  HRESULT MouseWaitPointer(std::int16_t On) override;
  HRESULT get_ExePath(std::string* result) override;
  HRESULT SaveModuleSetting(const std::string& ModuleName, const std::string& Section, const std::string& Entry,
                            const std::string& Value) override;
  HRESULT GetModuleSetting(const std::string& ModuleName, const std::string& Section, const std::string& Entry,
                           const std::string& Default, std::string* result) override;
  HRESULT get_HWnd(std::int32_t* result) override;
  HRESULT get_VersionMajor(std::int32_t* result) override;
  HRESULT get_VersionMinor(std::int32_t* result) override;
  HRESULT get_VersionBuild(std::int32_t* result) override;
  HRESULT get_VersionProduct(std::int32_t* result) override;
  HRESULT PublishXmlWithStylesheet(const std::string& XmlPath, const std::string& XslPath,
                                   const std::string& OutputPath) override;
  HRESULT put_WorkspaceWindowState(std::int32_t Value) override;
  HRESULT get_WorkspaceWindowState(std::int32_t* result) override;
  HRESULT get_DistributionAnalyzer(Ref<Dispatch>* result) override;
  HRESULT StatusBarMessage(const std::string& Message) override;

  // The raise operations: each fires its event on this object's sinks.
  void RaiseAfterStart();
  void RaiseBeforeClose(bool& cancel);
  void RaisePlanBeforeOpen(bool& cancel);
  void RaisePlanAfterCreate(CBrenmoDoc* plan);
  void RaisePlanAfterOpen(CBrenmoDoc* plan);
  void RaisePlanAfterSave(CBrenmoDoc* plan);
  void RaisePlanBeforeSave(CBrenmoDoc* plan, bool& cancel);
  void RaisePlanAfterTimeAnalysis(CBrenmoDoc* plan);
  void RaisePlanBeforeTimeAnalysis(CBrenmoDoc* plan);
  void RaisePlanAfterRiskIteration(CBrenmoDoc* plan, int iteration);
  void RaisePlanBeforeRiskIteration(CBrenmoDoc* plan, int iteration);
  void RaisePlanBeforeRiskAnalysis(CBrenmoDoc* plan);
  void RaisePlanAfterRiskAnalysis(CBrenmoDoc* plan);
  void RaisePlanAfterPlanModify(CBrenmoDoc* plan);
  void RaiseSelectedViewChange(CBrenmoDoc* plan);
  void RaiseSelectedTaskChange(CBrenmoDoc* plan, int task);
  void RaisePlanAfterBuildImpactedRiskPlan(CBrenmoDoc* plan);
  void RaisePlanBeforeClose(CBrenmoDoc* plan, bool& cancel);

  bool HasSinks() const { return m_events.HasConnections(); }
  // Only sinks of the iteration events make a risk run give them each
  // iteration's plan on one thread.
  bool HearsRiskIterations() const;
  // A sink that says which plans it acts on (RiskIterationInterest) counts
  // for those plans only.
  bool HearsRiskIterationsOf(const CBrenmoDoc* plan) const;

 protected:
  bool IsModalFormShowing() const override;

 private:
  explicit CCOMApplication(AutomationHost& host);

  AutomationHost& m_host;
  std::shared_ptr<ApplicationEventRelay> m_relay;
  CProxy_ApplicationEvents m_events;
};

// The version the Application object reports.
inline constexpr std::int32_t kAutomationVersionMajor = kProgramVersionMajor;
inline constexpr std::int32_t kAutomationVersionMinor = kProgramVersionMinor;
inline constexpr std::int32_t kAutomationVersionBuild = kProgramVersionBuild;

}  // namespace quel
