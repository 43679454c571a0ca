// What the distribution graph says of a highlighter: its label in the
// highlighter list and its value in the statistics rows.
#include "core/resource_strings.h"
#include "core/text_format.h"
#include "risk/results/risk_results_file.h"
#include "outputs/common/distribution_graph_settings.h"
#include "outputs/distribution_graph/distribution_graph_plan.h"
#include "outputs/distribution_graph/histogram_window.h"
#include "outputs/string_ids.h"

namespace quel {
namespace {

// Rounds to whole percents, so 79.6 becomes "80%", and a share below one half would read "0%".
std::string PercentText(double percent) { return Format("%.0f%%", percent); }

// Arrows mark a single value, while a shade spans two; the label and the value text both branch on
// this.
bool MarksOneValue(int type) { return type == HL_ARROW || type == HL_DYNAMIC_ARROW; }

}  // namespace

// Describes one end of a highlighter. A kind that is neither deterministic nor baseline is taken
// as a percentile, and only then is the percentile argument used; longForm puts the value into a
// phrase that says what it is.
std::string CHistogramDlg::HighlighterPartLabel(int kind, double percentile, bool applies, bool longForm) const {
  switch (kind) {
    case HL_DETERMINISTIC: {
      const std::string value = results_->FormatValue(results_->GetDeterministicValue());
      return longForm ? Format(LoadResString(kStrDeterministicOf), value) : value;
    }
    case HL_BASELINE: {
      // Tested before applies, so a date graph without a baseline says that it is not set even
      // where the highlighter does not apply. For other result types a baseline of 0 is an
      // ordinary value.
      if (baseline_ == 0.0 && IsDateResultType(GetResultType())) return LoadResString(kStrBaselineNotSet);
      if (!applies) return LoadResString(kStrBaselineNA);
      const std::string value = results_->FormatValue(baseline_);
      return longForm ? Format(LoadResString(kStrBaselineOf), value) : value;
    }
    default:
      return PercentText(percentile);
  }
}

std::string CHistogramDlg::GetHighlighterLabel(const CHighlighter& highlighter) const {
  const std::string name = highlighter.GetValue(CHighlighter::kStrName);
  const int type = highlighter.GetType();
  std::string prefix;
  if (!name.empty()) {
    // A name replaces the whole label, except for a dynamic arrow, whose name is put in front of
    // its value. The value then takes the short form, as the name already introduces it.
    if (type != HL_DYNAMIC_ARROW) return name;
    prefix = name + ": ";
  }
  const bool applies = IsHighlighterApplicable(highlighter, GetResultType());
  const std::string first = HighlighterPartLabel(highlighter.GetInt(CHighlighter::kEHLValue),
                                                 highlighter.GetDouble(CHighlighter::kDPercentile), applies,
                                                 prefix.empty());
  if (MarksOneValue(type)) return prefix + first;
  if (type != HL_SHADE) return {};
  // A named shade has returned its name above, so the prefix is empty here and both ends appear in
  // the long form.
  const std::string second = HighlighterPartLabel(highlighter.GetInt(CHighlighter::kEHLValue2),
                                                  highlighter.GetDouble(CHighlighter::kDPercentile2), applies, true);
  return Format("%s%s - %s", prefix, first, second);
}

std::string CHistogramDlg::GetHighlighterValueText(const CHighlighter& highlighter) const {
  const int resultType = GetResultType();
  if (!IsHighlighterApplicable(highlighter, resultType)) return "-";
  const int type = highlighter.GetType();
  const int kind = highlighter.GetInt(CHighlighter::kEHLValue);
  const double percentile = highlighter.GetDouble(CHighlighter::kDPercentile);
  if (MarksOneValue(type)) {
    // An arrow at a percentile shows the value found there, with 80 passed as 0.8. For the
    // deterministic value and the baseline the question is reversed, and the row shows the
    // percentage; one below 1 is written "<1%" because rounding could make it "0%".
    if (kind != HL_DETERMINISTIC && kind != HL_BASELINE)
      return results_->FormatValue(results_->GetPercentileValue(percentile / 100.0, false, Reversed()));
    // The drawing keeps there the share of the distribution at that value.
    return percentile < 1.0 ? std::string("<1%") : PercentText(percentile);
  }
  if (type != HL_SHADE) return {};
  const int kind2 = highlighter.GetInt(CHighlighter::kEHLValue2);
  // On date graphs a baseline of 0 means none is set, so a difference with it would be
  // meaningless; one such end is enough for the dash.
  if (IsDateResultType(resultType) && baseline_ == 0.0 && (kind == HL_BASELINE || kind2 == HL_BASELINE)) return "-";
  // The comparison relies on the numeric order of the result types, so a type added before or
  // after kResultFloat also decides whether its values are interpolated.
  const bool interpolate = resultType <= kResultFloat;
  // The first end minus the second: ends at 160 and 100 give 60, and the same ends swapped give
  // -60.
  const double difference = HighlighterValue(kind, percentile, interpolate) -
                            HighlighterValue(kind2, highlighter.GetDouble(CHighlighter::kDPercentile2), interpolate);
  switch (resultType) {
    case kResultResources:
    case kResultIrr:
    case kResultNpv:
      return plan_.FormatDecimal(difference);
    default:
      // Costs as money, the time types as durations.
      return DifferenceText(difference);
  }
}

}  // namespace quel
