/*
 * Gives scripts a list of a risk distribution's points and an object for each point. Fill wraps
 * the points once when the collection is created; later Add and Remove change the risk's list
 * through the wrapper first and then the collection, so the two stay in step. Each point object
 * carries a DistributionPointRef, which it hands to the wrapper on every read and write, and a
 * wrapper call that fails becomes a script error. Property writes and Add also refresh the plan's
 * views, which Remove does not.
 */
#include "automation/risk/ccom_distribution_points.h"

#include "automation/automation_host.h"
#include "automation/binding/ccom_helper.h"
#include "document/brenmo_doc.h"
#include "platform/string_ids.h"
#include "risk/risk.h"
#include "risk/risk_codes.h"

namespace quel {

namespace {

constexpr int kErrorIndexOutOfRange = 5000;

// No plan counts as no run.
bool PlanRiskRunning(const CBrenmoDoc* plan) { return plan != nullptr && plan->IsRiskRunning(); }

// Only these types show their points.
bool ListsPoints(int type) {
  return type == kRiskTypeGeneral || type == kRiskTypeCumulative || type == kRiskTypeDiscrete;
}

}  // namespace

// ---- DistributionPoint -------------------------------------------------------------

Ref<CCOMDistributionPoint> CCOMDistributionPoint::Create(AutomationHost& host, const CGhostRiskDistribution& binding,
                                                         const DistributionPointRef& point) {
  Ref<CCOMDistributionPoint> object(new CCOMDistributionPoint(host, point));
  object->InitFrom(binding);
  return object;
}

bool CCOMDistributionPoint::IsModalFormShowing() const { return m_host.IsModalFormShowing(); }
bool CCOMDistributionPoint::IsRiskRunning() const { return PlanRiskRunning(GetDocument()); }

// The value read is thrown away: whether the wrapper can still read the point is the test. IsValid
// comes first, so the wrapper is not asked once the binding itself no longer holds.
bool CCOMDistributionPoint::IsPointValid() {
  double value = 0.0;
  return IsValid() && GetWrapper()->GetPointValue(m_point, value);
}

// The callers' write has already happened when this body runs, as it is the argument. The refresh
// comes before the result is looked at, so a refused write refreshes too; without a plan it is
// left out.
HRESULT CCOMDistributionPoint::AfterPut(bool done) {
  if (CBrenmoDoc* plan = GetDocument()) CCOMHelper::RefreshAfterChange(m_host, *plan);
  if (done) return S_OK;
  return ReportErrorString(Interface(), kErrorPointNotValid, kStrAutomationPointNotValid);
}

HRESULT CCOMDistributionPoint::put_Probability(double Value) {
  return AfterPut(GetWrapper()->SetPointProbability(m_point, Value));
}

HRESULT CCOMDistributionPoint::get_Probability(double* result) {
  if (GetWrapper()->GetPointProbability(m_point, *result)) return S_OK;
  return ReportErrorString(Interface(), kErrorPointNotValid, kStrAutomationPointNotValid);
}

HRESULT CCOMDistributionPoint::put_Value(double Value) { return AfterPut(GetWrapper()->SetPointValue(m_point, Value)); }

HRESULT CCOMDistributionPoint::get_Value(double* result) {
  if (GetWrapper()->GetPointValue(m_point, *result)) return S_OK;
  return ReportErrorString(Interface(), kErrorPointNotValid, kStrAutomationPointNotValid);
}

// ---- DistributionPoints ------------------------------------------------------------

Ref<CCOMDistributionPoints> CCOMDistributionPoints::Create(AutomationHost& host,
                                                           const CGhostRiskDistribution& binding) {
  Ref<CCOMDistributionPoints> list(new CCOMDistributionPoints(host));
  list->InitFrom(binding);
  list->Fill();
  return list;
}

bool CCOMDistributionPoints::IsModalFormShowing() const { return m_host.IsModalFormShowing(); }
bool CCOMDistributionPoints::IsRiskRunning() const { return PlanRiskRunning(GetDocument()); }

void CCOMDistributionPoints::Fill() {
  const CRisk* risk = GetRisk();
  // No risk, or a type that does not list points, leaves an empty collection and raises no error.
  if (risk == nullptr || !ListsPoints(risk->m_nType)) return;
  for (int position = 0; position < static_cast<int>(risk->m_lstPoints.size()); ++position) {
    DistributionPointRef point;
    // Stopping instead of skipping keeps index and position equal in a new collection: if position
    // 2 of 4 cannot be read, the objects for 0 and 1 are listed and nothing after them.
    if (!GetWrapper()->GetPointAt(position, point)) break;
    CVariantList::Add(Ref<Dispatch>(CCOMDistributionPoint::Create(m_host, *this, point).Get()));
  }
}

HRESULT CCOMDistributionPoints::Add(double Value, double Probability, Ref<Dispatch>* result) {
  DistributionPointRef added;
  CBrenmoDoc* plan = GetDocument();
  // The risk is changed first, so a refused point never gets an object in the collection.
  if (!GetWrapper()->AddPoint(Value, Probability, added))
    return ReportErrorString(Interface(), kErrorDistributionNotValid, kStrAutomationPlanNotValid);
  Ref<CCOMDistributionPoint> point = CCOMDistributionPoint::Create(m_host, *this, added);
  // The collection and the caller share this one object, so a later position shift in Remove also
  // reaches the reference the script holds.
  CVariantList::Add(Ref<Dispatch>(point.Get()));
  *result = Ref<Dispatch>(point.Get());
  CCOMHelper::RefreshAfterChange(m_host, *plan);
  return S_OK;
}

HRESULT CCOMDistributionPoints::get_Item(const Variant& vntIndexKey, Ref<Dispatch>* result) {
  Dispatch* found = Find(vntIndexKey);
  if (found == nullptr) return ReportErrorString(Interface(), kErrorIndexOutOfRange, kStrAutomationIndexOutOfRange);
  *result = Ref<Dispatch>(found);
  return S_OK;
}

// Counts the objects held here, without asking the risk how many points it has now.
HRESULT CCOMDistributionPoints::get_Count(std::int32_t* result) {
  *result = static_cast<std::int32_t>(GetCount());
  return S_OK;
}

// Marks the plan changed and takes the point out, without a refresh of the
// views.
HRESULT CCOMDistributionPoints::Remove(const Variant& vntIndexKey) {
  Dispatch* found = Find(vntIndexKey);
  if (found == nullptr) return ReportErrorString(Interface(), kErrorIndexOutOfRange, kStrAutomationIndexOutOfRange);
  // The cast relies on Fill and Add putting nothing but CCOMDistributionPoint objects in the list;
  // another type added there would break it and the loop below.
  auto* point = static_cast<CCOMDistributionPoint*>(found);
  // Taken before the removal, because RemoveElement gives up the list's hold on the object and the
  // loop still needs the number. Removing position 1 of 0 to 3 leaves 0 alone and turns 2 and 3
  // into 1 and 2.
  const int position = point->GetPosition();
  // If the risk's list refuses, the method leaves before touching the collection, which keeps its
  // element and all positions.
  if (!point->RemovePoint()) return ReportErrorString(Interface(), kErrorPointNotValid, kStrAutomationPointNotValid);
  RemoveElement(found);
  // The collection's later points moved down one place with their points;
  // those of other collections no longer find theirs.
  for (long i = 0; i < GetCount(); ++i)
    static_cast<CCOMDistributionPoint*>(GetAt(static_cast<std::size_t>(i)))->PointRemovedAt(position);
  return S_OK;
}

HRESULT CCOMDistributionPoints::get_NewEnum(Ref<Dispatch>* result) {
  *result = NewEnum();
  return S_OK;
}

}  // namespace quel
