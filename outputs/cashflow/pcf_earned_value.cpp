/*
 * Derives the earned-value measures from the computed figures, formats them as label, value and
 * tip rows, and joins finished rows into tab-separated text. The row builder fetches the measures
 * itself, while the copy step only sees formatted strings, so rounding is settled before it. No
 * state is kept between calls.
 */
#include "outputs/cashflow/pcf_earned_value.h"

#include "core/resource_strings.h"
#include "outputs/cashflow/pcf_plan.h"
#include "outputs/cashflow/pcf_series.h"
#include "outputs/string_ids.h"

namespace quel {

std::array<PcfMeasure, kPcfMeasureCount> PcfEarnedValueMeasures(const PcfEarnedValue& ev, double slippageDays) {
  using F = PcfMeasureForm;
  // Variances and slippages have opposite signs for an overrun: bcwp 80 and acwp 100 give a cost
  // variance of -20, while eac 125 and bac 100 give a cost slippage of +25. An entry dropped
  // without lowering kPcfMeasureCount would leave a zeroed measure at the end.
  return {{
      {kStrEvAcwp, kStrEvAcwpTip, ev.acwp, F::cost},
      {kStrEvBcws, kStrEvBcwsTip, ev.bcws, F::cost},
      {kStrEvBcwp, kStrEvBcwpTip, ev.bcwp, F::cost},
      {kStrEvCv, kStrEvCvTip, ev.bcwp - ev.acwp, F::cost},
      {kStrEvSv, kStrEvSvTip, ev.bcwp - ev.bcws, F::cost},
      {kStrEvBac, kStrEvBacTip, ev.bac, F::cost},
      {kStrEvEac, kStrEvEacTip, ev.eac, F::cost},
      {kStrEvCpi, kStrEvCpiTip, ev.cpi, F::ratio},
      {kStrEvSpi, kStrEvSpiTip, ev.spi, F::ratio},
      {kStrEvScheduleSlippage, 0, slippageDays, F::days},
      {kStrEvCostSlippage, 0, ev.eac - ev.bac, F::cost},
  }};
}

std::vector<PcfMeasureRow> PcfEarnedValueRows(const PcfEarnedValue& ev, double slippageDays, IPcfPlan& plan) {
  std::vector<PcfMeasureRow> rows;
  rows.push_back({LoadResString(kStrEvIndex), LoadResString(kStrEvValue), {}});
  for (const PcfMeasure& measure : PcfEarnedValueMeasures(ev, slippageDays)) {
    PcfMeasureRow row;
    row.label = LoadResString(measure.label);
    // The two slippage measures carry tip 0, so their rows keep an empty tip and no string is
    // loaded.
    if (measure.tip != 0) row.tip = LoadResString(measure.tip);
    switch (measure.form) {
      case PcfMeasureForm::cost: row.value = plan.FormatCost(measure.value); break;
      case PcfMeasureForm::ratio: row.value = plan.FormatPlain(measure.value, 2); break;
      case PcfMeasureForm::days: row.value = plan.FormatTrimmed(measure.value); break;
    }
    rows.push_back(std::move(row));
  }
  return rows;
}

std::string PcfEarnedValueCopyText(const std::vector<PcfMeasureRow>& rows) {
  std::string text;
  for (const PcfMeasureRow& row : rows) text += row.label + "\t" + row.value + "\r\n";
  return text;
}

}  // namespace quel
