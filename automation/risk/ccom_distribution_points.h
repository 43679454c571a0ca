#pragma once
// The points of a General, Cumulative or Discrete distribution. A
// DistributionPoints collection is a snapshot made when RiskDistribution.
// Points is read (empty for the other types, even where the risk holds
// points) and changes afterwards only through its own Add and Remove; its
// children have no keys. A DistributionPoint is valid while its point stands
// in the risk's list with the value and probability the object last saw; a
// change of the point by anything else makes it fail with 6120.
#include "automation/risk/ghost_risk_distribution.h"
#include "automation/risk/risk_distribution_wrapper.h"
#include "platform/automation/variant_list.h"
#include "quellarion8_stubs.h"

namespace quel {

class AutomationHost;

class CCOMDistributionPoint final : public DistributionPointStub, public CGhostRiskDistribution {
 public:
  static Ref<CCOMDistributionPoint> Create(AutomationHost& host, const CGhostRiskDistribution& binding,
                                           const DistributionPointRef& point);

  HRESULT put_Probability(double Value) override;
  HRESULT get_Probability(double* result) override;
  HRESULT put_Value(double Value) override;
  HRESULT get_Value(double* result) override;

  // The point is still where and as the object last saw it.
  bool IsPointValid();
  // Takes the point out of the risk's list (the collection's Remove).
  bool RemovePoint() { return GetWrapper()->RemovePoint(m_point); }
  int GetPosition() const { return m_point.position; }
  // The point at `position` was removed through this object's collection: a
  // later point moved down one place.
  void PointRemovedAt(int position) {
    if (m_point.position > position) --m_point.position;
  }

 protected:
  bool IsModalFormShowing() const override;
  bool IsRiskRunning() const override;
  bool IsObjectValid() const override { return const_cast<CCOMDistributionPoint*>(this)->IsPointValid(); }

 private:
  CCOMDistributionPoint(AutomationHost& host, const DistributionPointRef& point) : m_host(host), m_point(point) {}
  HRESULT AfterPut(bool done);

  AutomationHost& m_host;
  DistributionPointRef m_point;
};

class CCOMDistributionPoints final : public DistributionPointsStub,
                                     public CGhostRiskDistribution,
                                     public CVariantList {
 public:
  static Ref<CCOMDistributionPoints> Create(AutomationHost& host, const CGhostRiskDistribution& binding);
  ~CCOMDistributionPoints() override { RemoveAll(); }

  HRESULT Add(double Value, double Probability, Ref<Dispatch>* result) override;
  HRESULT get_Item(const Variant& vntIndexKey, Ref<Dispatch>* result) override;
  HRESULT get_Count(std::int32_t* result) override;
  HRESULT Remove(const Variant& vntIndexKey) override;
  HRESULT get_NewEnum(Ref<Dispatch>* result) override;
  std::string GetKey(Dispatch&) const override { return std::string(); }

 protected:
  bool IsModalFormShowing() const override;
  bool IsRiskRunning() const override;
  bool IsObjectValid() const override { return const_cast<CCOMDistributionPoints*>(this)->IsValid(); }

 private:
  explicit CCOMDistributionPoints(AutomationHost& host) : m_host(host) {}
  void Fill();

  AutomationHost& m_host;
};

}  // namespace quel
