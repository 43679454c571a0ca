// The distribution values of a risk read and written one at a time: which
// type has which value, their texts, and the setters with their checks.
#include <algorithm>
#include <limits>

#include "core/resource_strings.h"
#include "model/dates/plan_number_format.h"
#include "risk/risk.h"
#include "risk/risk_plan.h"
#include "risk/sampling/risk_distribution.h"
#include "risk/sampling/sampling_table.h"
#include "risk/string_ids.h"

namespace quel {

namespace {

// Reads and writes a risk's parameters, each operation first checking whether the distribution
// type has the value in question. Numeric setters turn their argument into text and call the text
// setter, so typed and programmatic input pass the same checks and leave the same stored value.
// Texts of a duration risk go through the plan's duration format on the task's calendar, while
// other kinds, and risks without a plan, use plain number formatting. Setting a most likely value
// or a mean can also write the plan element's own value back through the plan.
bool IsNormalOrLognormal(int type) { return type == kRiskTypeNormal || type == kRiskTypeLognormal; }
bool IsTrigenOrEnhanced(int type) { return type == kRiskTypeTrigen || type == kRiskTypeEnhanced; }

// A plan with the built-in number settings, for risks made without a plan
// (undo records): their texts still read as numbers.
const PlanNumberFormat& NumberFormatOf(const IRiskPlan* plan) {
  // Built once, on the first call. The plan's format is asked for on each call instead, so a
  // change to the plan's number settings shows in the next text.
  static const PlanNumberFormat builtIn;
  return plan ? plan->GetNumberFormat() : builtIn;
}

}  // namespace

// ---- Getters ------------------------------------------------------------------

bool CRisk::GetMinimum(double& value) const {
  if (IsNormalOrLognormal(m_nType)) return false;
  // A discrete risk takes its limits from its points rather than from the parameter array, so
  // editing a point moves the minimum and maximum at once.
  if (m_nType == kRiskTypeDiscrete) {
    value = std::numeric_limits<double>::max();
    for (const CRiskPoints& point : m_lstPoints) value = std::min(value, point.m_dValue);
    return true;
  }
  value = Param(kRiskParamMin);
  return true;
}

bool CRisk::GetMostLikely(double& value) const {
  switch (m_nType) {
    case kRiskTypeUniform:
    case kRiskTypeNormal:
    case kRiskTypeGeneral:
    case kRiskTypeLognormal:
    case kRiskTypeCumulative:
    case kRiskTypeDiscrete: return false;
    // Reached by the triangle, both beta-PERT types, trigen and the enhanced type. A type added
    // later also lands here and reports a most likely value unless it is listed above.
    default: value = Param(kRiskParamMostLikely); return true;
  }
}

bool CRisk::GetMaximum(double& value) const {
  if (IsNormalOrLognormal(m_nType)) return false;
  if (m_nType == kRiskTypeDiscrete) {
    // The largest point; 0 without points.
    if (m_lstPoints.empty()) {
      value = 0.0;
      return true;
    }
    // Starts from a real point rather than from 0, so a list holding only negative values, such as
    // -5 and -2, gives -2.
    value = m_lstPoints.front().m_dValue;
    for (const CRiskPoints& point : m_lstPoints) value = std::max(value, point.m_dValue);
    return true;
  }
  value = Param(kRiskParamMax);
  return true;
}

// Returns the stored parameter whatever the type, as the three percentage getters below do. The
// matching Format methods are the ones that give an empty text when the type does not use the
// value.
bool CRisk::GetShape(double& value) const {
  value = Param(kRiskParamShape);
  return true;
}

bool CRisk::GetLowerPcent(double& value) const {
  value = Param(kRiskParamLowerPcent);
  return true;
}

bool CRisk::GetUpperPcent(double& value) const {
  value = Param(kRiskParamUpperPcent);
  return true;
}

bool CRisk::GetMostLikelyPcent(double& value) const {
  value = Param(kRiskParamMostLikelyPcent);
  return true;
}

bool CRisk::GetStdDeviation(double& value) const {
  // Goes through the display text and back, so the result carries the text's rounding and may
  // differ slightly from the stored parameter. Code that needs full precision reads the parameter
  // itself, as the plot range does.
  value = TextToValue(FormatStdDeviation(), false);
  return true;
}

bool CRisk::GetMean(double& value) const {
  value = TextToValue(FormatMean(), false);
  return true;
}

double CRisk::GetDeterministicValue() const {
  double value = 0.0;
  // Kinds above the sub-resource kind have no single value of their own, so the plan is not asked.
  // A result of 0 can therefore mean no plan, no such element or a value that really is 0.
  if (m_pDoc == nullptr || m_nKind > kRiskKindSubResource) return 0.0;
  return m_pDoc->GetOwnerValue(*this, value) ? value : 0.0;
}

double CRisk::GetPlotMinimum() const {
  switch (m_nType) {
    // A normal distribution has no ends, so the plot is cut three standard deviations from the
    // mean on either side: mean 10 and deviation 2 give 4 here and 16 in GetPlotMaximum.
    case kRiskTypeNormal: return Param(kRiskParamMean) - 3.0 * Param(kRiskParamStdDeviation);
    case kRiskTypeTrigen:
    // For these two types the low end is computed from the parameters instead of being read from
    // the minimum parameter. GetPlotMaximum takes the high end from the same calculation.
    case kRiskTypeLognormal: return DerivedRange(*this).low;
    case kRiskTypeDiscrete: {
      double value = 0.0;
      GetMinimum(value);
      return value;
    }
    default: return Param(kRiskParamMin);
  }
}

double CRisk::GetPlotMaximum() const {
  switch (m_nType) {
    case kRiskTypeNormal: return Param(kRiskParamMean) + 3.0 * Param(kRiskParamStdDeviation);
    case kRiskTypeTrigen:
    case kRiskTypeLognormal: return DerivedRange(*this).high;
    case kRiskTypeDiscrete: {
      double value = 0.0;
      GetMaximum(value);
      return value;
    }
    default: return Param(kRiskParamMax);
  }
}

double CRisk::GetLargestPointPercent() const {
  // Starting at 0 makes the result 0 for an empty list and never negative. Points of 20, 50 and 30
  // percent give 50, the highest single point and not the total.
  double largest = 0.0;
  for (const CRiskPoints& point : m_lstPoints) largest = std::max(largest, point.m_dPercent);
  return largest;
}

// ---- Texts ----------------------------------------------------------------------

std::string CRisk::DecimalText(double value) const { return NumberFormatOf(m_pDoc).FormatDecimal(value); }

std::string CRisk::TrimmedText(double value) const { return NumberFormatOf(m_pDoc).FormatDecimalTrimmed(value); }

std::string CRisk::FormatValue(double value, bool decimal) const {
  // Durations are held as a double but formatted as whole sub-units, so a fraction is dropped
  // before the text is made. The decimal flag has no effect on this path.
  if (m_nKind == kRiskKindDuration && m_pDoc) return m_pDoc->FormatTaskDuration(TruncateToInt(value), m_nTaskIndex);
  if (decimal) return DecimalText(value);
  return NumberFormatOf(m_pDoc).FormatNumberAutoDecimals(value, PlanNumberFormat::kStylePlain);
}

std::string CRisk::FormatMinimum() const {
  double value = 0.0;
  return GetMinimum(value) ? FormatValue(value, true) : std::string();
}

std::string CRisk::FormatMaximum() const {
  double value = 0.0;
  return GetMaximum(value) ? FormatValue(value, true) : std::string();
}

std::string CRisk::FormatMostLikely() const {
  double value = 0.0;
  return GetMostLikely(value) ? FormatValue(value, true) : std::string();
}

std::string CRisk::FormatStdDeviation() const {
  return IsNormalOrLognormal(m_nType) ? FormatValue(Param(kRiskParamStdDeviation), true) : std::string();
}

std::string CRisk::FormatMean() const {
  return IsNormalOrLognormal(m_nType) ? FormatValue(Param(kRiskParamMean), true) : std::string();
}

std::string CRisk::FormatShape(int style, int decimals) const {
  if (m_nType != kRiskTypeModifiedBetaPert) return {};
  // A negative style asks for the plan's ordinary decimal text, and the decimals argument is then
  // ignored.
  if (style < 0) return DecimalText(Param(kRiskParamShape));
  // Styles from 1000 upwards are all mapped to style 3, while lower ones pass through unchanged.
  return NumberFormatOf(m_pDoc).FormatNumber(Param(kRiskParamShape), style >= 1000 ? 3 : style, decimals);
}

std::string CRisk::FormatLowerPcent() const {
  return IsTrigenOrEnhanced(m_nType) ? DecimalText(Param(kRiskParamLowerPcent)) : std::string();
}

std::string CRisk::FormatUpperPcent() const {
  return IsTrigenOrEnhanced(m_nType) ? DecimalText(Param(kRiskParamUpperPcent)) : std::string();
}

std::string CRisk::FormatMostLikelyPcent() const {
  return m_nType == kRiskTypeEnhanced ? DecimalText(Param(kRiskParamMostLikelyPcent)) : std::string();
}

std::string CRisk::FormatPointValue(const CRiskPoints* point) const {
  return point ? FormatValue(point->m_dValue, true) : LoadResString(kStrErrorLowerCase);
}

std::string CRisk::FormatPointPercent(const CRiskPoints* point) const {
  return point ? DecimalText(point->m_dPercent) : LoadResString(kStrErrorLowerCase);
}

std::string CRisk::FormatDeterministicValue() const { return FormatValue(GetDeterministicValue(), true); }

std::string CRisk::FormatExistenceProbability() const { return DecimalText(GetExistenceProbability()); }

// The lenient counterpart of ParseValueText: it cannot fail, because a duration text the parser
// refuses is still read as a number of days. The setters use the strict one.
double CRisk::TextToValue(std::string_view text, bool /*showMessages*/) const {
  if (m_nKind == kRiskKindDuration && m_pDoc) return m_pDoc->DurationTextToSubUnits(text, m_nTaskIndex);
  return NumberFormatOf(m_pDoc).ParseNumber(text, true);
}

// ---- Setters ----------------------------------------------------------------

void CRisk::ShowMessage(unsigned int stringNumber) const {
  if (m_pDoc) m_pDoc->ShowRiskMessage(LoadResString(stringNumber));
}

// Strict reading shared by the setters of values measured in the element's own unit. On false the
// output is left untouched, and the setters return before storing anything, so a refused text
// keeps the old parameter. Only duration texts can be refused here.
bool CRisk::ParseValueText(std::string_view text, bool showMessages, double& value) const {
  if (m_nKind == kRiskKindDuration && m_pDoc) {
    int subUnits = 0;
    if (!m_pDoc->ParseTaskDuration(text, m_nTaskIndex, subUnits)) {
      if (showMessages) ShowMessage(kStrDurationNegative);
      return false;
    }
    value = subUnits;
    return true;
  }
  value = NumberFormatOf(m_pDoc).ParseNumber(text, true);
  return true;
}

bool CRisk::SetMinimumText(std::string_view text, bool showMessages) {
  if (IsNormalOrLognormal(m_nType)) return false;
  double value = 0.0;
  if (!ParseValueText(text, showMessages, value)) return false;
  SetParam(kRiskParamMin, value);
  return true;
}

bool CRisk::SetMaximumText(std::string_view text, bool showMessages) {
  if (m_nType == kRiskTypeNormal) return false;
  double value = 0.0;
  if (!ParseValueText(text, showMessages, value)) return false;
  SetParam(kRiskParamMax, value);
  return true;
}

bool CRisk::SetMostLikelyText(std::string_view text, bool showMessages) {
  double value = 0.0;
  if (!ParseValueText(text, showMessages, value)) return false;
  // Stored before the plan is told, so the risk already holds its new value when the element is
  // updated and the change routine runs.
  SetParam(kRiskParamMostLikely, value);
  if (m_pDoc && m_nKind <= kRiskKindSubResource && m_pDoc->IsMostLikelyLinked(m_nKind)) {
    const double elementValue = m_nKind == kRiskKindDuration ? static_cast<double>(TruncateToInt(value)) : value;
    // The element is found again through the owner handle because cached indexes may be out of
    // date, for instance in an edited copy. The change routine, which may start a time analysis,
    // runs only if an element was really set.
    if (m_pDoc->SetOwnerValue(*this, elementValue, true)) m_pDoc->OnPlanDataChanged();
  }
  return true;
}

bool CRisk::SetStdDeviationText(std::string_view text, bool showMessages) {
  if (!IsNormalOrLognormal(m_nType)) return false;
  double value = 0.0;
  if (!ParseValueText(text, showMessages, value)) return false;
  SetParam(kRiskParamStdDeviation, value);
  return true;
}

bool CRisk::SetMeanText(std::string_view text, bool showMessages) {
  if (!IsNormalOrLognormal(m_nType)) return false;
  double value = 0.0;
  if (!ParseValueText(text, showMessages, value)) return false;
  SetParam(kRiskParamMean, value);
  if (m_pDoc && m_pDoc->GetRiskProfileValues().updateMostLikely != 0 &&
      (m_nKind == kRiskKindAssignment || m_nKind == kRiskKindSubResource)) {
    // Works on the cached element without searching for it again. The result is ignored: the mean
    // stays stored and the setter succeeds even when there is no element.
    m_pDoc->SetOwnerValue(*this, value, false);
  }
  return true;
}

bool CRisk::SetShapeText(std::string_view text, bool showMessages) {
  if (m_nType != kRiskTypeModifiedBetaPert) return false;
  // The shape is a plain number even for a duration risk, so it bypasses ParseValueText and the
  // task's calendar.
  double value = NumberFormatOf(m_pDoc).ParseNumber(text, true);
  if (value < 0.0) {
    if (showMessages) ShowMessage(kStrShapeNegative);
    // A negative shape is replaced rather than refused: entering -2 stores 0 and still returns
    // true, with a message only if the caller asked for one.
    value = 0.0;
  }
  SetParam(kRiskParamShape, value);
  return true;
}

bool CRisk::SetLowerPcentText(std::string_view text, bool /*showMessages*/) {
  if (!IsTrigenOrEnhanced(m_nType)) return false;
  // Percentages are read as plain numbers for every kind, including durations.
  SetParam(kRiskParamLowerPcent, NumberFormatOf(m_pDoc).ParseNumber(text, true));
  return true;
}

bool CRisk::SetUpperPcentText(std::string_view text, bool /*showMessages*/) {
  if (!IsTrigenOrEnhanced(m_nType)) return false;
  SetParam(kRiskParamUpperPcent, NumberFormatOf(m_pDoc).ParseNumber(text, true));
  return true;
}

bool CRisk::SetMostLikelyPcentText(std::string_view text, bool /*showMessages*/) {
  if (m_nType != kRiskTypeEnhanced) return false;
  SetParam(kRiskParamMostLikelyPcent, NumberFormatOf(m_pDoc).ParseNumber(text, true));
  return true;
}

bool CRisk::SetPointValueText(CRiskPoints* point, std::string_view text, bool showMessages) {
  if (point == nullptr) return false;
  double value = 0.0;
  if (!ParseValueText(text, showMessages, value)) return false;
  point->m_dValue = value;
  return true;
}

bool CRisk::SetPointPercentText(CRiskPoints* point, std::string_view text) {
  if (point == nullptr) return false;
  point->m_dPercent = NumberFormatOf(m_pDoc).ParseNumber(text, true);
  return true;
}

std::string CRisk::ValueTextForSetter(double value) const {
  // The text must suit the parser that will read it back: a duration text for duration risks, a
  // plain number otherwise. A duration therefore keeps only what the plan's duration text can
  // show.
  if (m_nKind == kRiskKindDuration && m_pDoc) return FormatValue(value, true);
  return TrimmedText(value);
}

bool CRisk::SetMinimum(double value) { return SetMinimumText(ValueTextForSetter(value), false); }
// Because it runs the text setter, this call also updates the linked plan element and can trigger
// the plan's change routine.
bool CRisk::SetMostLikely(double value) { return SetMostLikelyText(ValueTextForSetter(value), false); }
bool CRisk::SetMaximum(double value) { return SetMaximumText(ValueTextForSetter(value), false); }
bool CRisk::SetStdDeviation(double value) { return SetStdDeviationText(ValueTextForSetter(value), false); }
bool CRisk::SetMean(double value) { return SetMeanText(ValueTextForSetter(value), false); }
// Shape and percentages have no duration form, so these four setters use the trimmed number text
// directly.
bool CRisk::SetShape(double value) { return SetShapeText(TrimmedText(value), false); }
bool CRisk::SetLowerPcent(double value) { return SetLowerPcentText(TrimmedText(value), false); }
bool CRisk::SetUpperPcent(double value) { return SetUpperPcentText(TrimmedText(value), false); }
bool CRisk::SetMostLikelyPcent(double value) { return SetMostLikelyPcentText(TrimmedText(value), false); }

}  // namespace quel
