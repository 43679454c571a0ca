/*
 * Implements the script object for one risk's distribution as a thin layer over a wrapper that
 * does the reading and writing. A factory creates the object and then binds it to its risk by
 * task, assignment, sub-resource or key. From there each property calls the wrapper: puts end in
 * AfterPut, which refreshes the views, and gets return the value or go to Refused. Refused builds
 * its report from the error number left in the wrapper, so it has to run before another wrapper
 * call can replace that number.
 */
#include "automation/risk/ccom_risk_distribution.h"

#include "automation/automation_host.h"
#include "automation/binding/ccom_helper.h"
#include "automation/risk/ccom_distribution_points.h"
#include "automation/risk/risk_distribution_wrapper.h"
#include "core/resource_strings.h"
#include "core/string_ids.h"
#include "document/brenmo_doc.h"
#include "platform/string_ids.h"

namespace quel {

namespace {

// An automation true is -1, not 1, so a C++ bool has to be translated; a script's Not applied to 1
// would give -2, which still counts as true.
std::int16_t DistributionBool(bool flag) { return flag ? VARIANT_TRUE : VARIANT_FALSE; }

}  // namespace

// Construction takes two steps: the constructor only stores the host, and the Init call names the
// risk. The object is not ready for use between the two, which is why the factories return it only
// after Init.
Ref<CCOMRiskDistribution> CCOMRiskDistribution::CreateForTask(AutomationHost& host, int taskIndex,
                                                              PlanDocumentRef document) {
  Ref<CCOMRiskDistribution> object(new CCOMRiskDistribution(host));
  object->InitForTask(taskIndex, std::move(document));
  return object;
}

// Takes no document reference, unlike the other three factories; the task and the assignment are
// all that InitForAssignment gets to work from.
Ref<CCOMRiskDistribution> CCOMRiskDistribution::CreateForAssignment(AutomationHost& host, const CGhostTask& task,
                                                                    const CAssignment& assignment, int position) {
  Ref<CCOMRiskDistribution> object(new CCOMRiskDistribution(host));
  object->InitForAssignment(task, assignment, position);
  return object;
}

Ref<CCOMRiskDistribution> CCOMRiskDistribution::CreateForSubResource(AutomationHost& host, int resource,
                                                                     const std::string& name,
                                                                     PlanDocumentRef document) {
  Ref<CCOMRiskDistribution> object(new CCOMRiskDistribution(host));
  object->InitForSubResource(resource, name, std::move(document));
  return object;
}

// Used by GetCorrelationRisk, where a partner is known by its key and not by the task or resource
// that owns it.
Ref<CCOMRiskDistribution> CCOMRiskDistribution::CreateForKey(AutomationHost& host, std::string key,
                                                             PlanDocumentRef document) {
  Ref<CCOMRiskDistribution> object(new CCOMRiskDistribution(host));
  object->InitForRiskKey(std::move(key), std::move(document));
  return object;
}

bool CCOMRiskDistribution::IsModalFormShowing() const { return m_host.IsModalFormShowing(); }

// Without a plan there is no run to report, so the answer is false; the null test must stay ahead
// of the call.
bool CCOMRiskDistribution::IsRiskRunning() const {
  const CBrenmoDoc* plan = GetDocument();
  return plan != nullptr && plan->IsRiskRunning();
}

// Turns the wrapper's last error into the script's error. A risk that was not found gets its own
// text, and number 0 means the wrapper refused without naming a number, so it is reported as an
// unnumbered error. Other numbers are kept.
HRESULT CCOMRiskDistribution::Refused() {
  const CRiskDistributionWrapper& wrapper = *GetWrapper();
  if (wrapper.GetErrorNumber() == kErrorRiskNotFound)
    return ReportErrorString(Interface(), kErrorRiskNotFound, kStrAutomationRiskDistributionNotValid);
  if (wrapper.GetErrorNumber() == 0) return ReportUnnumberedError(Interface(), LoadResString(kStrUnknown));
  return ReportErrorString(Interface(), wrapper.GetErrorNumber(), kStrUnknown);
}

// The refresh comes first and Refused reads the wrapper's error number after it, so a refresh must
// not disturb that number. With no plan the refresh is skipped and the outcome is still returned.
HRESULT CCOMRiskDistribution::AfterPut(bool done) {
  if (CBrenmoDoc* plan = GetDocument()) CCOMHelper::RefreshAfterChange(m_host, *plan);
  return done ? S_OK : Refused();
}

HRESULT CCOMRiskDistribution::get_RiskId(std::int32_t* result) {
  // The wrapper fills an int while the script's result is an std::int32_t, so the value passes
  // through a local. This also leaves *result untouched on a refusal.
  int id = 0;
  if (!GetWrapper()->GetRiskId(1, id)) return Refused();
  *result = id;
  return S_OK;
}

// The points object is built from this object, not from a copy of the points. A new one is created
// on each call, so two reads give two separate objects for the same distribution.
HRESULT CCOMRiskDistribution::get_Points(Ref<Dispatch>* result) {
  *result = Ref<Dispatch>(CCOMDistributionPoints::Create(m_host, *this).Get());
  return S_OK;
}

// The numeric properties from here to Min share one pattern. The setter runs as the argument of
// AfterPut, hence before the refresh, and its bool decides between S_OK and Refused. A getter
// writes straight into *result, then Got judges its bool.
HRESULT CCOMRiskDistribution::put_Shape(double Value) { return AfterPut(GetWrapper()->SetShape(Value)); }
HRESULT CCOMRiskDistribution::get_Shape(double* result) { return Got(GetWrapper()->GetShape(*result)); }
HRESULT CCOMRiskDistribution::put_StdDeviation(double Value) {
  return AfterPut(GetWrapper()->SetStdDeviation(Value));
}
HRESULT CCOMRiskDistribution::get_StdDeviation(double* result) {
  return Got(GetWrapper()->GetStdDeviation(*result));
}
HRESULT CCOMRiskDistribution::put_Mean(double Value) { return AfterPut(GetWrapper()->SetMean(Value)); }
HRESULT CCOMRiskDistribution::get_Mean(double* result) { return Got(GetWrapper()->GetMean(*result)); }
HRESULT CCOMRiskDistribution::put_MostLikelyPcent(double Value) {
  return AfterPut(GetWrapper()->SetMostLikelyPcent(Value));
}
HRESULT CCOMRiskDistribution::get_MostLikelyPcent(double* result) {
  return Got(GetWrapper()->GetMostLikelyPcent(*result));
}
HRESULT CCOMRiskDistribution::put_LowerPcent(double Value) { return AfterPut(GetWrapper()->SetLowerPcent(Value)); }
HRESULT CCOMRiskDistribution::get_LowerPcent(double* result) { return Got(GetWrapper()->GetLowerPcent(*result)); }
HRESULT CCOMRiskDistribution::put_UpperPcent(double Value) { return AfterPut(GetWrapper()->SetUpperPcent(Value)); }
HRESULT CCOMRiskDistribution::get_UpperPcent(double* result) { return Got(GetWrapper()->GetUpperPcent(*result)); }
HRESULT CCOMRiskDistribution::put_MostLikely(double Value) { return AfterPut(GetWrapper()->SetMostLikely(Value)); }
HRESULT CCOMRiskDistribution::get_MostLikely(double* result) { return Got(GetWrapper()->GetMostLikely(*result)); }
HRESULT CCOMRiskDistribution::put_Max(double Value) { return AfterPut(GetWrapper()->SetMax(Value)); }
HRESULT CCOMRiskDistribution::get_Max(double* result) { return Got(GetWrapper()->GetMax(*result)); }
HRESULT CCOMRiskDistribution::put_Min(double Value) { return AfterPut(GetWrapper()->SetMin(Value)); }
HRESULT CCOMRiskDistribution::get_Min(double* result) { return Got(GetWrapper()->GetMin(*result)); }

HRESULT CCOMRiskDistribution::put_DistributionType(std::int32_t Value) {
  return AfterPut(GetWrapper()->SetDistributionType(Value));
}
HRESULT CCOMRiskDistribution::get_DistributionType(std::int32_t* result) {
  int type = 0;
  if (!GetWrapper()->GetDistributionType(type)) return Refused();
  *result = type;
  return S_OK;
}

HRESULT CCOMRiskDistribution::get_Description(std::string* result) {
  return Got(GetWrapper()->GetDescription(*result));
}

HRESULT CCOMRiskDistribution::put_RiskFunction(const std::string& Value) {
  return AfterPut(GetWrapper()->SetRiskFunction(Value));
}
HRESULT CCOMRiskDistribution::get_RiskFunction(std::string* result) {
  return Got(GetWrapper()->GetRiskFunction(*result));
}

// Any non-zero value switches the risk on, stored as 1.
HRESULT CCOMRiskDistribution::put_RiskOn(std::int16_t Value) {
  return AfterPut(GetWrapper()->SetRiskOn(Value != 0 ? 1 : 0));
}
// The wrapper's number becomes an automation boolean, so a risk stored as 1 is read back by the
// script as -1.
HRESULT CCOMRiskDistribution::get_RiskOn(std::int16_t* result) {
  int on = 0;
  if (!GetWrapper()->GetRiskOn(on)) return Refused();
  *result = DistributionBool(on != 0);
  return S_OK;
}

HRESULT CCOMRiskDistribution::put_Notes(const std::string& Value) { return AfterPut(GetWrapper()->SetNotes(Value)); }
HRESULT CCOMRiskDistribution::get_Notes(std::string* result) { return Got(GetWrapper()->GetNotes(*result)); }

// The partner has to be a distribution object of the same plan. A null reference skips the checks
// and reaches the wrapper as a null partner, which is the request to remove the correlations.
HRESULT CCOMRiskDistribution::SetCorrelation(const Ref<Dispatch>& RiskCorrelTo, double dValue) {
  CRiskDistributionWrapper* partner = nullptr;
  if (RiskCorrelTo) {
    // The script may pass an object of another kind; the cast then gives null. That test must stay
    // first in the condition below, since the other two call through the pointer.
    auto* other = dynamic_cast<CCOMRiskDistribution*>(RiskCorrelTo.Get());
    if (other == nullptr || !other->IsValid() || other->GetDocument() != GetDocument()) {
      // This refusal returns before AfterPut is reached, so it does the refresh itself to behave
      // like other refused puts.
      if (CBrenmoDoc* plan = GetDocument()) CCOMHelper::RefreshAfterChange(m_host, *plan);
      return ReportErrorString(Interface(), kErrorRiskNotFound, kStrAutomationRiskDistributionNotValid);
    }
    // The wrapper is borrowed from the partner object, which the caller's reference keeps alive
    // until this call ends.
    partner = other->GetWrapper();
  }
  return AfterPut(GetWrapper()->SetCorrelation(partner, dValue));
}

HRESULT CCOMRiskDistribution::GetCorrelationCount(std::int32_t* result) {
  int count = 0;
  if (!GetWrapper()->GetCorrelationCount(count)) return Refused();
  *result = count;
  return S_OK;
}

// The index refusals of the two Get members carry their own text.
HRESULT CCOMRiskDistribution::GetCorrelationRisk(std::int32_t n, Ref<Dispatch>* result) {
  // The partner is fetched as a key and then wrapped in a new object bound to this object's plan.
  // Asking twice for the same n gives two objects that reach the same risk.
  std::string key;
  CRiskDistributionWrapper& wrapper = *GetWrapper();
  if (!wrapper.GetCorrelationKey(n, key))
    return ReportObjectError(Interface(), wrapper.GetErrorNumber(), wrapper.GetErrorText());
  *result = Ref<Dispatch>(CreateForKey(m_host, std::move(key), GetDocumentRef()).Get());
  return S_OK;
}

// Passes n to the wrapper unchanged, as GetCorrelationRisk does, so the same n is used for a
// partner and for its coefficient.
HRESULT CCOMRiskDistribution::GetCorrelationCoefficient(std::int32_t n, double* result) {
  CRiskDistributionWrapper& wrapper = *GetWrapper();
  if (!wrapper.GetCorrelationCoefficient(n, *result))
    return ReportObjectError(Interface(), wrapper.GetErrorNumber(), wrapper.GetErrorText());
  return S_OK;
}

}  // namespace quel
