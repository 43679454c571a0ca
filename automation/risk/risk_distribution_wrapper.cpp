/*
 * Reads and edits one risk of a plan for the handle that owns the wrapper, keeping no CRisk
 * pointer between calls. Numeric parameters are read through ReadRounded, and accepted changes end
 * in AfterChange, directly or through Changed. Refusals go through Refuse, which leaves number and
 * text in the wrapper for the caller to fetch after a false return. Points are addressed by a
 * DistributionPointRef that the caller holds: FindPoint checks it against the list, and the point
 * setters update it along with the list. Correlations are numbered from 1, points from 0.
 */
#include "automation/risk/risk_distribution_wrapper.h"

#include <cstddef>
#include <utility>

#include "automation/binding/ccom_helper.h"
#include "automation/risk/ghost_risk_distribution.h"
#include "core/resource_strings.h"
#include "core/string_ids.h"
#include "document/brenmo_doc.h"
#include "platform/string_ids.h"
#include "risk/correlation/correlation_pairs.h"
#include "risk/inputs/plan_risk_list.h"
#include "risk/risk.h"
#include "risk/texts/risk_descriptions.h"
#include "risk/texts/risk_text_forms.h"

namespace quel {

namespace {

constexpr int kErrorValueOutOfRange = 5001;
// The highest type SetDistributionType accepts; a type added after it stays refused until this is
// raised.
constexpr int kLastDistributionType = 10;

// Both ends belong to the range, so 0 and 100 pass and 100.5 does not. NaN fails the comparisons
// and is refused too.
bool IsPercent(double value) { return value >= 0.0 && value <= 100.0; }

// The partner key and coefficient n - 1 steps from the map's first entry.
std::pair<std::string, double> EntryAt(const CorrelationMap& map, int n) {
  // n = 1 takes no step and gives the first entry, n = 3 takes two. The callers must have checked
  // that n lies within 1 and the map's size, since the walk itself does not stop at the end. The
  // entry is returned by value and outlasts later changes to the map.
  auto entry = map.begin();
  for (int step = 1; step < n; ++step) ++entry;
  const CorrelationEntry found = *entry;
  return {found.first, found.second};
}

}  // namespace

// The constant false lets callers refuse and return in one statement.
bool CRiskDistributionWrapper::Refuse(int number, unsigned int stringId) {
  errorNumber_ = number;
  errorText_ = LoadResString(stringId);
  return false;
}

// Records the refusal itself, so callers just return false on null. The pointer is meant for the
// current call: a later one has to ask the handle again.
CRisk* CRiskDistributionWrapper::FindRisk() {
  CRisk* risk = owner_.GetRisk();
  if (risk == nullptr) Refuse(kErrorRiskNotFound, kStrAutomationRiskNotFound);
  return risk;
}

// Clears the number but not the text, so errorText_ may still hold an earlier refusal. Number 0
// also belongs to refusals by the risk model, so the returned bool, not the number, tells whether
// a call failed.
void CRiskDistributionWrapper::AfterChange() {
  errorNumber_ = 0;
  if (CBrenmoDoc* plan = owner_.GetDocument()) plan->SetModifiedAndUpdate(true, true, false, nullptr, 0);
}

// `accepted` is the model's answer after the value was tried. A refusal is only recorded here;
// nothing is rolled back, so a caller that needs the old state has to restore it, as
// SetRiskFunction does.
bool CRiskDistributionWrapper::Changed(bool accepted) {
  if (!accepted) return Refuse(kErrorRiskValueRefused, kStrUnknown);
  AfterChange();
  return true;
}

// For setters whose value is judged by the model alone. A missing risk marks nothing.
CRisk* CRiskDistributionWrapper::FindRiskAndMark() {
  CRisk* risk = FindRisk();
  if (risk != nullptr) AfterChange();
  return risk;
}

// `read` writes one stored number into its second argument. Where it writes nothing, the result is
// the 0.0 set beforehand. Only the returned copy is rounded: a stored 2.34567 reads as 2.3457, and
// a script that puts this back stores the rounded number.
template <typename Read>
bool CRiskDistributionWrapper::ReadRounded(double& value, Read read) {
  const CRisk* risk = FindRisk();
  if (risk == nullptr) return false;
  double stored = 0.0;
  read(*risk, stored);
  value = CCOMHelper::Round4(stored);
  return true;
}

// The ID follows the list position, so it can change when risks before this one are removed:
// position 4 with offset 1 gives 5, and 4 after one such removal.
bool CRiskDistributionWrapper::GetRiskId(int offset, int& id) {
  const int position = owner_.GetRiskPosition();
  if (position < 0) return Refuse(kErrorRiskNotFound, kStrAutomationRiskNotFound);
  id = position + offset;
  return true;
}

bool CRiskDistributionWrapper::GetMin(double& value) {
  return ReadRounded(value, [](const CRisk& risk, double& v) { risk.GetMinimum(v); });
}
bool CRiskDistributionWrapper::SetMin(double value) {
  CRisk* risk = FindRiskAndMark();
  // The null test has to come first: it keeps the setter from running without a risk, and FindRisk
  // has already recorded the error. The other value setters follow the same pattern.
  return risk != nullptr && Changed(risk->SetMinimum(value));
}
bool CRiskDistributionWrapper::GetMostLikely(double& value) {
  return ReadRounded(value, [](const CRisk& risk, double& v) { risk.GetMostLikely(v); });
}
bool CRiskDistributionWrapper::SetMostLikely(double value) {
  CRisk* risk = FindRiskAndMark();
  return risk != nullptr && Changed(risk->SetMostLikely(value));
}
bool CRiskDistributionWrapper::GetMax(double& value) {
  return ReadRounded(value, [](const CRisk& risk, double& v) { risk.GetMaximum(v); });
}
bool CRiskDistributionWrapper::SetMax(double value) {
  CRisk* risk = FindRiskAndMark();
  return risk != nullptr && Changed(risk->SetMaximum(value));
}
bool CRiskDistributionWrapper::GetShape(double& value) {
  return ReadRounded(value, [](const CRisk& risk, double& v) { risk.GetShape(v); });
}
bool CRiskDistributionWrapper::SetShape(double value) {
  CRisk* risk = FindRiskAndMark();
  return risk != nullptr && Changed(risk->SetShape(value));
}
bool CRiskDistributionWrapper::GetStdDeviation(double& value) {
  return ReadRounded(value, [](const CRisk& risk, double& v) { risk.GetStdDeviation(v); });
}
bool CRiskDistributionWrapper::SetStdDeviation(double value) {
  CRisk* risk = FindRiskAndMark();
  return risk != nullptr && Changed(risk->SetStdDeviation(value));
}
bool CRiskDistributionWrapper::GetMean(double& value) {
  return ReadRounded(value, [](const CRisk& risk, double& v) { risk.GetMean(v); });
}
bool CRiskDistributionWrapper::SetMean(double value) {
  CRisk* risk = FindRiskAndMark();
  return risk != nullptr && Changed(risk->SetMean(value));
}

bool CRiskDistributionWrapper::GetLowerPcent(double& value) {
  return ReadRounded(value, [](const CRisk& risk, double& v) { risk.GetLowerPcent(v); });
}
bool CRiskDistributionWrapper::SetLowerPcent(double value) {
  CRisk* risk = FindRisk();
  if (risk == nullptr) return false;
  // Tested after the risk is found, so a missing risk is reported ahead of a bad percentile.
  if (!IsPercent(value)) return Refuse(kErrorValueOutOfRange, kStrAutomationValueOutOfRange);
  // From here on the percentile behaves like the other values: the plan is marked before the model
  // answers, and stays marked if it refuses.
  AfterChange();
  return Changed(risk->SetLowerPcent(value));
}
bool CRiskDistributionWrapper::GetUpperPcent(double& value) {
  return ReadRounded(value, [](const CRisk& risk, double& v) { risk.GetUpperPcent(v); });
}
bool CRiskDistributionWrapper::SetUpperPcent(double value) {
  CRisk* risk = FindRisk();
  if (risk == nullptr) return false;
  if (!IsPercent(value)) return Refuse(kErrorValueOutOfRange, kStrAutomationValueOutOfRange);
  AfterChange();
  return Changed(risk->SetUpperPcent(value));
}
bool CRiskDistributionWrapper::GetMostLikelyPcent(double& value) {
  return ReadRounded(value, [](const CRisk& risk, double& v) { risk.GetMostLikelyPcent(v); });
}
bool CRiskDistributionWrapper::SetMostLikelyPcent(double value) {
  CRisk* risk = FindRisk();
  if (risk == nullptr) return false;
  if (!IsPercent(value)) return Refuse(kErrorValueOutOfRange, kStrAutomationValueOutOfRange);
  AfterChange();
  return Changed(risk->SetMostLikelyPcent(value));
}

bool CRiskDistributionWrapper::GetDistributionType(int& type) {
  const CRisk* risk = FindRisk();
  if (risk == nullptr) return false;
  // `type` is left untouched for a risk without a distribution, so callers must look at the return
  // value before using it.
  if (!risk->HasDistribution()) return Refuse(kErrorRiskValueRefused, kStrUnknown);
  type = risk->m_nType;
  return true;
}

bool CRiskDistributionWrapper::SetDistributionType(int type) {
  CRisk* risk = FindRisk();
  if (risk == nullptr) return false;
  // 0 and 10 are accepted, -1 and 11 are refused with the risk and the plan unchanged.
  if (type < 0 || type > kLastDistributionType) return Refuse(kErrorValueOutOfRange, kStrAutomationValueOutOfRange);
  // Only the type: the parameters stay as they are for the new type to use.
  risk->m_nType = type;
  AfterChange();
  return true;
}

bool CRiskDistributionWrapper::GetDescription(std::string& text) {
  const CRisk* risk = FindRisk();
  if (risk == nullptr) return false;
  // The qualification is needed: inside the class the plain name finds this member, which hides
  // the free function.
  text = quel::GetDescription(*risk);
  return true;
}

bool CRiskDistributionWrapper::GetRiskFunction(std::string& text) {
  const CRisk* risk = FindRisk();
  if (risk == nullptr) return false;
  text = FormatDistribution(*risk);
  return true;
}

bool CRiskDistributionWrapper::SetRiskFunction(const std::string& text) {
  CRisk* risk = FindRisk();
  if (risk == nullptr) return false;
  // A refused text leaves the risk as it was, also where the parser had
  // already taken part of it.
  const CRisk before(*risk);
  // The copy in `before` has to be taken ahead of this call, because the parser works directly on
  // the plan's risk.
  if (SetFromText(*risk, text, false)) return Changed(true);
  *risk = before;
  // Goes straight to the refusal without AfterChange, so a refused text leaves the plan unmarked,
  // unlike a value refused in SetMin.
  return Changed(false);
}

bool CRiskDistributionWrapper::GetRiskOn(int& on) {
  const CRisk* risk = FindRisk();
  if (risk == nullptr) return false;
  // Not reduced to 0 or 1, so test the result against zero: a switch set with -1 reads as -1.
  on = risk->m_bRiskOn;
  return true;
}

bool CRiskDistributionWrapper::SetRiskOn(int on) {
  CRisk* risk = FindRisk();
  if (risk == nullptr) return false;
  risk->m_bRiskOn = on;
  AfterChange();
  return true;
}

bool CRiskDistributionWrapper::GetNotes(std::string& text) {
  const CRisk* risk = FindRisk();
  if (risk == nullptr) return false;
  text = risk->GetNotes();
  return true;
}

// There is no refusal beyond a missing risk, and the plan is marked even when the text is the same
// as before.
bool CRiskDistributionWrapper::SetNotes(const std::string& text) {
  CRisk* risk = FindRisk();
  if (risk == nullptr) return false;
  risk->SetNotes(text);
  AfterChange();
  return true;
}

// A null partner is a request, not an error: it clears the correlations and ignores the
// coefficient. With a partner, both risks must belong to the same plan, which is why marking this
// risk's plan covers the change to both.
bool CRiskDistributionWrapper::SetCorrelation(CRiskDistributionWrapper* partner, double coefficient) {
  CRisk* risk = FindRisk();
  if (risk == nullptr) return false;
  if (partner == nullptr) {
    // Goes through the plan's risk list because the partners hold entries for this risk as well;
    // emptying its own map would leave those behind.
    owner_.GetDocument()->GetRiskList().RemoveCorrelations(*risk);
  } else {
    // A partner of another plan names no risk of this one.
    CRisk* other = partner->owner_.GetDocument() == owner_.GetDocument() ? partner->owner_.GetRisk() : nullptr;
    // Reached both for a partner of another plan and for one whose risk is gone, before either
    // risk is changed.
    if (other == nullptr) return Refuse(kErrorRiskNotFound, kStrAutomationRiskDistributionNotValid);
    // A risk may be its own partner: one entry under its own key.
    quel::SetCorrelation(*risk, *other, coefficient);
  }
  AfterChange();
  return true;
}

// This count is the upper limit for n in the two getters that follow.
bool CRiskDistributionWrapper::GetCorrelationCount(int& count) {
  const CRisk* risk = FindRisk();
  if (risk == nullptr) return false;
  count = static_cast<int>(risk->m_mapCorrelations.size());
  return true;
}

bool CRiskDistributionWrapper::GetCorrelationCoefficient(int n, double& coefficient) {
  const CRisk* risk = FindRisk();
  if (risk == nullptr) return false;
  const CorrelationMap& map = risk->m_mapCorrelations;
  // n < 1 is tested before the cast, which would turn a negative n into a huge size. With three
  // entries 1 to 3 pass; an empty map refuses any n.
  if (n < 1 || static_cast<std::size_t>(n) > map.size()) return Refuse(kErrorValueOutOfRange, kStrAutomationValueOutOfRange);
  coefficient = EntryAt(map, n).second;
  return true;
}

// The same n names the same entry as in GetCorrelationCoefficient as long as the map is unchanged
// between the calls; a new partner can shift the numbers after its key.
bool CRiskDistributionWrapper::GetCorrelationKey(int n, std::string& key) {
  const CRisk* risk = FindRisk();
  if (risk == nullptr) return false;
  const CorrelationMap& map = risk->m_mapCorrelations;
  if (n < 1 || static_cast<std::size_t>(n) > map.size()) return Refuse(kErrorValueOutOfRange, kStrAutomationValueOutOfRange);
  key = EntryAt(map, n).first;
  return true;
}

// ---- Points ----------------------------------------------------------------------

int CRiskDistributionWrapper::FindPoint(const CRisk& risk, DistributionPointRef& point) {
  // Only at its place: searching by value would take another point that
  // happens to hold the same numbers.
  const std::vector<CRiskPoints>& points = risk.m_lstPoints;
  // The sign is tested before the cast, so the -1 left by RemovePoint fails here.
  if (point.position >= 0 && static_cast<std::size_t>(point.position) < points.size()) {
    const CRiskPoints& found = points[static_cast<std::size_t>(point.position)];
    // Exact comparison works because the reference holds the unrounded numbers of the list. With
    // rounded ones, 0.1235 would not match a stored 0.123456 and the point would count as gone.
    if (found.m_dValue == point.value && found.m_dPercent == point.probability) return point.position;
  }
  Refuse(kErrorPointNotValid, kStrAutomationPointNotValid);
  return -1;
}

bool CRiskDistributionWrapper::GetPointCount(int& count) {
  const CRisk* risk = FindRisk();
  if (risk == nullptr) return false;
  count = static_cast<int>(risk->m_lstPoints.size());
  return true;
}

bool CRiskDistributionWrapper::GetPointAt(int position, DistributionPointRef& point) {
  const CRisk* risk = FindRisk();
  if (risk == nullptr) return false;
  if (position < 0 || static_cast<std::size_t>(position) >= risk->m_lstPoints.size())
    return Refuse(kErrorValueOutOfRange, kStrAutomationValueOutOfRange);
  const CRiskPoints& found = risk->m_lstPoints[static_cast<std::size_t>(position)];
  // Takes the stored numbers unrounded, as FindPoint needs them; rounding waits until
  // GetPointValue or GetPointProbability.
  point = {position, found.m_dValue, found.m_dPercent};
  return true;
}

bool CRiskDistributionWrapper::AddPoint(double value, double probability, DistributionPointRef& added) {
  CRisk* risk = FindRisk();
  if (risk == nullptr) return false;
  // Appended rather than sorted in, so references to existing points keep their places. With three
  // points in the list the new one gets position 3.
  risk->m_lstPoints.emplace_back(value, probability);
  added = {static_cast<int>(risk->m_lstPoints.size()) - 1, value, probability};
  AfterChange();
  return true;
}

bool CRiskDistributionWrapper::RemovePoint(DistributionPointRef& point) {
  CRisk* risk = FindRisk();
  if (risk == nullptr) return false;
  const int position = FindPoint(*risk, point);
  if (position < 0) return false;
  // Later points move down by one: the point at 3 is now at 2, and a reference still saying 3 no
  // longer finds it.
  risk->m_lstPoints.erase(risk->m_lstPoints.begin() + position);
  // Makes further use of this reference fail in FindPoint, even if an equal point now stands at
  // the old place.
  point.position = -1;
  AfterChange();
  return true;
}

bool CRiskDistributionWrapper::GetPointValue(DistributionPointRef& point, double& value) {
  const CRisk* risk = FindRisk();
  if (risk == nullptr || FindPoint(*risk, point) < 0) return false;
  // FindPoint has just shown that the reference equals the list entry, so its own number can be
  // returned.
  value = CCOMHelper::Round4(point.value);
  return true;
}

bool CRiskDistributionWrapper::SetPointValue(DistributionPointRef& point, double value) {
  CRisk* risk = FindRisk();
  if (risk == nullptr) return false;
  const int position = FindPoint(*risk, point);
  if (position < 0) return false;
  risk->m_lstPoints[static_cast<std::size_t>(position)].m_dValue = value;
  // The reference must follow the list, or the next FindPoint would compare the old value and
  // refuse the point. Other references to the same point are not updated and become invalid.
  point.value = value;
  AfterChange();
  return true;
}

bool CRiskDistributionWrapper::GetPointProbability(DistributionPointRef& point, double& probability) {
  const CRisk* risk = FindRisk();
  if (risk == nullptr || FindPoint(*risk, point) < 0) return false;
  probability = CCOMHelper::Round4(point.probability);
  return true;
}

bool CRiskDistributionWrapper::SetPointProbability(DistributionPointRef& point, double probability) {
  CRisk* risk = FindRisk();
  if (risk == nullptr) return false;
  const int position = FindPoint(*risk, point);
  if (position < 0) return false;
  risk->m_lstPoints[static_cast<std::size_t>(position)].m_dPercent = probability;
  // Kept in step with the list as in SetPointValue. If two references hold probability 20 and one
  // sets 30, the other still says 20 and is refused with 6120 at its next use.
  point.probability = probability;
  AfterChange();
  return true;
}

}  // namespace quel
