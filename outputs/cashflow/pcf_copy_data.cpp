// The text "C&opy data" puts on the clipboard: the plan and discount lines,
// the earned-value measures, an empty line and the results table.
#include <cmath>

#include "core/resource_strings.h"
#include "document/cashflow/period_types.h"
#include "model/dates/plan_number_format.h"
#include "outputs/cashflow/pcf_dlg.h"
#include "outputs/cashflow/pcf_earned_value.h"
#include "outputs/cashflow/pcf_plan.h"
#include "outputs/string_ids.h"

namespace quel {

namespace {

std::string PcfCopyLine(unsigned int label, const std::string& value) {
  return LoadResString(label) + "\t" + value + "\r\n";
}

}  // namespace

double CPCFDlg::ScheduleSlippageDays() const {
  const int estimated = series_.series[kPcfEstimated].finish;
  const int planned = series_.series[kPcfPlanned].finish;
  return static_cast<double>(estimated - planned) / UnitsPerDay();
}

std::string CPCFDlg::CopyDataText() const {
  std::string text = LoadResString(kStrPcfCopyTitle) + "\r\n";
  text += PcfCopyLine(kStrPcfCopyPlanTitle, plan_.PlanTitle());
  text += PcfCopyLine(kStrPcfCopyFileName, plan_.PathName());
  text += PcfCopyLine(kStrPcfCopyCostUnits, plan_.CostUnits());
  // Six decimals with the point, whatever the locale.
  text += PcfCopyLine(kStrDiscountRate, PlanNumberFormat::DoubleToText(discountRate_));
  text += PcfCopyLine(kStrPcfCopyDiscountPeriod, GetPeriodTypeName(discountPeriod_));
  const auto measures = PcfEarnedValueMeasures(series_.ev, ScheduleSlippageDays());
  // The copy leads with the earned value, the dialog with the actual cost.
  for (const int m : {2, 1, 0, 3, 4, 5, 6, 7, 8, 9, 10}) {
    const PcfMeasure& measure = measures[static_cast<std::size_t>(m)];
    std::string value = plan_.FormatTrimmed(measure.value);
    if (measure.form == PcfMeasureForm::days) value += " " + LoadResString(kStrPcfCopyDays);
    text += PcfCopyLine(measure.label, value);
  }
  const PcfTableLayout& l = table_.layout;
  for (int row = 0; row < l.rows; ++row) {
    text += "\r\n";
    for (int column = 0; column < l.columns; ++column) {
      if (column > 0) text += '\t';
      // Numbers go out as the values held, not as their shown text: a
      // resource's units and the shown decimals never reach the copy.
      const double value = row >= l.firstDataRow && column >= 2 ? table_.NumberAt(row, column) : std::nan("");
      text += std::isnan(value) ? table_.At(row, column) : plan_.FormatPlain(value, -1);
    }
  }
  return text;
}

}  // namespace quel
