#pragma once
// The earned-value measures of the cash-flow window as the "Earned Value"
// dialog and the copied data show them.
#include <array>
#include <string>
#include <vector>

namespace quel {

struct PcfEarnedValue;
class IPcfPlan;

enum class PcfMeasureForm { cost, ratio, days };

struct PcfMeasure {
  unsigned int label = 0;
  unsigned int tip = 0;  // 0: none
  double value = 0.0;
  PcfMeasureForm form = PcfMeasureForm::cost;
};

inline constexpr int kPcfMeasureCount = 11;

// ACWP, BCWS, BCWP, CV, SV, BAC, EAC, CPI, SPI, the schedule slippage in
// days and the cost slippage, in that order.
std::array<PcfMeasure, kPcfMeasureCount> PcfEarnedValueMeasures(const PcfEarnedValue& ev, double slippageDays);

struct PcfMeasureRow {
  std::string label;
  std::string value;
  std::string tip;
};

// The dialog's rows: the heading row, then one per measure (costs in the
// plan's currency form, the indices with two plain decimals, the slippage
// trimmed).
std::vector<PcfMeasureRow> PcfEarnedValueRows(const PcfEarnedValue& ev, double slippageDays, IPcfPlan& plan);
// Every row's label and value joined by a tab, each row ended by CR LF.
std::string PcfEarnedValueCopyText(const std::vector<PcfMeasureRow>& rows);

}  // namespace quel
