#pragma once
// The RiskDistribution object: the sampled distribution of one risk input,
// reached through its owner (a task's remaining duration, an assignment's
// quantity, a sub-resource's amount) or, for a correlation partner, through
// the risk's key. It keeps no risk data; every member finds the risk again
// and fails with 6080 once it is gone. A refusal of a member's own checks is
// described "Unknown" whatever its number; every put that passed the guards
// refreshes the views, refused or not.
#include <string>

#include "automation/risk/ghost_risk_distribution.h"
#include "quellarion8_stubs.h"

namespace quel {

class AutomationHost;
class CGhostTask;
struct CAssignment;

class CCOMRiskDistribution final : public RiskDistributionStub, public CGhostRiskDistribution {
 public:
  static Ref<CCOMRiskDistribution> CreateForTask(AutomationHost& host, int taskIndex, PlanDocumentRef document);
  static Ref<CCOMRiskDistribution> CreateForAssignment(AutomationHost& host, const CGhostTask& task,
                                                       const CAssignment& assignment, int position);
  static Ref<CCOMRiskDistribution> CreateForSubResource(AutomationHost& host, int resource, const std::string& name,
                                                        PlanDocumentRef document);
  static Ref<CCOMRiskDistribution> CreateForKey(AutomationHost& host, std::string key, PlanDocumentRef document);

  HRESULT get_RiskId(std::int32_t* result) override;
  HRESULT get_Points(Ref<Dispatch>* result) override;
  HRESULT put_Shape(double Value) override;
  HRESULT get_Shape(double* result) override;
  HRESULT put_StdDeviation(double Value) override;
  HRESULT get_StdDeviation(double* result) override;
  HRESULT put_Mean(double Value) override;
  HRESULT get_Mean(double* result) override;
  HRESULT put_MostLikelyPcent(double Value) override;
  HRESULT get_MostLikelyPcent(double* result) override;
  HRESULT put_LowerPcent(double Value) override;
  HRESULT get_LowerPcent(double* result) override;
  HRESULT put_UpperPcent(double Value) override;
  HRESULT get_UpperPcent(double* result) override;
  HRESULT put_MostLikely(double Value) override;
  HRESULT get_MostLikely(double* result) override;
  HRESULT put_Max(double Value) override;
  HRESULT get_Max(double* result) override;
  HRESULT put_Min(double Value) override;
  HRESULT get_Min(double* result) override;
  HRESULT put_DistributionType(std::int32_t Value) override;
  HRESULT get_DistributionType(std::int32_t* result) override;
  HRESULT get_Description(std::string* result) override;
  HRESULT put_RiskFunction(const std::string& Value) override;
  HRESULT get_RiskFunction(std::string* result) override;
  HRESULT put_RiskOn(std::int16_t Value) override;
  HRESULT get_RiskOn(std::int16_t* result) override;
  HRESULT put_Notes(const std::string& Value) override;
  HRESULT get_Notes(std::string* result) override;
  // A partner of another plan, or one no longer valid, is refused (6080);
  // Nothing takes this risk out of every correlation.
  HRESULT SetCorrelation(const Ref<Dispatch>& RiskCorrelTo, double dValue) override;
  HRESULT GetCorrelationCount(std::int32_t* result) override;
  HRESULT GetCorrelationRisk(std::int32_t n, Ref<Dispatch>* result) override;
  HRESULT GetCorrelationCoefficient(std::int32_t n, double* result) override;

 protected:
  bool IsModalFormShowing() const override;
  bool IsRiskRunning() const override;
  bool IsObjectValid() const override { return const_cast<CCOMRiskDistribution*>(this)->IsValid(); }

 private:
  explicit CCOMRiskDistribution(AutomationHost& host) : m_host(host) {}
  // A put's ending: the views refreshed, then a refusal reported.
  HRESULT AfterPut(bool done);
  // A refusal of the member's own checks, described "Unknown".
  HRESULT Refused();
  HRESULT Got(bool done) { return done ? S_OK : Refused(); }

  AutomationHost& m_host;
};

}  // namespace quel
